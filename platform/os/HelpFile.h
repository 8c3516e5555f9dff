#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace os {

struct HelpTopic {
    QString id;
    QString title;
    QString text; // its lines joined by "\n"; "[[id]]" stands for a link to topic id
};

// The program's help file: topics, one of them the contents, and pop-up texts by context
// number. The file is UTF-8 text made of directive lines and text lines:
//
//   # a comment
//   .contents ID          the topic shown first
//   .topic ID Title...    starts a topic; the text lines up to the next directive are its text
//   .popup NUMBER         starts the pop-up text of that context number
//   ..text                a text line that begins with "."
//
// Leading and trailing blank lines of a text are dropped.
class HelpFile {
public:
    // Throws os::Error naming the file (and the line) when it cannot be read or is malformed.
    static HelpFile load(const QString& path);
    static HelpFile parse(const QString& text, const QString& source);

    const QList<HelpTopic>& topics() const { return m_topics; } // in file order
    const HelpTopic* topic(const QString& id) const;
    const HelpTopic& contents() const { return m_topics[m_contents]; }
    std::optional<QString> popup(int context) const;
    QList<int> popupContexts() const { return m_popups.keys(); }

private:
    QList<HelpTopic> m_topics;
    qsizetype m_contents = 0;
    QMap<int, QString> m_popups;
};

} // namespace os
