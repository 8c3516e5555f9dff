// The chart of accounts stays a tree of one fiscal year, also when two programs change it
// at the same moment, and a company's current year is one of its own.

#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/ServerDatabase.h"
#include "support/TestDatabase.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Fills %1 and %2 with key and year, then %3 and %4 together, so parent goes in raw and can be a
// key or the word null, while code is quoted and reused in the description. Example:
// accountSql(10, 1, "null", "500000", 0) gives values (10, 1, null, 2, '500000', 'Cuenta 500000',
// 0, 2, 0, 0, 0) followed by ";\n", ready to be appended to a script.
QString accountSql(int key, int year, const QString& parent, const QString& code, int postable) {
    return QStringLiteral(
               "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO,"
               " DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION,"
               " NIVEL_AUTO) values (%1, %2, %3, 2, '%4', 'Cuenta %4', %5, 2, 0, 0, 0);\n")
        .arg(key)
        .arg(year)
        .arg(parent, code)
        .arg(postable);
}

// The sample books plus two summarising top-level accounts P1 (10) and P2 (11), Q (12)
// below P1 and R (14) below P2; a second year (2) of the same company with one account
// (20), and a second company (2) with its year 3.
QString chartSql() {
    // Company 2 is inserted before its year 3, whose REF_EMPRESA points to it, and with a null
    // current year. Account 20 comes last, once year 2 exists.
    return sampleBooksSql() + accountSql(10, 1, "null", "500000", 0) +
           accountSql(11, 1, "null", "600000", 0) + accountSql(12, 1, "10", "510000", 0) +
           accountSql(14, 1, "11", "610000", 0) +
           QStringLiteral(
               "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
               "FECHA_FIN, CERRADO,"
               " VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)"
               " values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);\n"
               "insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT)"
               " values (2, 'Otra S.R.L.', null, '30-87654321-0');\n"
               "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
               "FECHA_FIN, CERRADO,"
               " VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)"
               " values (3, 2, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);\n") +
           accountSql(20, 2, "null", "100000", 0);
}

// Refusal texts that the database's rules report; each test checks that the error output contains
// one of them.
const QString kLoop =
    QStringLiteral("Una cuenta no puede depender de sí misma ni de una de sus subcuentas.");
// Only the start of the message is matched, so the rest of the text may vary.
const QString kTooDeep = QStringLiteral("El plan de cuentas admite hasta 100 niveles");
const QString kOtherYear =
    QStringLiteral("Una cuenta y la cuenta de la que depende deben pertenecer al mismo ejercicio.");
const QString kForeignYear = QStringLiteral(
    "El ejercicio actual de una empresa debe ser uno de los ejercicios de esa empresa.");

// "key:parent=level" for the given accounts, in key order.
QString tree(const QString& database, const QString& keys) {
    // Each row holds the account key, the parent with a null parent read as 0, and the level in
    // NIVEL_AUTO. keys is spliced into the IN list as given, so it must be comma-separated keys.
    QStringList result;
    for (const QStringList& row :
         isqlQuery(database, "select ID_CUENTA, coalesce(REF_PADRE, 0), NIVEL_AUTO from CUENTAS "
                             "where ID_CUENTA in (" +
                                 keys + ") order by ID_CUENTA;"))
        result << row.value(0) + ':' + row.value(1) + '=' + row.value(2);
    // Example: "10:11=1 11:0=0" means 10 hangs below 11 at level 1, and 11 is a top-level account
    // at level 0.
    return result.join(u' ');
}

// Runs one statement in its own read-committed, no-wait transaction left open.
struct OpenWrite {
    // The transaction is started and the statement run before the constructor returns, so its row
    // locks are held from then on.
    OpenWrite(db::Database& database, const QString& sql)
        : transaction(database) {
        transaction.start();
        db::Statement statement(transaction, sql);
        statement.execute();
    }
    // Public, so the test decides when the open write commits.
    db::Transaction transaction;
};

// The test accepts any of these three codes, because it only requires that the second writer is
// turned away at once instead of waiting.
bool isLockConflict(const db::DatabaseError& e) {
    return e.hasCode(db::codes::lockConflict) || e.hasCode(db::codes::updateConflict) ||
           e.hasCode(db::codes::deadlock);
}

} // namespace

// QtTest runs each slot once per row added by its _data slot, and each row builds a fresh
// database.
class tst_ChartRules : public QObject {
    Q_OBJECT

private slots:
    void twoMovesCannotCloseALoop_data();
    void twoMovesCannotCloseALoop();
    void childAddedWhileItsParentMoves_data();
    void childAddedWhileItsParentMoves();
    void anExistingLoopIsReportedNotWalked_data();
    void anExistingLoopIsReportedNotWalked();
    void parentBelongsToTheSameYear_data();
    void parentBelongsToTheSameYear();
    void currentYearBelongsToTheCompany_data();
    void currentYearBelongsToTheCompany();
};

void tst_ChartRules::twoMovesCannotCloseALoop_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Each entry has the form key:parent=level, as written by tree().
    QTest::addColumn<QString>("committed"); // the tree once the first has committed
    // With 10 below 11, 10 is at level 1 and its child 12 at level 2. The second move would then
    // put 11 below its own subtree.
    QTest::newRow("P1 under P2, P2 under P1")
        << "update CUENTAS set REF_PADRE = 11 where ID_CUENTA = 10"
        << "update CUENTAS set REF_PADRE = 10 where ID_CUENTA = 11"
        << "10:11=1 11:0=0 12:10=2 14:11=1";
    // 14 is at level 1, so 10 goes to level 2 and 12 to level 3. Moving 11 below 12 would close
    // the loop 11, 14, 10, 12, 11.
    QTest::newRow("P1 under R, P2 under Q")
        << "update CUENTAS set REF_PADRE = 14 where ID_CUENTA = 10"
        << "update CUENTAS set REF_PADRE = 12 where ID_CUENTA = 11"
        << "10:14=2 11:0=0 12:10=3 14:11=1";
}

// Both moves are fine one at a time. The test checks that the second is turned away while the
// first is pending, and refused as a loop once the first is committed.
void tst_ChartRules::twoMovesCannotCloseALoop() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, committed);
    ServerDatabase server(chartSql());
    // Two connections stand for two programs on the same server.
    auto programA = server.connect();
    auto programB = server.connect();

    // The first move stays uncommitted while b tries its own.
    OpenWrite a(*programA, first);
    db::Transaction b(*programB);
    b.start();
    QElapsedTimer clock;
    clock.start();
    try {
        db::Statement statement(b, second);
        statement.execute();
        QFAIL("the second move went through while the first was not committed");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(isLockConflict(e), qPrintable(e.message()));
    }
    // The conflict must come at once. A wait of 5 s or more means b blocked on a's locks.
    QVERIFY2(clock.elapsed() < 5000, "the second program waited for the first");
    // b rolls back before a commits, so b's retry below starts a new transaction that sees the
    // committed move.
    b.rollback();
    a.transaction.commit();
    // The refused attempt left the first move whole.
    QCOMPARE(tree(server.name(), "10, 11, 12, 14"), committed);

    // Tried again once the first move is visible, the loop is refused outright.
    b.start();
    try {
        db::Statement statement(b, second);
        statement.execute();
        QFAIL("the database accepted a loop in the chart");
    } catch (const db::DatabaseError& e) {
        // The loop check, not a lock, refuses the move this time.
        QVERIFY2(e.message().contains(kLoop), qPrintable(e.message()));
    }
    b.rollback();
    // The tree is unchanged after the refusal.
    QCOMPARE(tree(server.name(), "10, 11, 12, 14"), committed);
}

// The rows choose which of the two changes takes the lock first.
void tst_ChartRules::childAddedWhileItsParentMoves_data() {
    QTest::addColumn<bool>("moveFirst");
    QTest::newRow("the move first") << true;
    QTest::newRow("the new child first") << false;
}

void tst_ChartRules::childAddedWhileItsParentMoves() {
    QFETCH(bool, moveFirst);
    ServerDatabase server(chartSql());
    auto programA = server.connect();
    auto programB = server.connect();
    // P1 with Q moves under P2; the new account goes under Q.
    const QString move = QStringLiteral("update CUENTAS set REF_PADRE = 11 where ID_CUENTA = 10");
    // Drops the trailing ";\n" of the script line, so the insert is run as one statement, like the
    // move.
    const QString insert = accountSql(13, 1, "12", "511000", 1).trimmed().chopped(1);

    // The winner's change runs first on its own connection. The loser gets the other connection
    // and the other change.
    std::unique_ptr<OpenWrite> winner =
        std::make_unique<OpenWrite>(*(moveFirst ? programA : programB), moveFirst ? move : insert);
    db::Transaction loser(*(moveFirst ? programB : programA));
    loser.start();
    try {
        db::Statement statement(loser, moveFirst ? insert : move);
        statement.execute();
        QFAIL("the second change went through on a tree that was changing");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(isLockConflict(e), qPrintable(e.message()));
    }
    loser.rollback();
    winner->transaction.commit();

    // The second user tries again and both changes stand, every level right.
    loser.start();
    // The same Transaction object is started again after its rollback.
    db::Statement again(loser, moveFirst ? insert : move);
    again.execute();
    loser.commit();
    // Both orders end the same: 13 is at level 3 below 12, which moved with 10 to level 2.
    QCOMPARE(tree(server.name(), "10, 11, 12, 13"), "10:11=1 11:0=0 12:10=2 13:12=3");
}

void tst_ChartRules::anExistingLoopIsReportedNotWalked_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("an account of the loop changes")
        << "update CUENTAS set DESCRIPCION = 'P1' where ID_CUENTA = 10;" << kTooDeep;
    QTest::newRow("an account moves below the loop")
        << "update CUENTAS set REF_PADRE = 12 where ID_CUENTA = 3;" << kTooDeep;
    QTest::newRow("a new account below the loop")
        << accountSql(13, 1, "12", "511000", 1) << kTooDeep;
    QTest::newRow("the loop is opened")
        << "update CUENTAS set REF_PADRE = null where ID_CUENTA = 10;" << QString();
}

void tst_ChartRules::anExistingLoopIsReportedNotWalked() {
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    // The loop is built with isql, with both level triggers switched off and committed on each
    // side of the two moves.
    TestDatabase db;
    // A loop P1 -> P2 -> P1 made behind the rules' back, as older databases may hold.
    const IsqlResult made =
        isqlRun(db.path(), chartSql() + "commit;\n"
                                        "alter trigger CUENTAS_NIVEL_BU inactive;\n"
                                        "alter trigger CUENTAS_NIVEL_AU inactive;\n"
                                        "commit;\n"
                                        "update CUENTAS set REF_PADRE = 11 where ID_CUENTA = 10;\n"
                                        "update CUENTAS set REF_PADRE = 10 where ID_CUENTA = 11;\n"
                                        "commit;\n"
                                        "alter trigger CUENTAS_NIVEL_BU active;\n"
                                        "alter trigger CUENTAS_NIVEL_AU active;\n");
    QVERIFY2(made.succeeded(), qPrintable(made.output));

    QElapsedTimer clock;
    clock.start();
    const IsqlResult result = isqlRun(db.path(), statement);
    // 30 s is the bound used to tell that the level walk ended.
    QVERIFY2(clock.elapsed() < 30000, "the database walked the loop for ever");
    if (refusal.isEmpty()) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        // Once 10 is a top-level account, levels are recomputed down the tree: 11 and 12 at 1, 14
        // at 2.
        QCOMPARE(tree(db.path(), "10, 11, 12, 14"), "10:0=0 11:10=1 12:10=1 14:11=2");
        return;
    }
    QVERIFY2(!result.succeeded(), "the database accepted a change inside a loop");
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    // The refused statement left everything as the loop had it, including account 3 still below 2.
    QCOMPARE(tree(db.path(), "3, 10, 11, 12"), "3:2=2 10:11=0 11:10=0 12:10=1");
}

void tst_ChartRules::parentBelongsToTheSameYear_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("new account below an account of another year")
        << accountSql(21, 2, "10", "510000", 1) << kOtherYear;
    QTest::newRow("new account below one of its year")
        << accountSql(21, 2, "20", "110000", 1) << QString();
    QTest::newRow("account moved below an account of another year")
        << "update CUENTAS set REF_PADRE = 20 where ID_CUENTA = 12;" << kOtherYear;
    QTest::newRow("summarising account moved to another year without its children")
        << "update CUENTAS set REF_EJERCICIO = 2, REF_PADRE = null where ID_CUENTA = 10;"
        << kOtherYear;
    QTest::newRow("account moved to another year, keeping its parent")
        << "update CUENTAS set REF_EJERCICIO = 2 where ID_CUENTA = 12;" << kOtherYear;
}

void tst_ChartRules::parentBelongsToTheSameYear() {
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), chartSql()).succeeded());
    const IsqlResult result = isqlRun(db.path(), statement);
    if (refusal.isEmpty()) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        // 21 hangs below 20 at level 1.
        QCOMPARE(tree(db.path(), "21"), "21:20=1");
        return;
    }
    QVERIFY2(!result.succeeded(), "an account hangs below an account of another year");
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    // Whatever the row, no account's parent belongs to another year.
    QCOMPARE(isqlValue(db.path(),
                       "select count(*) from CUENTAS c join CUENTAS p on p.ID_CUENTA = c.REF_PADRE"
                       " where p.REF_EJERCICIO <> c.REF_EJERCICIO;"),
             "0");
    // Deleting year 2 therefore never takes an account of year 1 with it.
    QVERIFY(isqlRun(db.path(), "delete from EJERCICIOS where ID_EJERCICIO = 2;").succeeded());
    // Year 1 still holds the same 9 accounts as before the delete.
    QCOMPARE(isqlValue(db.path(), "select count(*) from CUENTAS where REF_EJERCICIO = 1;"), "9");
}

void tst_ChartRules::currentYearBelongsToTheCompany_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("another company's year")
        << "update EMPRESAS set REF_EJERCICIO_ACTUAL = 3 where ID_EMPRESA = 1;" << false;
    QTest::newRow("new company with another's year")
        << "insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT)"
           " values (3, 'Tercera', 1, '30-1');"
        << false;
    QTest::newRow("a current year moved to another company")
        << "update EJERCICIOS set REF_EMPRESA = 2 where ID_EJERCICIO = 1;" << false;
    QTest::newRow("its own other year")
        << "update EMPRESAS set REF_EJERCICIO_ACTUAL = 2 where ID_EMPRESA = 1;" << true;
    QTest::newRow("no current year")
        << "update EMPRESAS set REF_EJERCICIO_ACTUAL = null where ID_EMPRESA = 1;" << true;
}

void tst_ChartRules::currentYearBelongsToTheCompany() {
    QFETCH(QString, statement);
    QFETCH(bool, accepted);
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), chartSql()).succeeded());
    const IsqlResult result = isqlRun(db.path(), statement);
    // Success must match the row's expectation exactly, and a refusal must carry kForeignYear.
    QVERIFY2(result.succeeded() == accepted, qPrintable(result.output));
    if (!accepted)
        QVERIFY2(result.output.contains(kForeignYear), qPrintable(result.output));
    // Whether accepted or refused, no company ends with another company's year as its current one.
    QCOMPARE(
        isqlValue(
            db.path(),
            "select count(*) from EMPRESAS e join EJERCICIOS y"
            " on y.ID_EJERCICIO = e.REF_EJERCICIO_ACTUAL where y.REF_EMPRESA <> e.ID_EMPRESA;"),
        "0");
}

// Runs the test without a GUI application.
QTEST_GUILESS_MAIN(tst_ChartRules)
#include "tst_ChartRules.moc"
