#include "ServerLog.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

void openForReading(QFile& log) {
    if (!log.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("the Firebird server's log cannot be read: " + log.fileName()).toStdString());
}

QByteArray readFrom(qint64 offset) {
    QFile log(ServerLogSince::path());
    openForReading(log);
    // A log that shrank was started anew: all of it is new.
    if (offset <= log.size())
        log.seek(offset);
    return log.readAll();
}

bool tellsOfBugcheck(const QString& entry) {
    return entry.contains(QLatin1String("consistency check"), Qt::CaseInsensitive) ||
           entry.contains(QLatin1String("bugcheck"), Qt::CaseInsensitive);
}

} // namespace

QString ServerLogSince::path() {
    return QStringLiteral("/var/log/firebird/firebird3.0.log");
}

ServerLogSince::ServerLogSince() {
    QFile log(path());
    openForReading(log);
    m_start = log.size();
}

QStringList ServerLogSince::consistencyChecks(const QString& databaseFile) const {
    // Entries are blocks of lines apart from each other by blank lines: the host and time,
    // then "Database: <file>" when the entry is about one, then the message.
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n"));
    QStringList checks;
    for (const QString& block : QString::fromUtf8(readFrom(m_start)).split(blankLines)) {
        const bool aboutAnother = block.contains(QLatin1String("Database:")) &&
                                  !block.contains(QLatin1String("Database: ") + databaseFile);
        if (!tellsOfBugcheck(block) || aboutAnother)
            continue;
        QStringList lines;
        for (const QString& line : block.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        checks << lines.join(QLatin1String(" / "));
    }
    return checks;
}
