/*
 * Checks how the data set handles two users editing the same row. Each test builds two Program
 * instances on a fresh server database, and each opens company 1 through its own connection and
 * transaction. One program commits a change or a delete, and the other then posts from the copy it
 * read before that commit. The stale side must get a RowChangedError or a lock error, keep or
 * reread its buffer as each test expects, and leave the committed row as the other left it.
 * committedValue checks every outcome through a separate connection, so only committed data is
 * compared.
 */
#include "SampleData.h"
#include "ServerDatabase.h"
#include "TestDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using db::DataSet;
using db::RowChangedError;
using db::Transaction;
using db::Value;

namespace {

// One program on the shared server: its own connection, a list's transaction and the
// company list's data set, opened on company 1.
struct Program {
    // The steps run in dependency order: open the connection, start a transaction on it, then
    // build the data set over that transaction and open it. The cursor then rests on the first row
    // by ID_EMPRESA, which is company 1, so the tests edit it without moving.
    explicit Program(const ServerDatabase& server) {
        const ServerAccount account = serverAccount();
        database.setDatabaseName(server.name());
        database.setUserName(account.user);
        database.setPassword(account.password);
        database.open();
        transaction = std::make_unique<Transaction>(database);
        transaction->start();
        companies = std::make_unique<DataSet>(*transaction);
        companies->setSelectSql(QStringLiteral("select * from EMPRESAS order by ID_EMPRESA"));
        // The update sets every column and finds the row by OLD_ID_EMPRESA, so even a changed key
        // still targets the row that was read. No insert statement is declared, because Program
        // only edits and deletes.
        companies->setModifySql(
            QStringLiteral("update EMPRESAS set ID_EMPRESA = :ID_EMPRESA, NOMBRE = :NOMBRE, "
                           "REF_EJERCICIO_ACTUAL = :REF_EJERCICIO_ACTUAL, CUIT = :CUIT "
                           "where ID_EMPRESA = :OLD_ID_EMPRESA"));
        companies->setDeleteSql(
            QStringLiteral("delete from EMPRESAS where ID_EMPRESA = :OLD_ID_EMPRESA"));
        companies->open();
    }

    // commitRetaining makes the rename visible to other connections while keeping this transaction
    // and data set usable. That is why ownChangesAreNotTakenForAnotherUsers can call this twice
    // and then remove the row.
    void changeName(const QString& name) {
        companies->edit();
        companies->field(QStringLiteral("NOMBRE")).setValue(name);
        companies->post();
        transaction->commitRetaining();
    }

    db::Database database;
    std::unique_ptr<Transaction> transaction;
    std::unique_ptr<DataSet> companies;
};

// Uses its own connection and transaction, so it sees only what other transactions have committed.
// A null first column comes back as "<null>" and an empty result as "<no row>", so a deleted row
// can be compared as a plain string.
QString committedValue(const ServerDatabase& server, const QString& sql) {
    const ServerAccount account = serverAccount();
    db::Database reader;
    reader.setDatabaseName(server.name());
    reader.setUserName(account.user);
    reader.setPassword(account.password);
    reader.open();
    Transaction t(reader);
    t.start();
    db::Statement s(t, sql);
    s.execute();
    return s.next() ? (s.value(0).isNull() ? QStringLiteral("<null>") : s.value(0).toString())
                    : QStringLiteral("<no row>");
}

} // namespace

// Two programs on one server, each with the same company open: neither may overwrite
// what the other committed after it read the row.
class tst_ConcurrentEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> m_server;

private slots:
    // Runs before every test function and every data row, so each case starts from the same sample
    // books and no row is left over from an earlier case.
    void init() {
        m_server = std::make_unique<ServerDatabase>();
        m_server->runSql(sampleBooksSql());
    }
    void cleanup() { m_server.reset(); }

    void staleChangeIsRefusedAndKeepsWhatWasTyped_data();
    void staleChangeIsRefusedAndKeepsWhatWasTyped();
    void staleDeleteIsRefused_data();
    void staleDeleteIsRefused();
    void afterReadingAgainTheChangeIsStored();
    void refusalLeavesTheRowFreeForOthers();
    void rowBeingChangedByAnotherIsRefusedAtOnce();
    void ownChangesAreNotTakenForAnotherUsers();
};

void tst_ConcurrentEdits::staleChangeIsRefusedAndKeepsWhatWasTyped_data() {
    QTest::addColumn<bool>("otherDeletes");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("changed by the other") << false << QStringLiteral("Nombre de A");
    QTest::newRow("deleted by the other") << true << QStringLiteral("<no row>");
}

// A either deletes company 1 or renames it and commits. B changes only CUIT, a column A left
// alone, yet its post must still be refused, and the error must say whether the row was deleted or
// modified.
void tst_ConcurrentEdits::staleChangeIsRefusedAndKeepsWhatWasTyped() {
    QFETCH(bool, otherDeletes);
    QFETCH(QString, expectedName);
    Program a(*m_server);
    Program b(*m_server);
    if (otherDeletes) {
        a.companies->remove();
        a.transaction->commitRetaining();
    } else {
        a.changeName(QStringLiteral("Nombre de A"));
    }

    // B changes only the CUIT, from the copy it read before A's commit.
    b.companies->edit();
    b.companies->field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-99999999-9"));
    try {
        b.companies->post();
        QFAIL("a change over another user's committed work was stored");
    } catch (const RowChangedError& e) {
        QCOMPARE(e.change(), otherDeletes ? RowChangedError::Change::Deleted
                                          : RowChangedError::Change::Modified);
        QVERIFY2(e.message().startsWith(
                     otherDeletes ? QStringLiteral("Otro usuario eliminó este registro")
                                  : QStringLiteral("Otro usuario modificó este registro")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("la lista se leerá nuevamente")),
                 qPrintable(e.message()));
    }
    // The editor keeps what the user typed; nothing reached the database.
    QCOMPARE(b.companies->state(), DataSet::State::Edit);
    QCOMPARE(b.companies->field(QStringLiteral("CUIT")).asString(),
             QStringLiteral("30-99999999-9"));
    // Committing B after the refusal must store nothing of B's. NOMBRE reads A's name or "<no
    // row>", and where the row still exists CUIT keeps its sample value.
    b.transaction->commit();
    QCOMPARE(committedValue(*m_server,
                            QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1")),
             expectedName);
    if (!otherDeletes)
        QCOMPARE(committedValue(*m_server,
                                QStringLiteral("select CUIT from EMPRESAS where ID_EMPRESA = 1")),
                 QStringLiteral("30-12345678-9"));
}

void tst_ConcurrentEdits::staleDeleteIsRefused_data() {
    QTest::addColumn<bool>("otherDeletes");
    QTest::newRow("changed by the other") << false;
    QTest::newRow("deleted by the other") << true;
}

// Unlike a refused post, which stays in Edit, a refused remove rereads the list and returns to
// Browse. After A's delete the list is empty; after A's rename it shows A's committed name.
void tst_ConcurrentEdits::staleDeleteIsRefused() {
    QFETCH(bool, otherDeletes);
    Program a(*m_server);
    Program b(*m_server);
    if (otherDeletes) {
        a.companies->remove();
        a.transaction->commitRetaining();
    } else {
        a.changeName(QStringLiteral("Nombre de A"));
    }
    try {
        b.companies->remove();
        QFAIL("a delete of a row another user changed or deleted succeeded");
    } catch (const RowChangedError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("La lista se leerá nuevamente.")),
                 qPrintable(e.message()));
    }
    // The list was read again: it shows the row as it is now, or no longer.
    QCOMPARE(b.companies->state(), DataSet::State::Browse);
    if (otherDeletes) {
        QVERIFY(b.companies->isEmpty());
    } else {
        QCOMPARE(b.companies->value(QStringLiteral("NOMBRE")).toString(),
                 QStringLiteral("Nombre de A"));
        b.transaction->commit();
        QCOMPARE(committedValue(*m_server,
                                QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1")),
                 QStringLiteral("Nombre de A"));
    }
}

void tst_ConcurrentEdits::afterReadingAgainTheChangeIsStored() {
    Program a(*m_server);
    Program b(*m_server);
    a.changeName(QStringLiteral("Nombre de A"));
    b.companies->edit();
    b.companies->field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-99999999-9"));
    // B's first post is refused. cancel then rereads the list, so B's copy carries A's name, and
    // the same CUIT edit posts. A's name and B's CUIT end up committed together.
    QVERIFY_THROWS_EXCEPTION(RowChangedError, b.companies->post());
    b.companies->cancel(); // the list is read again
    QCOMPARE(b.companies->value(QStringLiteral("NOMBRE")).toString(),
             QStringLiteral("Nombre de A"));
    b.companies->edit();
    b.companies->field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-99999999-9"));
    b.companies->post();
    b.transaction->commit();
    QCOMPARE(committedValue(
                 *m_server,
                 QStringLiteral("select NOMBRE || ' ' || CUIT from EMPRESAS where ID_EMPRESA = 1")),
             QStringLiteral("Nombre de A 30-99999999-9"));
}

// The refusal must not leave B holding the row: A's second rename commits while B's transaction is
// still active and its editor still open.
void tst_ConcurrentEdits::refusalLeavesTheRowFreeForOthers() {
    Program a(*m_server);
    Program b(*m_server);
    a.changeName(QStringLiteral("Nombre de A"));
    b.companies->edit();
    b.companies->field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-99999999-9"));
    QVERIFY_THROWS_EXCEPTION(RowChangedError, b.companies->post());
    // B's transaction is still running, its editor still open: A can change the row again.
    a.changeName(QStringLiteral("Otra vez A"));
    QCOMPARE(committedValue(*m_server,
                            QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1")),
             QStringLiteral("Otra vez A"));
}

// A posts without committing, so its uncommitted version holds the row. B's post must fail with a
// lock-conflict or deadlock DatabaseError rather than a RowChangedError, and B must stay in Edit.
void tst_ConcurrentEdits::rowBeingChangedByAnotherIsRefusedAtOnce() {
    Program a(*m_server);
    Program b(*m_server);
    a.companies->edit();
    a.companies->field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Sin confirmar"));
    a.companies->post(); // not committed: A holds the row
    b.companies->edit();
    b.companies->field(QStringLiteral("CUIT")).setValue(QStringLiteral("30-99999999-9"));
    QElapsedTimer clock;
    clock.start();
    try {
        b.companies->post();
        QFAIL("a row another user is changing was overwritten");
    } catch (const RowChangedError&) {
        // This clause comes before the DatabaseError one, so a RowChangedError fails the test even
        // where it would also match the clause below.
        QFAIL("a lock conflict was reported as a committed change");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.hasCode(db::codes::lockConflict) || e.hasCode(db::codes::deadlock),
                 qPrintable(e.message()));
    }
    // The 2000 ms bound checks that B was refused at once instead of waiting for A's transaction
    // to end.
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(b.companies->state(), DataSet::State::Edit);
}

// A single program renames twice and then deletes. Its own earlier commits must not count as
// another user's change, so the remove goes through and the count reads "0".
void tst_ConcurrentEdits::ownChangesAreNotTakenForAnotherUsers() {
    Program a(*m_server);
    a.changeName(QStringLiteral("Primero"));
    a.changeName(QStringLiteral("Segundo"));
    a.companies->remove();
    a.transaction->commit();
    QCOMPARE(committedValue(*m_server, QStringLiteral("select count(*) from EMPRESAS")),
             QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(tst_ConcurrentEdits)
#include "tst_ConcurrentEdits.moc"
