#pragma once

#include <QLineEdit>

class QAction;

namespace framework {

// A file-name field with a browse button. The name is shown in double quotes when it holds
// a space and handed out without them, so quotes never become part of the file name.
class FileNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    QString fileName() const;
    void setFileName(const QString& fileName);

    QAction* browseAction() const { return m_browse; }

    // The name without one pair of enclosing double quotes.
    static QString unquoted(const QString& text);
    // The name in double quotes when it holds a space.
    static QString quotedIfSpaced(const QString& fileName);

private:
    void browse();

    QAction* m_browse;
};

// The file name with its extension (the text from the last "." of the name part, or nothing
// when there is none) replaced by extension (".xls").
QString withExtension(const QString& fileName, const QString& extension);

} // namespace framework
