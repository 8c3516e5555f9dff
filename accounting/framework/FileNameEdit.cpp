/*
 * A line edit with a trailing browse action that opens a save-file dialog. Names go in through
 * setFileName, which wraps them in double quotes when they hold a space. They come out through
 * fileName, which trims blanks and strips one enclosing pair of quotes, so the two calls
 * round-trip a name. withExtension swaps the extension of a name's last path part for another.
 */
#include "FileNameEdit.h"
#include "platform/ui/Command.h"

#include <QAction>
#include <QFileDialog>
#include <QStyle>

namespace framework {

FileNameEdit::FileNameEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_browse(
          addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition)) {
    m_browse->setObjectName(QStringLiteral("actExaminar"));
    ui::connectCommand(m_browse, this, &FileNameEdit::browse);
}

QString FileNameEdit::fileName() const {
    return unquoted(text());
}

void FileNameEdit::setFileName(const QString& fileName) {
    setText(quotedIfSpaced(fileName));
}

QString FileNameEdit::unquoted(const QString& text) {
    const QString trimmed = text.trimmed();
    // The size check keeps a lone quote from counting as both ends: a text of just one double
    // quote is one character long, so it is returned as it stands.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

QString FileNameEdit::quotedIfSpaced(const QString& fileName) {
    // Example: C:/Mis Datos/a.xls comes back with a double quote added at each end; C:/datos/a.xls
    // comes back unchanged.
    return fileName.contains(u' ') ? u'"' + fileName + u'"' : fileName;
}

void FileNameEdit::browse() {
    // The dialog opens on the current unquoted name and does not ask about overwriting. A
    // cancelled dialog returns an empty string, which leaves the field as it was.
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), fileName(), QString(),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        setFileName(chosen);
}

QString withExtension(const QString& fileName, const QString& extension) {
    // Both searches return -1 when there is no separator, so nameStart is then 0 and the whole
    // text is the name part.
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before nameStart belongs to a folder: C:/inf.v2/balance with .xls gives
    // C:/inf.v2/balance.xls, while a/b.txt gives a/b.xls.
    const QString stem = dot >= nameStart ? fileName.left(dot) : fileName;
    return stem + extension;
}

} // namespace framework
