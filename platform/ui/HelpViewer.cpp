/*
 * Shows a help file as a topic list beside a text browser, kept in step both ways. Picking a row
 * shows its topic, and showTopic selects the topic's row with the list's signals blocked so it
 * does not loop back. Links in a topic's text are written [[ID]] and become topic:ID anchors,
 * which the browser reports instead of following.
 */
#include "HelpViewer.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace ui {

HelpViewer::HelpViewer(os::HelpFile file, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_file(std::move(file))
    , m_list(new QListWidget(this))
    , m_text(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda"));
    m_list->setObjectName(QStringLiteral("lstTemas"));
    m_text->setObjectName(QStringLiteral("txtTema"));
    // The browser follows no link itself; anchorClicked routes links to showTopic.
    m_text->setOpenLinks(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_text, 3);
    resize(760, 520);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // List rows match m_file.topics() by index because fillList adds them in that order.
        if (row >= 0 && row < m_file.topics().size())
            showTopic(m_file.topics()[row].id);
    });
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only topic: links open anything; for topic:ID, url.path() is ID.
        if (url.scheme() == QLatin1String("topic"))
            showTopic(url.path());
    });
    fillList();
}

void HelpViewer::setHelpFile(os::HelpFile file) {
    m_file = std::move(file);
    // The old topic may not exist in the new file, so it is forgotten until showTopic runs.
    m_current.clear();
    fillList();
}

void HelpViewer::fillList() {
    // Blocked so clearing and refilling fire no currentRowChanged.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const os::HelpTopic& topic : m_file.topics())
        m_list->addItem(topic.title);
}

void HelpViewer::showTopic(const QString& id) {
    const os::HelpTopic* topic = m_file.topic(id);
    // An unknown id changes nothing: the current topic and its text stay.
    if (!topic)
        return;
    m_current = id;
    m_text->setHtml(topicHtml(m_file, *topic));
    const QSignalBlocker blocker(m_list);
    // The row is the topic's offset within topics(), so topic() must return a pointer into that
    // same storage.
    m_list->setCurrentRow(static_cast<int>(topic - m_file.topics().data()));
}

QString HelpViewer::topicHtml(const os::HelpFile& file, const os::HelpTopic& topic) {
    static const QRegularExpression link(QStringLiteral("\\[\\[([^\\]]+)\\]\\]"));
    QString html = QStringLiteral("<h2>") + topic.title.toHtmlEscaped() + QStringLiteral("</h2>");
    QString body;
    qsizetype from = 0;
    // E.g. "See [[intro]] first" becomes "See ", a link to topic:intro titled with that topic's
    // title (or "intro" if there is no such topic), then " first"; every piece is HTML-escaped.
    for (const auto& match : link.globalMatch(topic.text)) {
        body += topic.text.mid(from, match.capturedStart() - from).toHtmlEscaped();
        const os::HelpTopic* target = file.topic(match.captured(1));
        const QString title = target ? target->title : match.captured(1);
        body += QStringLiteral("<a href=\"topic:%1\">%2</a>")
                    .arg(match.captured(1).toHtmlEscaped(), title.toHtmlEscaped());
        from = match.capturedEnd();
    }
    body += topic.text.mid(from).toHtmlEscaped();
    // Newlines become line breaks only after escaping, so the inserted br tags are not escaped.
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html + QStringLiteral("<p>") + body + QStringLiteral("</p>");
}

} // namespace ui
