#include "Isql.h"

#include <QProcess>
#include <QTemporaryFile>

#include <stdexcept>

namespace {

// In list mode isql prints each column as its name padded to this width, then the value.
constexpr int kListNameWidth = 32;

QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

IsqlResult isqlRun(const QString& database, const QString& script) {
    IsqlResult result;
    // isql reads its standard input through the terminal layer, which drops every
    // non-ASCII byte unless a UTF-8 locale is installed; a script file is read as it is.
    QTemporaryFile file;
    if (!file.open() || file.write(script.toUtf8() + '\n') < 0 || !file.flush()) {
        result.output = QStringLiteral("cannot write the isql script: ") + file.errorString();
        return result;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("isql-fb"),
                  {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                   QStringLiteral("UTF8"), QStringLiteral("-i"), file.fileName(), database});
    // No time limit: a script that writes a large book takes as long as it takes, and a
    // script cut short would leave its rows uncommitted. A test's own timeout bounds it.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
        result.output = QStringLiteral("isql-fb did not run to its end: ") + process.errorString() +
                        u'\n' + QString::fromUtf8(process.readAll());
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit) {
        result.output.prepend(QStringLiteral("isql-fb crashed: "));
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

QList<QStringList> isqlQuery(const QString& database, const QString& sql) {
    const IsqlResult result = isqlRun(database, QStringLiteral("set list on;\n") + sql);
    if (!result.succeeded())
        throw std::runtime_error(("isql-fb failed: " + result.output).toStdString());
    QList<QStringList> rows;
    QStringList row;
    for (const QString& line : result.output.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!row.isEmpty())
                rows.append(row);
            row.clear();
            continue;
        }
        row.append(line.size() > kListNameWidth ? trimmedRight(line.mid(kListNameWidth))
                                                : QString());
    }
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

QString isqlValue(const QString& database, const QString& sql) {
    const QList<QStringList> rows = isqlQuery(database, sql);
    if (rows.size() != 1 || rows.first().size() != 1)
        throw std::runtime_error(
            ("expected one value from: " + sql + "\ngot " + QString::number(rows.size()) + " rows")
                .toStdString());
    return rows.first().first();
}
