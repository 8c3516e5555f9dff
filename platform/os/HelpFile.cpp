/*
 * Parses a plain-text help file into topics, numbered popups and one contents topic. parse() reads
 * the file line by line: a directive line (.topic, .popup, .contents) closes the previous block
 * through finish() and opens a new target, and other lines collect as the body of the current
 * block. After the loop it checks that the contents topic exists and that every [[id]] link names
 * a topic. Any problem throws os::Error with the source and, where it applies, the line number.
 */
#include "HelpFile.h"

#include "Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace os {
namespace {

QString joinText(QStringList lines) {
    // Blank lines at either end are dropped, but blank lines inside the text are kept.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

HelpFile HelpFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se puede abrir el archivo de ayuda \"%1\": %2")
                        .arg(path, file.errorString()));
    return parse(QString::fromUtf8(file.readAll()), path);
}

HelpFile HelpFile::parse(const QString& text, const QString& source) {
    HelpFile help;
    QString contentsId;
    QStringList lines = text.split(QLatin1Char('\n'));
    int lineNumber = 0;
    // A lineNumber of 0 marks an error about the file as a whole, reported without a line.
    auto fail = [&](const QString& what) {
        if (lineNumber == 0)
            throw Error(QStringLiteral("Archivo de ayuda \"%1\": %2").arg(source, what));
        throw Error(QStringLiteral("Archivo de ayuda \"%1\", línea %2: %3")
                        .arg(source)
                        .arg(lineNumber)
                        .arg(what));
    };

    enum class Target { None, Topic, Popup } target = Target::None;
    QStringList body;
    int popupContext = 0;
    // Stores the collected body in the block being closed: the last topic added, or the popup
    // whose number was read. Text after .contents belongs to neither and is discarded.
    auto finish = [&] {
        if (target == Target::Topic)
            help.m_topics.last().text = joinText(body);
        else if (target == Target::Popup)
            help.m_popups.insert(popupContext, joinText(body));
        body.clear();
    };

    static const QRegularExpression topicLine(QStringLiteral("^\\.topic\\s+(\\S+)\\s+(.+)$"));
    static const QRegularExpression popupLine(QStringLiteral("^\\.popup\\s+(\\d+)\\s*$"));
    static const QRegularExpression contentsLine(QStringLiteral("^\\.contents\\s+(\\S+)\\s*$"));

    for (QString line : lines) {
        ++lineNumber;
        // Removing a trailing carriage return lets files with CRLF line endings parse the same
        // way.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line starting with two dots keeps one of them as text. For example, "..end" adds
        // ".end" to the body.
        if (line.startsWith(QLatin1String(".."))) {
            if (target == Target::None)
                fail(QStringLiteral("texto fuera de un tema"));
            body.append(line.mid(1));
            continue;
        }
        // Lines starting with # are comments and are skipped even inside a body.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (!line.startsWith(QLatin1Char('.'))) {
            // Blank lines before the first directive are allowed; any other text there fails.
            if (target == Target::None && !line.trimmed().isEmpty())
                fail(QStringLiteral("texto fuera de un tema"));
            body.append(line);
            continue;
        }
        // Every directive closes the current block first, including an unknown one, which then
        // fails.
        finish();
        if (const auto m = topicLine.match(line); m.hasMatch()) {
            // Topic ids must be unique, since topic() returns the first match.
            if (help.topic(m.captured(1)))
                fail(QStringLiteral("el tema %1 ya existe").arg(m.captured(1)));
            help.m_topics.append({m.captured(1), m.captured(2).trimmed(), {}});
            target = Target::Topic;
        } else if (const auto p = popupLine.match(line); p.hasMatch()) {
            bool ok = false;
            // The pattern only admits digits, so ok is false only when the number overflows int.
            popupContext = p.captured(1).toInt(&ok);
            if (!ok)
                fail(QStringLiteral("número de contexto inválido"));
            if (help.m_popups.contains(popupContext))
                fail(QStringLiteral("el contexto %1 ya existe").arg(popupContext));
            target = Target::Popup;
        } else if (const auto c = contentsLine.match(line); c.hasMatch()) {
            if (!contentsId.isEmpty())
                fail(QStringLiteral("el contenido ya fue indicado"));
            contentsId = c.captured(1);
            // Non-blank text after .contents fails, because it belongs to no topic.
            target = Target::None;
        } else {
            fail(QStringLiteral("directiva desconocida: %1").arg(line));
        }
    }
    // The last block has no following directive to close it.
    finish();

    // The checks below concern the whole file, so their errors carry no line number.
    lineNumber = 0;
    if (contentsId.isEmpty())
        fail(QStringLiteral("falta la directiva .contents"));
    for (qsizetype i = 0; i < help.m_topics.size(); ++i)
        if (help.m_topics[i].id == contentsId)
            help.m_contents = i;
    if (!help.topic(contentsId))
        fail(QStringLiteral("el tema de contenido %1 no existe").arg(contentsId));
    // Every [[id]] in a topic's text must name an existing topic; a broken link rejects the whole
    // file.
    static const QRegularExpression link(QStringLiteral("\\[\\[([^\\]]+)\\]\\]"));
    for (const HelpTopic& topic : help.m_topics)
        for (const auto& m : link.globalMatch(topic.text))
            if (!help.topic(m.captured(1)))
                fail(QStringLiteral("el tema %1 enlaza al tema inexistente %2")
                         .arg(topic.id, m.captured(1)));
    return help;
}

const HelpTopic* HelpFile::topic(const QString& id) const {
    for (const HelpTopic& t : m_topics)
        if (t.id == id)
            return &t;
    return nullptr;
}

std::optional<QString> HelpFile::popup(int context) const {
    const auto it = m_popups.find(context);
    // An unknown context gives nullopt, so an empty popup text stays distinguishable from a
    // missing popup.
    if (it == m_popups.end())
        return std::nullopt;
    return *it;
}

} // namespace os
