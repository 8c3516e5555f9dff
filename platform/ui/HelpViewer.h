#pragma once

#include "platform/os/HelpFile.h"

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace ui {

// A window that shows the topics of a help file: their titles in a list on the left, the
// chosen topic's text on the right; links of a text open their topic.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(os::HelpFile file, QWidget* parent = nullptr);

    const os::HelpFile& helpFile() const { return m_file; }
    void setHelpFile(os::HelpFile file);

    void showTopic(const QString& id);
    QString currentTopic() const { return m_current; }

    // The topic text as HTML (links as "topic:ID" anchors).
    static QString topicHtml(const os::HelpFile& file, const os::HelpTopic& topic);

private:
    void fillList();

    os::HelpFile m_file;
    QListWidget* m_list;
    QTextBrowser* m_text;
    QString m_current;
};

} // namespace ui
