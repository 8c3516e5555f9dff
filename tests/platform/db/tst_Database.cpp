/*
 * Tests how db::Database opens and closes: a client library that cannot be loaded, a database file
 * that does not exist, closing while a transaction is active, two connections to one server-hosted
 * file, and a wrong password. Each failure case expects a db::DatabaseError, checks its message or
 * code, and then checks that the database did not stay open. The ConnectedDatabase fixture
 * supplies the database for the close test. The ServerDatabase fixture and serverAccount() supply
 * the server file and the login for the server tests.
 */
#include "ConnectedDatabase.h"
#include "ServerDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTest>

class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void missingClientLibraryIsNamed();
    void missingDatabaseFileIsAClearError();
    void closingEndsTransactionsAndKeepsWork();
    void serverOnLoopback();
    void wrongPasswordOnServerIsRefused();
};

void tst_Database::missingClientLibraryIsNamed() {
    db::Database database;
    // The name of the library that failed to load must appear in the error message.
    database.setClientLibrary(QStringLiteral("libno-such-fbclient.so.9"));
    database.setDatabaseName(QStringLiteral("/tmp/whatever.fdb"));
    try {
        database.open();
        QFAIL("opened without a client library");
    } catch (const db::DatabaseError& e) {
        // QVERIFY2 prints the actual message when the check fails, so a wrong message is shown in
        // the test log.
        QVERIFY2(e.message().contains(QStringLiteral("libno-such-fbclient.so.9")),
                 qPrintable(e.message()));
    }
    QVERIFY(!database.isOpen());
}

void tst_Database::missingDatabaseFileIsAClearError() {
    // The temporary directory exists but the file inside it does not, so open has to fail rather
    // than find something there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NO_EXISTE.FDB"));
    db::Database database;
    database.setDatabaseName(path);
    try {
        database.open();
        QFAIL("opened a database that does not exist");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        // Besides naming the path, the error must carry the I/O error code.
        QVERIFY(e.hasCode(db::codes::ioError));
    }
    QVERIFY(!database.isOpen());
    // A failed open must not leave a newly created file behind.
    QVERIFY(!QFile::exists(path));
}

void tst_Database::closingEndsTransactionsAndKeepsWork() {
    ConnectedDatabase db;
    {
        db::Transaction t(db.database);
        t.start();
        db::Statement insert(
            t, QStringLiteral(
                   "insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (7, 'Siete', '7')"));
        insert.execute();
        db.database.close(); // the transaction's end action is commit
        // After close, the transaction reports itself inactive even though commit was never called
        // on it.
        QVERIFY(!t.isActive());
    }
    // The same Database object is reopened, and reading ID 7 back shows that closing kept the
    // insert rather than rolling it back.
    db.database.open();
    db::Transaction t(db.database);
    t.start();
    db::Statement s(t, QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 7"));
    s.execute();
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toString(), QStringLiteral("Siete"));
}

void tst_Database::serverOnLoopback() {
    const ServerDatabase server;
    const QString file = server.file();
    const ServerAccount account = serverAccount();
    {
        db::Database first;
        // The "localhost:" prefix makes the connection go through the server instead of opening
        // the file directly.
        first.setDatabaseName(QStringLiteral("localhost:") + file);
        first.setUserName(account.user);
        first.setPassword(account.password);
        first.open();
        // A second connection to the same file: what two users (or both programs) do.
        db::Database second;
        second.setDatabaseName(QStringLiteral("localhost:") + file);
        second.setUserName(account.user);
        second.setPassword(account.password);
        second.open();

        db::Transaction writer(first);
        writer.start();
        db::DataSet companies(writer);
        companies.setSelectSql(QStringLiteral("select * from EMPRESAS"));
        companies.setInsertSql(QStringLiteral("insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) "
                                              "values (:ID_EMPRESA, :NOMBRE, :CUIT)"));
        // The appended row never sets ID_EMPRESA, so the key generator must supply it when the row
        // is posted.
        companies.setKeyGenerator(QStringLiteral("ID_EMPRESA"), QStringLiteral("GEN_EMPRESAS_ID"));
        companies.open();
        companies.append();
        // The ñ checks that non-ASCII text survives the round trip through the server to the other
        // connection.
        companies.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Compartida ñ"));
        companies.field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-1"));
        companies.post();
        writer.commit();

        // The reader's transaction starts only after writer.commit(), so the row written on the
        // first connection is visible to it.
        db::Transaction reader(second);
        reader.start();
        db::Statement s(reader, QStringLiteral("select NOMBRE from EMPRESAS"));
        s.execute();
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("Compartida ñ"));
    }
}

void tst_Database::wrongPasswordOnServerIsRefused() {
    const ServerDatabase server;
    const QString file = server.file();
    db::Database database;
    database.setDatabaseName(QStringLiteral("localhost:") + file);
    database.setUserName(serverAccount().user);
    database.setPassword(QStringLiteral("not-the-password"));
    try {
        database.open();
        QFAIL("a wrong password was accepted");
    } catch (const db::DatabaseError& e) {
        // The error must be classified with the login code, not just as a generic failure.
        QVERIFY2(e.hasCode(db::codes::login), qPrintable(e.message()));
        // The password that was tried must not appear in the error text.
        QVERIFY2(!e.message().contains(QStringLiteral("not-the-password")),
                 "the password was shown");
    }
    QVERIFY(!database.isOpen());
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_Database.moc"
