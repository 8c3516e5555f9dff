#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUuid>

#include <stdexcept>

int createDatabase(const QString& name, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(MARVESTA_CREATE_DATABASE), {name});
    if (!process.waitForFinished(120000)) {
        if (output)
            *output = QStringLiteral("database creation did not finish: ") + process.errorString();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TestDatabase::TestDatabase()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for the test database");
    m_path = m_dir.filePath(QStringLiteral("CONTA.FDB"));
    QString output;
    if (createDatabase(m_path, &output) != 0)
        throw std::runtime_error(("cannot create the test database: " + output).toStdString());
}

namespace {

void runIsqlScript(const QString& database, const QString& sql)
{
    // isql reads a script file byte for byte; its standard input goes through the
    // terminal locale, which would drop the non-ASCII letters of a C locale.
    QTemporaryFile script;
    if (!script.open())
        throw std::runtime_error("cannot write a script for isql-fb");
    script.write(sql.toUtf8());
    script.write("\ncommit;\n");
    script.flush();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                                              QStringLiteral("UTF8"), QStringLiteral("-i"), script.fileName(), database});
    process.waitForFinished(120000);
    const QString out = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(("isql-fb failed: " + out).toStdString());
}

} // namespace

void TestDatabase::runSql(const QString& sql) const
{
    runIsqlScript(m_path, sql);
}

ServerAccount serverAccount()
{
    QFile file(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the Firebird server's account file cannot be read");
    ServerAccount account{QStringLiteral("SYSDBA"), {}};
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
    if (account.password.isEmpty())
        throw std::runtime_error("the Firebird server's account file holds no password");
    return account;
}
