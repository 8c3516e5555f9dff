// The year-end procedures on books worked out by hand (support/YearEndBooks.h): the result
// and closing entries of a close, the opening entry that inverts them, close -> undo -> close
// counting the year once, renumbering by date, the copy of master data mapped by code, and
// every refusal. Two programs at once: a close or renumbering beside an entry held open in an
// editor, and a program killed in the middle of each process on the loopback server.

#include "support/ConnectedDatabase.h"
#include "support/Isql.h"
#include "support/ServerDatabase.h"
#include "support/TestDatabase.h"
#include "support/YearEndBooks.h"
#include "support/YearEndChecks.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// The rows of a query, each its values joined by ':', the rows joined by ','.
QString joined(const QString& database, const QString& sql) {
    // Reads the rows through isqlQuery, so each value is the text isql prints. No rows give an
    // empty string, which lets the tests compare whole results against literals such as "5:2,6:4".
    QStringList rows;
    for (const QStringList& row : isqlQuery(database, sql))
        rows << row.join(u':');
    return rows.join(u',');
}

const QStringList kClosingEntry = {
    "4 2026-12-31 110100 0.00 1300.00 - 1", "4 2026-12-31 110200 0.00 500.00 Administración 1",
    "4 2026-12-31 210000 200.00 0.00 - 1", "4 2026-12-31 310000 1000.00 0.00 - 1",
    "4 2026-12-31 320000 600.00 0.00 - 1"};
// Read with the balances check of openingEntryIsTheExactInverseOnMatchingCodes, a balance is debit
// minus credit: 110100 with debit 1300.00 shows 1300.00, and 210000 with credit 200.00 shows
// -200.00.
const QStringList kOpeningEntry = {
    "1 2027-01-01 110100 1300.00 0.00 - 1", "1 2027-01-01 110200 500.00 0.00 Administración 1",
    "1 2027-01-01 210000 0.00 200.00 - 1", "1 2027-01-01 310000 0.00 1000.00 - 1",
    "1 2027-01-01 320000 0.00 600.00 - 1"};

// Year 2 takes year 1's master data, as the copy process gives it.
const QString kCopyToYear2 =
    QStringLiteral("execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;\n");

} // namespace

// Each slot builds its own database from yearEndBooksSql, so no slot depends on what an earlier
// one left behind.
class tst_YearEndProcedures : public QObject {
    Q_OBJECT

private slots:
    // Each *_data slot adds rows that QFETCH hands, one row per run, to the slot of the same name
    // without the suffix.
    void closeZeroesResultsIntoTheResultAccountAndBalancesIntoTheClosingEntry_data();
    void closeZeroesResultsIntoTheResultAccountAndBalancesIntoTheClosingEntry();
    void resultAccountMustBePostableOfTheEquityChapter_data();
    void resultAccountMustBePostableOfTheEquityChapter();
    void closingEntryWaitsForTheResultEntry();
    void openingEntryIsTheExactInverseOnMatchingCodes();
    void closeUndoCloseCountsTheYearOnce();
    void specialEntriesGeneratedAgainKeepTheirNumbers_data();
    void specialEntriesGeneratedAgainKeepTheirNumbers();
    void closingEntryCountsWhatChangedSinceTheResultEntry_data();
    void closingEntryCountsWhatChangedSinceTheResultEntry();
    void openingEntryRefusals_data();
    void openingEntryRefusals();
    void renumberingFollowsTheDatesAndKeepsTiesInOrder_data();
    void renumberingFollowsTheDatesAndKeepsTiesInOrder();
    void copyMapsParentsTypesAndTemplateLinesByCode();
    void copyRefusals_data();
    void copyRefusals();
    void closeAndRenumberingRefuseWhileAnEntryIsOpenElsewhere_data();
    void closeAndRenumberingRefuseWhileAnEntryIsOpenElsewhere();
    void killedProgramLeavesTheYearAsBefore_data();
    void killedProgramLeavesTheYearAsBefore();
};

// The second row adds a postable account with id 40 to year 1. It has no lines, so it must not
// show in the closing entry, and the expected entries of both rows are the same.
void tst_YearEndProcedures::
    closeZeroesResultsIntoTheResultAccountAndBalancesIntoTheClosingEntry_data() {
    // The year's lines are read by the range of its account ids when no other year's account
    // lies inside it, by its entries otherwise; both give the same entries.
    QTest::addColumn<QString>("chart");
    // An empty string appended to yearEndBooksSql leaves the books as they are.
    QTest::newRow("the year's accounts together") << QString();
    QTest::newRow("an account of another year among the year's")
        << "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
           "DESCRIPCION, IMPUTABLE,"
           " SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, "
           "AJUSTA_INFLACION, NIVEL_AUTO)"
           " values (40, 1, null, 1, '110300', 'Caja chica', 1, 1, null, null, 0, 0, 0);";
}

// Runs the whole close as one script and checks four things. It checks the lines of both special
// entries, that no account of year 1 keeps a balance, that the year is marked closed and how the
// two entries are numbered.
void tst_YearEndProcedures::closeZeroesResultsIntoTheResultAccountAndBalancesIntoTheClosingEntry() {
    QFETCH(QString, chart);
    TestDatabase db;
    db.runSql(yearEndBooksSql() + chart);
    const IsqlResult closed = isqlRun(db.path(), kClose);
    QVERIFY2(closed.succeeded(), qPrintable(closed.output));
    // specialLines lists the result entry's lines before the closing entry's, so the two expected
    // lists are joined in that order.
    QCOMPARE(specialLines(db.path(), 1), kResultEntry + kClosingEntry);
    // balances gives an empty list here, so once both entries are in, every account of year 1
    // stands at zero.
    QCOMPARE(balances(db.path(), 1), QStringList());
    // kClose also leaves CERRADO at 1, which later tests set back to 0 to undo the close.
    QCOMPARE(isqlValue(db.path(), "select CERRADO from EJERCICIOS where ID_EJERCICIO = 1;"), "1");
    // Both entries are numbered after the year's last entry.
    QCOMPARE(joined(db.path(), "select NUMERO, ASIENTO_ESPECIAL from ASIENTOS where "
                               "ASIENTO_ESPECIAL is not null order by 1;"),
             "5:2,6:4");
}

// Each row names an account id that fails a different part of the rule in the refusal. 0 is the
// call with no account chosen.
void tst_YearEndProcedures::resultAccountMustBePostableOfTheEquityChapter_data() {
    QTest::addColumn<int>("account");
    QTest::newRow("none chosen") << 0;
    QTest::newRow("summarising equity account") << 5;
    QTest::newRow("postable asset account") << 3;
    QTest::newRow("equity account of another year") << 30;
}

// Every row must be refused with the same message. Comparing snapshots before and after shows that
// the refused call, run after kReservedEntries as the dialogs run it, wrote nothing.
void tst_YearEndProcedures::resultAccountMustBePostableOfTheEquityChapter() {
    QFETCH(int, account);
    TestDatabase db;
    db.runSql(yearEndBooksSql());
    const QString before = snapshot(db.path());
    // The account id is put into the call text, so row "none chosen" runs
    // "GENERAR_ASIENTO_RESULTADO 1, 0".
    const IsqlResult result = isqlRun(
        db.path(),
        kReservedEntries +
            QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO 1, %1;").arg(account));
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains("La cuenta de resultado debe ser una cuenta imputable del "
                                    "capítulo Patrimonio Neto del ejercicio."),
             qPrintable(result.output));
    QCOMPARE(snapshot(db.path()), before);
}

// On the books as built, the result accounts still hold balances. Asking for the closing entry
// first must be refused and leave the database unchanged.
void tst_YearEndProcedures::closingEntryWaitsForTheResultEntry() {
    TestDatabase db;
    db.runSql(yearEndBooksSql());
    const QString before = snapshot(db.path());
    const IsqlResult result =
        isqlRun(db.path(), kReservedEntries + "execute procedure GENERAR_CIERRE_PATRIMONIO 1;");
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(
                 "Las cuentas de resultado tienen saldo: genere el asiento de refundición de "
                 "cuentas antes del asiento de cierre."),
             qPrintable(result.output));
    QCOMPARE(snapshot(db.path()), before);
}

// Closes year 1 and copies its master data into year 2, then builds year 2's opening entry from
// year 1's closing entry. Year 2's balances must equal the amounts the closing entry took out of
// year 1.
void tst_YearEndProcedures::openingEntryIsTheExactInverseOnMatchingCodes() {
    TestDatabase db;
    db.runSql(yearEndBooksSql() + kClose + kCopyToYear2);
    const IsqlResult opened =
        isqlRun(db.path(), "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;");
    QVERIFY2(opened.succeeded(), qPrintable(opened.output));
    QCOMPARE(specialLines(db.path(), 2), kOpeningEntry);
    QCOMPARE(balances(db.path(), 2),
             QStringList({"110100 1300.00", "110200 500.00", "210000 -200.00", "310000 -1000.00",
                          "320000 -600.00"}));
    // Generated again (the earlier year closed anew), it replaces the one before.
    const IsqlResult again = isqlRun(db.path(), "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;");
    // Year 2 still holds exactly one entry after the second call, so the earlier opening entry was
    // replaced in place rather than joined by a second one.
    QVERIFY2(again.succeeded(), qPrintable(again.output));
    QCOMPARE(specialLines(db.path(), 2), kOpeningEntry);
    QCOMPARE(isqlValue(db.path(), "select count(*) from ASIENTOS where REF_EJERCICIO = 2;"), "1");
}

// Worked through the expected balances: the sale debits account 3 and credits account 9 with 100.
// 110100 goes from 1300.00 to 1400.00 and 320000 from -600.00 to -700.00. The late sale reached
// the result account once, and nothing of the first close was counted again.
void tst_YearEndProcedures::closeUndoCloseCountsTheYearOnce() {
    // Closed, reopened, a late sale of 100 in cash added, closed again: one result and one
    // closing entry, and the next year opens with the balances of a single close.
    TestDatabase db;
    // The first close is committed on its own. The reopening, the sale, the second close, the copy
    // and the opening then run in a single isql script.
    db.runSql(yearEndBooksSql() + kClose);
    const IsqlResult cycle = isqlRun(
        db.path(),
        "update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = 1;\n"
        "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, "
        "CONCEPTO,"
        " ASIENTO_ESPECIAL) values (50, 1, null, 1, 50, '2026-12-20', 'Venta tardía', null);\n"
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
        " values (50, 50, 3, 100, null);\n"
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
        " values (51, 50, 9, null, 100);\n" +
            kClose + kCopyToYear2 + "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;\n");
    QVERIFY2(cycle.succeeded(), qPrintable(cycle.output));
    // Only kinds 2 and 4 are left in year 1, so the second close replaced the first close's result
    // and closing entries instead of adding more.
    QCOMPARE(joined(db.path(), "select ASIENTO_ESPECIAL from ASIENTOS where REF_EJERCICIO = 1 and "
                               "ASIENTO_ESPECIAL is not"
                               " null order by 1;"),
             "2,4");
    QCOMPARE(balances(db.path(), 1), QStringList());
    QCOMPARE(balances(db.path(), 2),
             QStringList({"110100 1400.00", "110200 500.00", "210000 -200.00", "310000 -1000.00",
                          "320000 -700.00"}));
}

// Each row's script runs after the books are built. The expected string lists every entry of the
// chosen year by number with its kind.
void tst_YearEndProcedures::specialEntriesGeneratedAgainKeepTheirNumbers_data() {
    // The ordinary entries are 1 to 4; "number:kind" of every entry of the year, kind 0 for
    // an ordinary one.
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("numbers");
    const QString undo =
        QStringLiteral("update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = 1;\n");
    // Closing twice keeps the result entry at 5 and the closing entry at 6, with no gap and no
    // shift.
    QTest::newRow("close, undo, close") << kClose + undo + kClose << 1 << "1:0,2:0,3:0,4:0,5:2,6:4";
    // The entry made by NUEVO_ASIENTO is set valid by the update and takes number 7. The second
    // close keeps 5 and 6 rather than moving them after the new entry.
    QTest::newRow("close, undo, a new entry, close")
        << kClose + undo +
               "execute procedure NUEVO_ASIENTO 1;\n"
               "update ASIENTOS set VALIDO = 1 where VALIDO = 0;\n" +
               kClose
        << 1 << "1:0,2:0,3:0,4:0,5:2,6:4,7:0";
    // The result entry is made first on its own with account 7, the account the close tests pass.
    // The full close after it keeps that entry at 5 and puts the closing entry at 6.
    QTest::newRow("the result entry alone, then the whole close")
        << kReservedEntries + "execute procedure GENERAR_ASIENTO_RESULTADO 1, 7;\n" + kClose << 1
        << "1:0,2:0,3:0,4:0,5:2,6:4";
    // In year 2 the opening entry takes 1 and the new entry 2. Generating the opening entry again
    // keeps it at 1 instead of giving it 3.
    QTest::newRow("the opening entry generated again after a new entry")
        << kClose + kCopyToYear2 +
               "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;\n"
               "execute procedure NUEVO_ASIENTO 2;\n"
               "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;\n"
        << 2 << "1:1,2:0";
}

// coalesce turns a null ASIENTO_ESPECIAL into 0, so ordinary entries print as kind 0.
void tst_YearEndProcedures::specialEntriesGeneratedAgainKeepTheirNumbers() {
    QFETCH(QString, run);
    QFETCH(int, year);
    QFETCH(QString, numbers);
    TestDatabase db;
    db.runSql(yearEndBooksSql());
    const IsqlResult result = isqlRun(db.path(), run);
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    QCOMPARE(joined(db.path(),
                    QStringLiteral("select NUMERO, coalesce(ASIENTO_ESPECIAL, 0) from ASIENTOS"
                                   " where REF_EJERCICIO = %1 order by NUMERO;")
                        .arg(year)),
             numbers);
}

// The same script runs two ways in the next test. "changed" says whether the special entries
// should differ from kResultEntry followed by kClosingEntry.
void tst_YearEndProcedures::closingEntryCountsWhatChangedSinceTheResultEntry_data() {
    // What runs between the result entry and the closing entry, in the same transaction, and
    // whether the year's balances come out of it changed.
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("changed");
    // A late entry that debits account 3 and credits account 6 with 100, numbered 50.
    const QString contribution = QStringLiteral(
        "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, "
        "CONCEPTO,"
        " ASIENTO_ESPECIAL) values (50, 1, null, 1, 50, '2026-12-20', 'Aporte tardío', null);\n"
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
        " values (50, 50, 3, 100, null);\n"
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
        " values (51, 50, 6, null, 100);\n");
    QTest::newRow("an entry added") << contribution << true;
    QTest::newRow("lines changed")
        << "update MOVIMIENTOS_ASIENTO set DEBE = 1500 where ID_MOVIMIENTO = 1;\n"
           "update MOVIMIENTOS_ASIENTO set HABER = 1500 where ID_MOVIMIENTO = 2;\n"
        << true;
    // Removing entry 1's lines changes the balances that the closing entry carries.
    QTest::newRow("lines removed") << "delete from MOVIMIENTOS_ASIENTO where REF_ASIENTO = 1;\n"
                                   << true;
    // Setting VALIDO to 0 is also how the editor test holds an entry open. This row expects
    // changed entries, so an entry marked this way does not count towards the close.
    QTest::newRow("an entry opened in an editor")
        << "update ASIENTOS set VALIDO = 0 where ID_ASIENTO = 1;\n"
        << true;
    // Rolling back to the savepoint undoes both the added entry and the second result entry. The
    // closing entry must match the plain close, with changed false.
    QTest::newRow("an entry added and a result entry made again, rolled back to a savepoint")
        << "savepoint antes;\n" + contribution +
               "execute procedure GENERAR_ASIENTO_RESULTADO 1, 7;\n"
               "rollback to savepoint antes;\n"
        << false;
}

// "together" runs the result entry, the changes and the closing entry in one isql script. "apart"
// runs kReservedEntries again before the closing entry. Both databases must end with identical
// special lines.
void tst_YearEndProcedures::closingEntryCountsWhatChangedSinceTheResultEntry() {
    // The closing entry written in the result entry's transaction is the one a transaction
    // of its own writes after the same changes.
    QFETCH(QString, between);
    QFETCH(bool, changed);
    const QString result =
        kReservedEntries + QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO 1, 7;\n");
    const QString closing = QStringLiteral("execute procedure GENERAR_CIERRE_PATRIMONIO 1;\n");
    TestDatabase together;
    together.runSql(yearEndBooksSql());
    const IsqlResult one = isqlRun(together.path(), result + between + closing);
    QVERIFY2(one.succeeded(), qPrintable(one.output));
    TestDatabase apart;
    apart.runSql(yearEndBooksSql());
    // The only difference from the script above is the extra kReservedEntries before the closing
    // call.
    const IsqlResult two = isqlRun(apart.path(), result + between + kReservedEntries + closing);
    QVERIFY2(two.succeeded(), qPrintable(two.output));
    QCOMPARE(specialLines(together.path(), 1), specialLines(apart.path(), 1));
    // Compared against the special lines of a close with nothing in between, this shows whether
    // the changes reached the closing entry.
    QCOMPARE(specialLines(together.path(), 1) != kResultEntry + kClosingEntry, changed);
}

// Each row gives the setup, the call and a text that the refusal must contain. The checking test
// also requires the database to be unchanged by the refused call.
void tst_YearEndProcedures::openingEntryRefusals_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("refusal");
    const QString inverse = QStringLiteral("execute procedure GENERAR_ASIENTO_APERTURA 2, 1;");
    // After the copy, year 2 loses account 110200. Its opening entry then has nowhere to put that
    // line of year 1's closing entry.
    QTest::newRow("an account code missing in the year")
        << kClose + kCopyToYear2 +
               "delete from CUENTAS where REF_EJERCICIO = 2 and CODIGO = '110200';"
        << inverse
        << "El ejercicio actual no tiene una cuenta imputable con el código 110200, que usa el "
           "asiento de cierre.";
    // The template lines are deleted first, so no template line is left on 110100 once it is made
    // non-postable. The refusal names 110100 in the same words as a missing code.
    QTest::newRow("the code names a summarising account")
        << kClose + kCopyToYear2 +
               "delete from MOVIMIENTOS_MODELO; update CUENTAS set IMPUTABLE = 0 where "
               "REF_EJERCICIO = 2 and"
               " CODIGO = '110100';"
        << inverse
        << "El ejercicio actual no tiene una cuenta imputable con el código 110100, que usa el "
           "asiento de cierre.";
    // Year 2 has its master data but year 1 was never closed, so there is no closing entry to
    // invert.
    QTest::newRow("a year without a closing entry")
        << kCopyToYear2 << inverse << "El ejercicio elegido no tiene un asiento de cierre válido.";
    QTest::newRow("a year of another company")
        << kClose << "execute procedure GENERAR_ASIENTO_APERTURA 3, 1;"
        << "El asiento de apertura se toma del asiento de cierre de otro ejercicio de la misma "
           "empresa.";
    // The source year and the target year are both 1, and this is refused with the same message as
    // a year of another company.
    QTest::newRow("the year itself")
        << kClose << "execute procedure GENERAR_ASIENTO_APERTURA 1, 1;"
        << "El asiento de apertura se toma del asiento de cierre de otro ejercicio de "
           "la misma empresa.";
    QTest::newRow("into a closed year")
        << kClose + kCopyToYear2 + kReservedEntries +
               "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 2;"
        << inverse << kClosed;
}

// Builds the row's setup, snapshots it, runs only the call and expects a failure with the row's
// text. An unchanged snapshot shows the refusal left nothing behind.
void tst_YearEndProcedures::openingEntryRefusals() {
    QFETCH(QString, setup);
    QFETCH(QString, call);
    QFETCH(QString, refusal);
    TestDatabase db;
    db.runSql(yearEndBooksSql() + setup);
    const QString before = snapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), call);
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    QCOMPARE(snapshot(db.path()), before);
}

// Worked through the first row: entry 5, numbered 7 and dated 02-15, ties with entry 3. It goes
// after entry 3 because 7 > 3, and entries 2 and 4 tie at 03-10 and keep their order. This gives
// 1,3,5,2,4.
void tst_YearEndProcedures::renumberingFollowsTheDatesAndKeepsTiesInOrder_data() {
    // The books' entries 1 to 4 are dated 01-02, 03-10, 02-15 and 03-10; "entry:number" in
    // number order after renumbering. Oldest first, ties by their present number.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("entries out of date order, a tie and a gap")
        << "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, "
           "FECHA, CONCEPTO,"
           " ASIENTO_ESPECIAL) values (5, 1, null, 1, 7, '2026-02-15', 'Otra compra', null);"
        << "1:1,3:2,5:3,2:4,4:5";
    QTest::newRow("a late entry dated first pushes the others up")
        << "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, "
           "FECHA, CONCEPTO,"
           " ASIENTO_ESPECIAL) values (5, 1, null, 1, 5, '2026-01-01', 'Olvidado', null);"
        << "5:1,1:2,3:3,2:4,4:5";
    // Numbers 11 to 14 after the update, renumbered back to start at 1 in date order.
    QTest::newRow("numbers after a gap pulled down") << "update ASIENTOS set NUMERO = NUMERO + 10;"
                                                     << "1:1,3:2,2:3,4:4";
    // Entries 1 and 3 both move to 03-01, entry 4 stays at 03-10 and entry 2 moves to 12-01,
    // giving the order 1,3,4,2.
    QTest::newRow("an entry waiting for its number among others of its date")
        << "update ASIENTOS set FECHA = '2026-03-01' where ID_ASIENTO in (1, 3);"
           " update ASIENTOS set FECHA = '2026-12-01' where ID_ASIENTO = 2;"
        << "1:1,3:2,4:3,2:4";
    // Each entry is dated its id in days before 06-01, so entry 4 is oldest and entry 1 newest.
    QTest::newRow("dates in the reverse order of the numbers")
        << "update ASIENTOS set FECHA = dateadd(-ID_ASIENTO day to date '2026-06-01');"
        << "4:1,3:2,2:3,1:4";
}

// Renumbers once and checks the order, then renumbers again. The second run must succeed and leave
// every number where it was.
void tst_YearEndProcedures::renumberingFollowsTheDatesAndKeepsTiesInOrder() {
    QFETCH(QString, setup);
    QFETCH(QString, numbers);
    TestDatabase db;
    db.runSql(yearEndBooksSql() + setup);
    const IsqlResult result =
        isqlRun(db.path(), kReservedEntries + "execute procedure RENUMERAR_ASIENTOS 1;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    QCOMPARE(joined(db.path(), "select ID_ASIENTO, NUMERO from ASIENTOS order by NUMERO;"),
             numbers);
    // In place already: nothing moves.
    QVERIFY(isqlRun(db.path(), kReservedEntries + "execute procedure RENUMERAR_ASIENTOS 1;")
                .succeeded());
    QCOMPARE(joined(db.path(), "select ID_ASIENTO, NUMERO from ASIENTOS order by NUMERO;"),
             numbers);
}

// Copies year 1's accounts, cost centres, entry types and templates into year 2. It checks that
// each reference inside the copy points at year 2's record with the same code.
void tst_YearEndProcedures::copyMapsParentsTypesAndTemplateLinesByCode() {
    TestDatabase db;
    db.runSql(yearEndBooksSql());
    const IsqlResult result = isqlRun(db.path(), kCopyToYear2);
    // The where clause drops any account whose parent is still in year 1, so all ten rows showing
    // means every parent was mapped to year 2's account of that code.
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // Every account with its parent's code, level and columns; keys beyond the generator's
    // start.
    QCOMPARE(
        isqlQuery(
            db.path(),
            "select C.CODIGO, coalesce(P.CODIGO, '-'), C.NIVEL_AUTO, C.REF_CAPITULO,"
            " C.DESCRIPCION, C.IMPUTABLE, C.SALDO_HABITUAL, coalesce(C.LEYENDA_DEBE, '-'),"
            " C.APERTURA_CENTRO_COSTOS, C.AJUSTA_INFLACION, iif(C.ID_CUENTA > 30, 'nueva', 'vieja')"
            " from CUENTAS C left join CUENTAS P on P.ID_CUENTA = C.REF_PADRE"
            " where C.REF_EJERCICIO = 2 and (P.ID_CUENTA is null or P.REF_EJERCICIO = 2)"
            " order by C.CODIGO;"),
        QList<QStringList>(
            {{"100000", "-", "0", "1", "Activo", "0", "1", "-", "0", "0", "nueva"},
             {"110000", "100000", "1", "1", "Caja y Bancos", "0", "1", "-", "0", "0", "nueva"},
             {"110100", "110000", "2", "1", "Caja", "1", "1", "Ingreso", "0", "0", "nueva"},
             {"110200", "110000", "2", "1", "Banco", "1", "1", "-", "1", "1", "nueva"},
             {"210000", "-", "0", "2", "Proveedores", "1", "2", "-", "0", "0", "nueva"},
             {"300000", "-", "0", "3", "Patrimonio Neto", "0", "2", "-", "0", "0", "nueva"},
             {"310000", "300000", "1", "3", "Capital", "1", "2", "-", "0", "0", "nueva"},
             {"320000", "300000", "1", "3", "Resultados del ejercicio", "1", "2", "-", "0", "0",
              "nueva"},
             {"410000", "-", "0", "4", "Ventas", "1", "2", "-", "0", "0", "nueva"},
             {"510000", "-", "0", "5", "Gastos", "1", "1", "-", "0", "0", "nueva"}}));
    // The account generator stands at 40 once the copy is done.
    QCOMPARE(isqlValue(db.path(), "select gen_id(GEN_CUENTAS_ID, 0) from RDB$DATABASE;"), "40");
    QCOMPARE(
        joined(
            db.path(),
            "select DESCRIPCION from CENTROS_COSTOS where REF_EJERCICIO = 2 and ID_CENTRO_COSTO > 2"
            " order by 1;"),
        "Administración,Comercial");
    QCOMPARE(joined(db.path(),
                    "select CODIGO, DESCRIPCION from TIPOS_ASIENTO where REF_EJERCICIO = 2 and"
                    " ID_TIPO_ASIENTO > 2 order by 1;"),
             "10:Ventas,20:Compras");
    // Templates on the new year's types and accounts, lines in their order.
    QCOMPARE(
        isqlQuery(db.path(),
                  "select M.CONCEPTO, coalesce(T.CODIGO, 0), C.CODIGO, coalesce(L.LEYENDA, '-'),"
                  " L.COLUMNA from ASIENTOS_MODELO M left join TIPOS_ASIENTO T"
                  " on T.ID_TIPO_ASIENTO = M.REF_TIPO_ASIENTO and T.REF_EJERCICIO = 2"
                  " join MOVIMIENTOS_MODELO L on L.REF_ASIENTO_MODELO = M.ID_ASIENTO_MODELO"
                  " join CUENTAS C on C.ID_CUENTA = L.REF_CUENTA and C.REF_EJERCICIO = 2"
                  " where M.REF_EJERCICIO = 2 and M.ID_ASIENTO_MODELO > 2"
                  " order by M.ID_ASIENTO_MODELO, L.ID_MOVIMIENTO_MODELO;"),
        QList<QStringList>({{"Venta", "10", "110100", "Cobro", "1"},
                            {"Venta", "10", "410000", "-", "2"},
                            {"Gasto", "0", "510000", "-", "1"}}));
    // Counts the lines without the account join. Getting 3, the same as the rows above, shows no
    // template line was left on an account of another year.
    QCOMPARE(isqlValue(db.path(),
                       "select count(*) from MOVIMIENTOS_MODELO L join ASIENTOS_MODELO M on"
                       " M.ID_ASIENTO_MODELO = L.REF_ASIENTO_MODELO where M.REF_EJERCICIO = 2;"),
             "3");
    // Accounts only, from a year of another company, leave the other kinds alone.
    TestDatabase other;
    // Year 3's accounts are deleted because copying accounts into a year that has some is refused
    // (first row of copyRefusals).
    other.runSql(yearEndBooksSql() + "delete from CUENTAS where REF_EJERCICIO = 3;");
    QVERIFY(
        isqlRun(other.path(), "execute procedure TRASLADAR_DATOS 1, 3, 1, 0, 0, 0;").succeeded());
    QCOMPARE(isqlValue(other.path(),
                       "select count(*) || ' ' || (select count(*) from TIPOS_ASIENTO where"
                       " REF_EJERCICIO = 3) || ' ' || (select count(*) from CENTROS_COSTOS where"
                       " REF_EJERCICIO = 3) || ' ' || (select count(*) from ASIENTOS_MODELO where"
                       " REF_EJERCICIO = 3) from CUENTAS where REF_EJERCICIO = 3;"),
             "10 0 0 0");
}

// TRASLADAR_DATOS takes the source year, the target year and four switches. In these rows the
// first switch brings accounts and the last brings templates, as the "templates whose…" rows show.
void tst_YearEndProcedures::copyRefusals_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accounts into a year that has some")
        << QString() << "execute procedure TRASLADAR_DATOS 1, 3, 1, 0, 0, 0;"
        << "El ejercicio actual ya tiene plan de cuentas: no se traslada otro.";
    // A cost centre already in year 2 refuses the whole copy, and the snapshot check shows the
    // accounts were not copied either.
    QTest::newRow("cost centres into a year that has some")
        << "insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (9, 2, "
           "'Planta');"
        << "execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;"
        << "El ejercicio actual ya tiene centros de costos: no se trasladan otros.";
    QTest::newRow("entry types into a year that has some")
        << "insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values "
           "(9, 2, 90, 'X');"
        << "execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;"
        << "El ejercicio actual ya tiene tipos de asiento: no se trasladan otros.";
    QTest::newRow("templates into a year that has some")
        << "insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, CONCEPTO) values (9, 2, "
           "'X');"
        << "execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;"
        << "El ejercicio actual ya tiene asientos modelo: no se trasladan otros.";
    // Types are switched off but templates on. Year 2 has no type with code 10, which template
    // "Venta" uses, so the copy is refused.
    QTest::newRow("templates whose entry type the year lacks")
        << QString() << "execute procedure TRASLADAR_DATOS 1, 2, 1, 0, 0, 1;"
        << "El ejercicio actual no tiene el tipo de asiento de código 10, que usa el asiento "
           "modelo \"Venta\".";
    // Type code 10 is inserted into year 2 so the type check passes. With accounts switched off,
    // the copy then stops on account 110100 of the same template.
    QTest::newRow("templates whose account the year lacks")
        << "insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values "
           "(9, 2, 10, 'V');"
        << "execute procedure TRASLADAR_DATOS 1, 2, 0, 0, 0, 1;"
        << "El ejercicio actual no tiene una cuenta imputable con el código 110100, que usa el "
           "asiento modelo "
           "\"Venta\".";
    QTest::newRow("into a closed year")
        << kReservedEntries + "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 2;"
        << "execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;"
        << "El ejercicio actual está cerrado: no se le pueden trasladar datos.";
    // Copying from year 2 into year 2 is refused.
    QTest::newRow("from the year itself")
        << QString() << "execute procedure TRASLADAR_DATOS 2, 2, 1, 1, 1, 1;"
        << "Los datos se trasladan desde otro ejercicio existente hacia el ejercicio actual.";
}

// Same shape as openingEntryRefusals: setup, snapshot, the refused call, then an unchanged
// snapshot.
void tst_YearEndProcedures::copyRefusals() {
    QFETCH(QString, setup);
    QFETCH(QString, call);
    QFETCH(QString, refusal);
    TestDatabase db;
    db.runSql(yearEndBooksSql() + setup);
    const QString before = snapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), call);
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    QCOMPARE(snapshot(db.path()), before);
}

// The other program runs editorHolds in its own transaction and does not commit it until the
// process has been refused.
void tst_YearEndProcedures::closeAndRenumberingRefuseWhileAnEntryIsOpenElsewhere_data() {
    QTest::addColumn<QString>("editorHolds"); // what the other program's editor wrote
    QTest::addColumn<QString>("process");
    const QString close = QStringLiteral("close");
    const QString renumber = QStringLiteral("renumber");
    const QString opened = QStringLiteral("update ASIENTOS set VALIDO = 0 where ID_ASIENTO = 3");
    const QString created = QStringLiteral("execute procedure NUEVO_ASIENTO 1");
    QTest::newRow("close, an entry opened") << opened << close;
    QTest::newRow("close, a new entry") << created << close;
    QTest::newRow("renumbering, an entry opened") << opened << renumber;
    QTest::newRow("renumbering, a new entry") << created << renumber;
}

// Entry 1 is set to number 9, so the numbers are out of place and the renumbering has to change
// them.
void tst_YearEndProcedures::closeAndRenumberingRefuseWhileAnEntryIsOpenElsewhere() {
    QFETCH(QString, editorHolds);
    QFETCH(QString, process);
    ConnectedDatabase books(yearEndBooksSql() +
                            "update ASIENTOS set NUMERO = 9 where ID_ASIENTO = 1;");
    // A second attachment to the same file, standing for the other program.
    db::Database editorProgram;
    editorProgram.setDatabaseName(books.file.path());
    editorProgram.open();
    db::Transaction editor(editorProgram, db::Transaction::Kind::ReadCommitted);
    editor.start();
    // The statement runs but stays uncommitted until editor.rollback() below, so its changes are
    // held for the whole refusal check.
    db::Statement(editor, editorHolds).execute();

    // As the dialogs run them: the entries reserved, which an entry open elsewhere refuses
    // when the run starts.
    db::Transaction run(books.database, db::Transaction::Kind::ReadCommittedLatest);
    run.setProtectedWriteTables(kReservedTables);
    // The timer shows the refusal came at once, not after waiting for the editor to finish.
    QElapsedTimer timer;
    timer.start();
    try {
        // start() is inside the try because, with the tables reserved, the conflict may already be
        // raised when the transaction starts.
        run.start();
        if (process == "close") {
            db::Statement(run, "execute procedure GENERAR_ASIENTO_RESULTADO 1, 7").execute();
            db::Statement(run, "execute procedure GENERAR_CIERRE_PATRIMONIO 1").execute();
            db::Statement(run, "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1")
                .execute();
        } else {
            db::Statement(run, "execute procedure RENUMERAR_ASIENTOS 1").execute();
        }
        // Reached only if every statement went through while the editor still held its change.
        QFAIL("the process went past an entry open in another program");
    } catch (const db::DatabaseError& e) {
        // Either a lock conflict or a deadlock counts as the refusal. Any other database error
        // fails the test.
        QVERIFY2(e.hasCode(db::codes::lockConflict) || e.hasCode(db::codes::deadlock),
                 qPrintable(e.message()));
    }
    QVERIFY2(timer.elapsed() < 5000, "the process waited for the other program");
    // After the error the transaction must not be left active, so the same object can start again
    // below.
    QVERIFY(!run.isActive());
    editor.rollback();

    // Once the editor is done, the same run goes through.
    run.start();
    if (process == "close") {
        db::Statement(run, "execute procedure GENERAR_ASIENTO_RESULTADO 1, 7").execute();
        db::Statement(run, "execute procedure GENERAR_CIERRE_PATRIMONIO 1").execute();
    } else {
        db::Statement(run, "execute procedure RENUMERAR_ASIENTOS 1").execute();
    }
    run.commit();
}

// Each row is a setup plus the script of one process that the other program runs before it is
// killed.
void tst_YearEndProcedures::killedProgramLeavesTheYearAsBefore_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("process");
    QTest::newRow("close") << QString() << kClose;
    // Entry 1 is moved to number 9 so the renumbering has entries to change.
    QTest::newRow("renumbering") << "update ASIENTOS set NUMERO = 9 where ID_ASIENTO = 1;"
                                 << kReservedEntries + "execute procedure RENUMERAR_ASIENTOS 1;";
    QTest::newRow("opening entry")
        << kClose + kCopyToYear2 << "execute procedure GENERAR_ASIENTO_APERTURA 2, 1;";
    QTest::newRow("copy of master data") << QString() << kCopyToYear2;
}

// Runs the script in an isql process attached to the loopback server and waits until the generator
// shows the script got through. It then kills the process and checks that the server restored the
// snapshot taken before.
void tst_YearEndProcedures::killedProgramLeavesTheYearAsBefore() {
    // The other program runs the process on the server, then signals through a generator
    // (which no rollback takes back) and waits for more input; it is killed there, before
    // it commits. The server rolls its work back.
    QFETCH(QString, setup);
    QFETCH(QString, process);
    ServerDatabase server(yearEndBooksSql() + setup);
    const QString before = snapshot(server.name());
    QProcess program;
    // Started with -q and fed on stdin, which stays open, so isql waits for more input instead of
    // ending.
    program.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), server.name()});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // The generator bump comes after the process script, so reading 1 means the whole process has
    // run in the uncommitted transaction.
    program.write(
        (process + "select gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1) from RDB$DATABASE;\n").toUtf8());
    // Polled from a separate connection, which sees the generator's new value even though the
    // other program has not committed.
    QTRY_VERIFY_WITH_TIMEOUT(
        isqlValue(server.name(), "select gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 0) from RDB$DATABASE;") ==
            "1",
        60000);
    // Still running means isql did not end, and so did not commit, before the kill.
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished());
    // The server drops the killed program's attachment and rolls its work back ...
    QTRY_COMPARE_WITH_TIMEOUT(isqlValue(server.name(),
                                        "select count(*) from MON$ATTACHMENTS where"
                                        " MON$ATTACHMENT_ID <> current_connection and"
                                        " MON$SYSTEM_FLAG = 0;"),
                              QStringLiteral("0"), 60000);
    QCOMPARE(snapshot(server.name()), before);
    // ... and holds nothing of it: the same process runs through at once.
    const IsqlResult again = server.run(process);
    QVERIFY2(again.succeeded(), qPrintable(again.output));
    // The process does change the database, so the equal snapshot above was not trivial.
    QVERIFY(snapshot(server.name()) != before);
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(tst_YearEndProcedures)
#include "tst_YearEndProcedures.moc"
