/*
 * Creates test databases with the program's own creation step, runs SQL scripts on them through
 * isql, and reads the loopback server's administrator account. createDatabase serves both the
 * temporary file database and the server database. runSql can bracket a bulk script with gfix
 * calls that turn forced writes off and back on.
 */
#include "TestDatabase.h"

#include "Isql.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

int createDatabase(const QString& name, QString* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The creation program's path comes from a build-time macro, and the database name is its only
    // argument.
    process.start(QStringLiteral(MARVESTA_CREATE_DATABASE), {name});
    if (!process.waitForFinished(120000)) {
        if (output)
            *output = QStringLiteral("database creation did not finish: ") + process.errorString();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // A crash gives -1 like a timeout, so callers that check for 0 treat both as failure.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TestDatabase::TestDatabase() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for the test database");
    m_path = m_dir.filePath(QStringLiteral("CONTA.FDB"));
    QString output;
    if (createDatabase(m_path, &output) != 0)
        throw std::runtime_error(("cannot create the test database: " + output).toStdString());
}

namespace {

void runIsqlScript(const QString& database, const QString& sql) {
    // A commit is appended after the caller's statements, so scripts need not end with one.
    const IsqlResult result = isqlRun(database, sql + QStringLiteral("\ncommit;\n"));
    if (!result.succeeded())
        throw std::runtime_error(("isql-fb failed: " + result.output).toStdString());
}

// Forced writes make the engine wait for the disk on every page it writes: right for the
// program, hours for a book of a million lines.
void setForcedWrites(const QString& database, bool on) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.setStandardInputFile(QProcess::nullDevice());
    gfix.start(QStringLiteral("gfix"),
               {QStringLiteral("-write"), on ? QStringLiteral("sync") : QStringLiteral("async"),
                database});
    // Both waits have no time limit, so a slow switch on a large file is never cut off.
    const bool finished = gfix.waitForStarted(-1) && gfix.waitForFinished(-1);
    const QString out = QString::fromUtf8(gfix.readAll());
    if (!finished || gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        throw std::runtime_error(
            (QStringLiteral("gfix could not turn forced writes %1: %2 %3")
                 .arg(on ? QStringLiteral("on") : QStringLiteral("off"), gfix.errorString(), out))
                .toStdString());
}

} // namespace

void TestDatabase::runSql(const QString& sql, Seeding seeding) const {
    if (seeding == Seeding::Plain) {
        runIsqlScript(m_path, sql);
        return;
    }
    setForcedWrites(m_path, false);
    try {
        runIsqlScript(m_path, sql);
    } catch (...) {
        setForcedWrites(m_path, true);
        throw;
    }
    setForcedWrites(m_path, true);
}

ServerAccount serverAccount() {
    QFile file(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the Firebird server's account file cannot be read");
    // The user stays SYSDBA when the file names none.
    ServerAccount account{QStringLiteral("SYSDBA"), {}};
    // Accepts NAME=value lines with or without double quotes around the value; any other line is
    // skipped, and a later matching line overrides an earlier one.
    const QRegularExpression line(QStringLiteral("^(ISC_USER|ISC_PASSWORD)=\"?([^\"]*)\"?$"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const auto match = line.match(QString::fromUtf8(raw).trimmed());
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("ISC_USER"))
            account.user = match.captured(2);
        else
            account.password = match.captured(2);
    }
    // Only the password is required, since the user already has a value.
    if (account.password.isEmpty())
        throw std::runtime_error("the Firebird server's account file holds no password");
    return account;
}
