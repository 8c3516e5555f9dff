/*
 * Qt Test cases for db::Transaction. They cover how transactions on one connection meet over the
 * same rows and tables, and what commit, commitRetaining, rollback and TransactionGuard leave
 * behind. Most cases build their own database from the sample books script, so no case sees
 * another's changes. The helpers count and exec each run one SQL statement in a given transaction
 * through a Statement. Cases that expect a conflict time the call with QElapsedTimer to show that
 * it is refused at once rather than after waiting.
 */
#include "ConnectedDatabase.h"
#include "SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QTest>

using db::DataSet;
using db::Statement;
using db::Transaction;

namespace {

// Returns the first column of the first row as an int, or -1 when the query gives no row.
int count(Transaction& t, const QString& sql) {
    Statement s(t, sql);
    s.execute();
    return s.next() ? s.value(0).toInt() : -1;
}

// Runs a statement and leaves any rows it returns unread.
void exec(Transaction& t, const QString& sql) {
    Statement s(t, sql);
    s.execute();
}

} // namespace

class tst_Transaction : public QObject {
    Q_OBJECT
private slots:
    void secondWriterFailsAtOnce_data();
    void secondWriterFailsAtOnce();
    void workRowsBelongToTheirTransaction();
    void commitRetainingKeepsDataSetsOpen();
    void guardRollsBackUnlessCommitted();
    void numberIsCurrentTransaction();
    void failedCommitKeepsTheRowsAndTheTransaction();
    void startTwiceAndEndInactiveAreErrors();
    void writeReservationsMeetOtherWriters_data();
    void writeReservationsMeetOtherWriters();
};

// The second writer tries both kinds; the first always uses the default kind.
void tst_Transaction::secondWriterFailsAtOnce_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("read committed") << int(Transaction::Kind::ReadCommitted);
    QTest::newRow("snapshot") << int(Transaction::Kind::Snapshot);
}

void tst_Transaction::secondWriterFailsAtOnce() {
    QFETCH(int, kind);
    ConnectedDatabase db(sampleBooksSql());
    Transaction first(db.database);
    Transaction second(db.database, Transaction::Kind(kind));
    first.start();
    second.start();
    exec(first, QStringLiteral("update EMPRESAS set NOMBRE = 'Primera' where ID_EMPRESA = 1"));
    QElapsedTimer timer;
    timer.start();
    try {
        // This updates the same row while the first transaction's update is still uncommitted.
        exec(second, QStringLiteral("update EMPRESAS set NOMBRE = 'Segunda' where ID_EMPRESA = 1"));
        QFAIL("the second writer was not refused");
    } catch (const db::DatabaseError& e) {
        // Either a lock conflict code or an update conflict code is accepted.
        QVERIFY2(e.hasCode(db::codes::lockConflict) || e.hasCode(db::codes::updateConflict),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("conflict")), qPrintable(e.message()));
    }
    // Three seconds is the limit past which the refusal counts as having waited for the lock.
    QVERIFY2(timer.elapsed() < 3000, "the refusal waited for the lock");
    // The refused transaction stays usable, and the first one's change is intact.
    QCOMPARE(count(second, QStringLiteral("select count(*) from EMPRESAS")), 1);
    first.commit();
    second.rollback();
}

void tst_Transaction::workRowsBelongToTheirTransaction() {
    ConnectedDatabase db(sampleBooksSql());
    Transaction report(db.database, Transaction::Kind::Snapshot);
    Transaction other(db.database, Transaction::Kind::Snapshot);
    report.start();
    other.start();
    // Each row records current_transaction, the number of the transaction that wrote it, and takes
    // its key from a generator.
    const QString insert = QStringLiteral(
        "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, "
        "REF_EJERCICIO) "
        "values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, :TIPO, :EJERCICIO)");
    Statement rows(report, insert);
    rows.params().set(QStringLiteral("TIPO"), 1);
    rows.params().set(QStringLiteral("EJERCICIO"), 1);
    rows.execute();
    // Executed twice, so the report transaction holds two rows of its own.
    rows.execute();
    const QString mine = QStringLiteral(
        "select count(*) from TMP_TIPOS_ASIENTO where ID_TRANSACCION = current_transaction");
    QCOMPARE(count(report, mine), 2);
    // The other snapshot sees none of the report's uncommitted rows.
    QCOMPARE(count(other, QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO")), 0);
    report.commit();
    report.start();
    // After the commit, a new transaction finds the table empty, so the rows did not outlast the
    // transaction that wrote them.
    QCOMPARE(count(report, QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO")), 0);
    QCOMPARE(count(other, QStringLiteral("select count(*) from TMP_TIPOS_ASIENTO")), 0);
}

void tst_Transaction::commitRetainingKeepsDataSetsOpen() {
    ConnectedDatabase db(sampleBooksSql());
    Transaction t(db.database);
    t.start();
    DataSet companies(t);
    companies.setSelectSql(QStringLiteral("select ID_EMPRESA, NOMBRE from EMPRESAS"));
    companies.setModifySql(
        QStringLiteral("update EMPRESAS set NOMBRE = :NOMBRE where ID_EMPRESA = :OLD_ID_EMPRESA"));
    companies.open();
    companies.edit();
    companies.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Retenida"));
    companies.post();
    // The first change becomes permanent while the transaction and its open data sets are kept.
    t.commitRetaining();
    QVERIFY(t.isActive());
    QVERIFY(companies.isOpen());
    companies.edit();
    companies.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Otra vez"));
    companies.post();

    // A separate transaction shows which of the two changes has been committed so far.
    Transaction reader(db.database);
    reader.start();
    Statement name(reader, QStringLiteral("select NOMBRE from EMPRESAS where ID_EMPRESA = 1"));
    name.execute();
    QVERIFY(name.next());
    QCOMPARE(name.value(0).toString(),
             QStringLiteral("Retenida")); // the second change is not committed yet
    name.close();
    t.commit();
    QVERIFY(!companies.isOpen()); // a hard end closes the data sets on it
}

void tst_Transaction::guardRollsBackUnlessCommitted() {
    ConnectedDatabase db(sampleBooksSql());
    // The transaction is never started by hand; the guard below starts it, or the exec calls would
    // fail.
    Transaction t(db.database, Transaction::Kind::ServerDefault);
    try {
        // Leaving this scope without reaching guard.commit() rolls t back.
        db::TransactionGuard guard(t);
        exec(t, QStringLiteral("delete from MOVIMIENTOS_ASIENTO"));
        exec(t,
             QStringLiteral("delete from CUENTAS where ID_CUENTA = 3")); // fine: its lines are gone
        exec(t,
             QStringLiteral(
                 "insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (1, 'Duplicada', 'x')"));
        guard.commit();
        QFAIL("a duplicate key was accepted");
    } catch (const db::DatabaseError&) {
    }
    // The guard's rollback ended t on the way out.
    QVERIFY(!t.isActive());
    t.start();
    QCOMPARE(count(t, QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO")), 2);
    // Both deletes were undone: the two movement lines and the five accounts are back.
    QCOMPARE(count(t, QStringLiteral("select count(*) from CUENTAS")), 5);
}

void tst_Transaction::numberIsCurrentTransaction() {
    ConnectedDatabase db;
    Transaction t(db.database);
    t.start();
    Statement s(t, QStringLiteral("select current_transaction from RDB$DATABASE"));
    s.execute();
    QVERIFY(s.next());
    // number() matches the current_transaction the server reports for the same transaction.
    QCOMPARE(t.number(), s.value(0).toInt64());
}

void tst_Transaction::startTwiceAndEndInactiveAreErrors() {
    ConnectedDatabase db;
    Transaction t(db.database);
    // Committing a transaction that was never started throws, and so does a second start.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t.commit());
    t.start();
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t.start());
    t.rollback();
    QVERIFY(!t.isActive());
}

namespace {

// The hold the first transaction has on EMPRESAS: an uncommitted update, a protected write
// reservation, or a shared write reservation.
enum class Holder { Writer, ProtectedWrite, SharedWrite };

} // namespace

void tst_Transaction::writeReservationsMeetOtherWriters_data() {
    QTest::addColumn<int>("holder");
    QTest::addColumn<bool>("protectedWrite"); // what the second transaction reserves
    QTest::addColumn<bool>("starts");
    const auto row = [](const char* name, Holder holder, bool protectedWrite, bool starts) {
        QTest::newRow(name) << int(holder) << protectedWrite << starts;
    };
    row("protected beside a writer not ended", Holder::Writer, true, false);
    // Only two cases start: shared beside a writer that has not ended, and shared beside shared.
    row("shared beside a writer not ended", Holder::Writer, false, true);
    row("protected beside protected", Holder::ProtectedWrite, true, false);
    row("shared beside protected", Holder::ProtectedWrite, false, false);
    row("protected beside shared", Holder::SharedWrite, true, false);
    row("shared beside shared", Holder::SharedWrite, false, true);
}

void tst_Transaction::writeReservationsMeetOtherWriters() {
    QFETCH(int, holder);
    QFETCH(bool, protectedWrite);
    QFETCH(bool, starts);
    ConnectedDatabase db(sampleBooksSql());
    const QStringList tables = {QStringLiteral("EMPRESAS")};
    // The first transaction uses ReadCommittedLatest, and its reservations must be set before
    // start().
    Transaction first(db.database, Transaction::Kind::ReadCommittedLatest);
    if (Holder(holder) == Holder::ProtectedWrite)
        first.setProtectedWriteTables(tables);
    if (Holder(holder) == Holder::SharedWrite)
        first.setSharedWriteTables(tables);
    first.start();
    if (Holder(holder) == Holder::Writer)
        exec(first, QStringLiteral("update EMPRESAS set NOMBRE = 'Primera' where ID_EMPRESA = 1"));

    Transaction second(db.database);
    if (protectedWrite)
        second.setProtectedWriteTables(tables);
    else
        second.setSharedWriteTables(tables);
    QElapsedTimer timer;
    timer.start();
    try {
        // Reservations are checked when the transaction starts, so a conflict is raised by start()
        // itself.
        second.start();
        QVERIFY2(starts, "the reservation started beside one it cannot share the table with");
        second.rollback();
    } catch (const db::DatabaseError& e) {
        QVERIFY2(!starts, qPrintable(e.message()));
        QVERIFY2(e.hasCode(db::codes::lockConflict), qPrintable(e.message()));
        // A refused start leaves the second transaction inactive, so it can be started again
        // further down.
        QVERIFY(!second.isActive());
    }
    QVERIFY2(timer.elapsed() < 3000, "the reservation waited");
    // Rolling back the first transaction releases its hold, which lets the second one start below.
    first.rollback();
    // Once the first has ended, every reservation starts.
    second.start();
    second.rollback();
}

void tst_Transaction::failedCommitKeepsTheRowsAndTheTransaction() {
    // A commit trigger that refuses while a marked company exists.
    ConnectedDatabase db(QStringLiteral("create exception E_NO_COMMIT 'commit refused';\n"
                                        "set term ^ ;\n"
                                        "create trigger T_NO_COMMIT on transaction commit as\n"
                                        "begin\n"
                                        "  if (exists(select 1 from EMPRESAS where NOMBRE = 'No "
                                        "confirmar')) then exception E_NO_COMMIT;\n"
                                        "end^\n"
                                        "set term ; ^\n"));
    Transaction t(db.database);
    t.start();
    DataSet companies(t);
    companies.setSelectSql(QStringLiteral("select * from EMPRESAS"));
    companies.setInsertSql(QStringLiteral(
        "insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (:ID_EMPRESA, :NOMBRE, :CUIT)"));
    companies.setModifySql(
        QStringLiteral("update EMPRESAS set NOMBRE = :NOMBRE where ID_EMPRESA = :OLD_ID_EMPRESA"));
    companies.open();
    companies.append();
    companies.field(QStringLiteral("ID_EMPRESA")).setValue(9);
    companies.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("No confirmar"));
    companies.field(QStringLiteral("CUIT")).setValue(QStringLiteral("9"));
    // The appended company carries the name that makes the commit trigger refuse.
    companies.post();
    // The commit fails while the trigger can see that row.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, t.commit());
    // Nothing ended: the rows are still there and the work can be mended and committed.
    QVERIFY(t.isActive());
    QVERIFY(companies.isOpen());
    // The data set still holds the appended row after the failed commit.
    QCOMPARE(companies.recordCount(), 1);
    companies.edit();
    // Renaming the row clears the trigger's condition, so the next commit succeeds.
    companies.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("Confirmada"));
    companies.post();
    t.commit();
    // The successful commit is a hard end, so the data set on t is closed.
    QVERIFY(!companies.isOpen());
    Transaction check(db.database);
    check.start();
    // A fresh transaction sees the renamed row as committed.
    QCOMPARE(
        count(check, QStringLiteral("select count(*) from EMPRESAS where NOMBRE = 'Confirmada'")),
        1);
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(tst_Transaction)
#include "tst_Transaction.moc"
