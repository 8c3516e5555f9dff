/*
 * Makes a uniquely named database file on the loopback Firebird server, fills it from an optional
 * seed, and hands out connections and isql runs against it. The constructor puts the server
 * account into the environment before creating the database, and createDatabase and isqlRun read
 * it from there. connect reads the account itself. The file is deleted through the file system
 * when the object dies.
 */
#include "ServerDatabase.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <stdexcept>

namespace {

// isql and the creation step read the account from the environment, where it stays for
// the isql calls of the test that name the database.
void useServerAccount() {
    const ServerAccount account = serverAccount();
    qputenv("ISC_USER", account.user.toUtf8());
    qputenv("ISC_PASSWORD", account.password.toUtf8());
}

} // namespace

ServerDatabase::ServerDatabase(const QString& seedSql) {
    const QString folder = QDir::tempPath() + QStringLiteral("/marvesta-server-tests");
    QDir().mkpath(folder);
    // Everyone gets every right on the shared folder, because the server's own user, not the
    // test's, creates and writes the file inside it.
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    // A new UUID per object keeps databases of other tests and earlier runs in the shared folder
    // apart.
    m_file =
        folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
    m_name = QStringLiteral("localhost:") + m_file;
    useServerAccount();
    QString output;
    if (createDatabase(m_name, &output) != 0)
        throw std::runtime_error(
            ("cannot create a database on the loopback server: " + output).toStdString());
    if (!seedSql.isEmpty()) {
        // The seed goes through run, so unlike runSql no commit is appended after it.
        const IsqlResult seeded = run(seedSql);
        if (!seeded.succeeded())
            throw std::runtime_error(
                ("cannot fill the server database: " + seeded.output).toStdString());
    }
}

ServerDatabase::~ServerDatabase() {
    QFile::remove(m_file);
}

std::unique_ptr<db::Database> ServerDatabase::connect() const {
    const ServerAccount account = serverAccount();
    auto database = std::make_unique<db::Database>();
    database->setDatabaseName(m_name);
    database->setUserName(account.user);
    database->setPassword(account.password);
    // The result of open is not looked at here; the caller receives the object either way.
    database->open();
    return database;
}

IsqlResult ServerDatabase::run(const QString& script) const {
    return isqlRun(m_name, script);
}

void ServerDatabase::runSql(const QString& sql) const {
    const IsqlResult result = run(sql + QStringLiteral("\ncommit;\n"));
    if (!result.succeeded())
        throw std::runtime_error(("isql-fb failed: " + result.output).toStdString());
}
