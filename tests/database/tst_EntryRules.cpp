// What the database keeps for every entry, whoever writes it: dates inside the year, lines
// on postable accounts of the year with one side only, and nothing of a closed year
// touched except by the year-end procedures.

#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/TestDatabase.h"
#include "support/YearEndChecks.h"

#include <QtTest>

namespace {

// The sample books (year 1, 2026, entry 1 with lines 1 and 2, template-free) plus year 2
// (2027) of the same company with one postable account (20) and a template (1) of year 1.
QString booksSql() {
    // Account 20 is the only account of year 2. It lets the line rules below try an account of
    // another year. The template line on account 3 uses Debe, and the generators match the
    // hand-written keys.
    return sampleBooksSql() + QStringLiteral(R"(
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (20, 2, null, 1, '110100', 'Caja 2027', 1, 1, 0, 0, 0);
insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO)
  values (1, 1, null, 'Cobranza');
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (1, 1, 3, null, 1);
set generator GEN_ASIENTOS_MODELO_ID to 1;
set generator GEN_MOVIMIENTOS_MODELO_ID to 1;
)");
}

// These are refusal texts. The tests check that the isql output contains them, so they must match
// the database's messages word for word.
const QString kDate = QStringLiteral("La fecha del asiento debe estar comprendida entre la fecha "
                                     "de inicio y la de fin del ejercicio.");
const QString kPostable = QStringLiteral(
    "La cuenta de un movimiento debe ser una cuenta imputable del ejercicio del asiento.");
const QString kTemplatePostable =
    QStringLiteral("La cuenta de un movimiento del asiento modelo debe ser una cuenta imputable "
                   "del ejercicio del modelo.");
const QString kBothSides =
    QStringLiteral("Un movimiento no puede tener importe en el Debe y en el Haber a la vez.");
const QString kUsedAccountMoved =
    QStringLiteral("Una cuenta usada en movimientos de asientos o de asientos modelo no puede "
                   "pasar a otro ejercicio.");

// Always a header of year 1, VALIDO 1, concept 'Otro', no type and no special marker. For example,
// headerSql(5, 2, "2026-01-01") is entry 5, numbered 2, dated on the first day of 2026.
QString headerSql(int key, int number, const QString& date) {
    return QStringLiteral(
               "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO,"
               " FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (%1, 1, null, 1, %2, '%3', 'Otro', "
               "null);")
        .arg(key)
        .arg(number)
        .arg(date);
}

// Always a line of entry 1 with no legend. The amounts are pasted into the SQL as written, so
// "null" stores an SQL null and "10.50" a number.
QString lineSql(int key, int account, const QString& debe, const QString& haber) {
    return QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, "
                          "REF_CUENTA, LEYENDA, DEBE,"
                          " HABER) values (%1, 1, %2, null, %3, %4);")
        .arg(key)
        .arg(account)
        .arg(debe, haber);
}

// Everything the books hold of entries, to show a refused write changed nothing.
QString entriesSnapshot(const QString& database) {
    // The left join keeps headers without lines, shown with line key 0 and amounts -1. Ordering by
    // header key and then line key makes the same content always yield the same string, so one
    // QCOMPARE can show that nothing changed.
    QStringList rows;
    for (const QStringList& row :
         isqlQuery(database,
                   "select a.ID_ASIENTO, a.NUMERO, a.FECHA, coalesce(a.CONCEPTO, '-'), a.VALIDO,"
                   " coalesce(m.ID_MOVIMIENTO, 0), coalesce(m.REF_CUENTA, 0), coalesce(m.DEBE, -1),"
                   " coalesce(m.HABER, -1) from ASIENTOS a left join MOVIMIENTOS_ASIENTO m"
                   " on m.REF_ASIENTO = a.ID_ASIENTO order by 1, 6;"))
        rows << row.join(u',');
    return rows.join(u' ');
}

} // namespace

// Each case loads booksSql into a fresh TestDatabase. The closed-year cases add kReservedEntries
// and set CERRADO on year 1 before trying their statement.
class tst_EntryRules : public QObject {
    Q_OBJECT

private slots:
    void entryDateInsideItsYear_data();
    void entryDateInsideItsYear();
    void lineAccountIsAPostableAccountOfTheYear_data();
    void lineAccountIsAPostableAccountOfTheYear();
    void lineHoldsOneSideOnly_data();
    void lineHoldsOneSideOnly();
    void closedYearIsUntouchable_data();
    void closedYearIsUntouchable();
    void reopenedYearCanBeChangedAgain();
    void closedYearCanBeDeletedWhole();
    void yearEndProceduresTakeNoExemption_data();
    void yearEndProceduresTakeNoExemption();
};

// Year 1 runs from 2026-01-01 to 2026-12-31, and both ends count as inside. The move to year 2 is
// refused with its own message even though its date fits 2027. Shrinking the year is refused only
// when an existing entry would fall outside it; the last row keeps every entry of year 1 inside
// and is accepted.
void tst_EntryRules::entryDateInsideItsYear_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("first day") << headerSql(5, 2, "2026-01-01") << QString();
    QTest::newRow("last day") << headerSql(5, 2, "2026-12-31") << QString();
    QTest::newRow("the day before") << headerSql(5, 2, "2025-12-31") << kDate;
    QTest::newRow("the day after") << headerSql(5, 2, "2027-01-01") << kDate;
    QTest::newRow("changed to a day outside")
        << "update ASIENTOS set FECHA = '2027-03-01' where ID_ASIENTO = 1;" << kDate;
    QTest::newRow("moved to another year")
        << "update ASIENTOS set REF_EJERCICIO = 2, FECHA = '2027-03-01'"
           " where ID_ASIENTO = 1;"
        << QStringLiteral("Un asiento no puede pasar a otro ejercicio.");
    QTest::newRow("year shortened past an entry")
        << "update EJERCICIOS set FECHA_INICIO = '2026-02-01' where ID_EJERCICIO = 1;"
        << QStringLiteral(
               "Las nuevas fechas del ejercicio dejarían afuera asientos ya cargados en él.");
    QTest::newRow("year shortened short of its entries")
        << "update EJERCICIOS set FECHA_INICIO = '2026-01-02', FECHA_FIN = '2026-06-30' where "
           "ID_EJERCICIO = 1;"
        << QString();
}

void tst_EntryRules::entryDateInsideItsYear() {
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const QString before = entriesSnapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), statement);
    // Accepted rows stop here after checking only that the statement went through.
    if (refusal.isEmpty()) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        return;
    }
    QVERIFY2(!result.succeeded(), "the database accepted an entry dated outside its year");
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    QCOMPARE(entriesSnapshot(db.path()), before);
    // The snapshot does not cover EJERCICIOS, so this check shows that a refused change to the
    // year's dates was undone as well.
    QCOMPARE(isqlValue(db.path(), "select FECHA_INICIO from EJERCICIOS where ID_EJERCICIO = 1;"),
             "2026-01-01");
}

// Account 4 is postable and unused. Accounts 1 and 2 are summarising, and 20 belongs to year 2.
// Account 5 (Capital) carries a sample entry line, and account 3 (Caja) carries an entry line and
// the template line. A new line that is not postable, or that belongs to another year, is refused
// with the same message.
void tst_EntryRules::lineAccountIsAPostableAccountOfTheYear_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("postable account of the year") << lineSql(5, 4, "10", "null") << QString();
    QTest::newRow("summarising account") << lineSql(5, 2, "10", "null") << kPostable;
    QTest::newRow("account of another year") << lineSql(5, 20, "10", "null") << kPostable;
    QTest::newRow("line moved to a summarising account")
        << "update MOVIMIENTOS_ASIENTO set REF_CUENTA = 1 where ID_MOVIMIENTO = 1;" << kPostable;
    QTest::newRow("used account made summarising")
        << "update CUENTAS set IMPUTABLE = 0 where ID_CUENTA = 5;"
        << QStringLiteral("Una cuenta usada en movimientos de asientos o "
                          "de asientos modelo no puede dejar de ser "
                          "imputable.");
    QTest::newRow("unused account made summarising")
        << "update CUENTAS set IMPUTABLE = 0 where ID_CUENTA = 4;" << QString();
    QTest::newRow("template line on a summarising account")
        << "insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, "
           "LEYENDA,"
           " COLUMNA) values (2, 1, 2, null, 2);"
        << kTemplatePostable;
    QTest::newRow("template line on an account of another year")
        << "update MOVIMIENTOS_MODELO set REF_CUENTA = 20 where ID_MOVIMIENTO_MODELO = 1;"
        << kTemplatePostable;
    // A line keeps its account and its entry in one year, whichever of them moves.
    QTest::newRow("account with entry lines moved to another year")
        << "update CUENTAS set REF_EJERCICIO = 2 where ID_CUENTA = 5;" << kUsedAccountMoved;
    QTest::newRow("account with template lines moved to another year")
        << "update CUENTAS set REF_EJERCICIO = 2, REF_PADRE = null where ID_CUENTA = 3;"
        << kUsedAccountMoved;
    QTest::newRow("unused account moved to another year")
        << "update CUENTAS set REF_EJERCICIO = 2, REF_PADRE = null where ID_CUENTA = 4;"
        << QString();
    // One statement: the new entry of year 2 goes with the refused move.
    QTest::newRow("line moved to an entry of another year")
        << "set term ^ ;\nexecute block as begin\n"
           "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO,"
           " FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (6, 2, null, 1, 1, '2027-02-01', 'Otro',"
           " null);\n"
           "update MOVIMIENTOS_ASIENTO set REF_ASIENTO = 6 where ID_MOVIMIENTO = 1;\n"
           "end^\nset term ; ^"
        << kPostable;
}

void tst_EntryRules::lineAccountIsAPostableAccountOfTheYear() {
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const QString before = entriesSnapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), statement);
    if (refusal.isEmpty()) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        return;
    }
    QVERIFY2(!result.succeeded(), "the database accepted a line on an account it cannot take");
    QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
    QCOMPARE(entriesSnapshot(db.path()), before);
    // After any refusal, no entry line may sit on an account of a year other than its entry's.
    QCOMPARE(isqlValue(db.path(), "select count(*) from MOVIMIENTOS_ASIENTO m"
                                  " join ASIENTOS a on a.ID_ASIENTO = m.REF_ASIENTO"
                                  " join CUENTAS c on c.ID_CUENTA = m.REF_CUENTA"
                                  " where c.REF_EJERCICIO <> a.REF_EJERCICIO;"),
             "0");
    // The snapshot does not cover templates, so this shows that the one template line is still on
    // a postable account of year 1.
    QCOMPARE(
        isqlValue(db.path(),
                  "select count(*) from MOVIMIENTOS_MODELO m join CUENTAS c"
                  " on c.ID_CUENTA = m.REF_CUENTA where c.IMPUTABLE = 1 and c.REF_EJERCICIO = 1;"),
        "1");
}

// A zero counts as an amount: 0 on one side is accepted alone, but refused next to a credit. A
// line with neither side is accepted. The swap is accepted because each line still ends with one
// side only.
void tst_EntryRules::lineHoldsOneSideOnly_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("debit only") << lineSql(5, 4, "10.50", "null") << true;
    QTest::newRow("credit only") << lineSql(5, 4, "null", "10.50") << true;
    QTest::newRow("zero on one side, as from a template") << lineSql(5, 4, "0", "null") << true;
    QTest::newRow("neither") << lineSql(5, 4, "null", "null") << true;
    QTest::newRow("both") << lineSql(5, 4, "10.50", "10.50") << false;
    QTest::newRow("both, one of them zero") << lineSql(5, 4, "0", "10.50") << false;
    QTest::newRow("a debit line given a credit")
        << "update MOVIMIENTOS_ASIENTO set HABER = 1000 where ID_MOVIMIENTO = 1;" << false;
    QTest::newRow("sides swapped")
        << "update MOVIMIENTOS_ASIENTO set DEBE = HABER, HABER = DEBE;" << true;
}

void tst_EntryRules::lineHoldsOneSideOnly() {
    QFETCH(QString, statement);
    QFETCH(bool, accepted);
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const IsqlResult result = isqlRun(db.path(), statement);
    QVERIFY2(result.succeeded() == accepted, qPrintable(result.output));
    if (!accepted)
        QVERIFY2(result.output.contains(kBothSides), qPrintable(result.output));
    // This holds over every line in the table, whether the statement was accepted or refused.
    QCOMPARE(isqlValue(
                 db.path(),
                 "select count(*) from MOVIMIENTOS_ASIENTO where DEBE is not null and HABER is not "
                 "null;"),
             "0");
}

// Every row targets year 1 once it is closed. The rows cover direct writes to headers and lines,
// the procedures that create entries, and a client block that sets context variables named CIERRE
// and GENERAR_CIERRE_PATRIMONIO. That block must be refused all the same.
void tst_EntryRules::closedYearIsUntouchable_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("new header") << headerSql(5, 2, "2026-05-01");
    QTest::newRow("header changed")
        << "update ASIENTOS set CONCEPTO = 'Cambiado' where ID_ASIENTO = 1;";
    QTest::newRow("header opened in the editor")
        << "update ASIENTOS set VALIDO = 0 where ID_ASIENTO = 1;";
    QTest::newRow("header deleted") << "delete from ASIENTOS where ID_ASIENTO = 1;";
    QTest::newRow("new line") << lineSql(5, 4, "10", "null");
    QTest::newRow("line changed")
        << "update MOVIMIENTOS_ASIENTO set DEBE = 900 where ID_MOVIMIENTO = 1;";
    QTest::newRow("line deleted") << "delete from MOVIMIENTOS_ASIENTO where ID_MOVIMIENTO = 2;";
    QTest::newRow("new entry through the procedure") << "execute procedure NUEVO_ASIENTO 1;";
    QTest::newRow("new entry from a template") << "execute procedure CREAR_ASIENTO_DE_MODELO 1;";
    QTest::newRow("a block of the client's own, with context variables set")
        << "set term ^ ;\n"
           "execute block as begin\n"
           "  rdb$set_context('USER_TRANSACTION', 'CIERRE', '1');\n"
           "  rdb$set_context('USER_SESSION', 'GENERAR_CIERRE_PATRIMONIO', '1');\n"
           "  update ASIENTOS set CONCEPTO = 'Cambiado' where ID_ASIENTO = 1;\n"
           "end^\n"
           "set term ; ^";
}

void tst_EntryRules::closedYearIsUntouchable() {
    QFETCH(QString, statement);
    TestDatabase db;
    // kReservedEntries comes before closing the year, in the same script that loads the books.
    QVERIFY(isqlRun(db.path(), booksSql() + kReservedEntries +
                                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;")
                .succeeded());
    const QString before = entriesSnapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), statement);
    QVERIFY2(!result.succeeded(), "the database changed an entry of a closed year");
    // kClosed is the closed-year refusal text that is shared with the year-end checks.
    QVERIFY2(result.output.contains(kClosed), qPrintable(result.output));
    QCOMPARE(entriesSnapshot(db.path()), before);
    // Templates are no entries: they change in a closed year.
    const IsqlResult templates =
        isqlRun(db.path(), "update ASIENTOS_MODELO set CONCEPTO = 'Cobranza mensual';\n"
                           "execute procedure NUEVO_MODELO 1;\n"
                           "execute procedure CREAR_MODELO_DE_ASIENTO 1;\n");
    QVERIFY2(templates.succeeded(), qPrintable(templates.output));
}

void tst_EntryRules::reopenedYearCanBeChangedAgain() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql() + kReservedEntries +
                                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;")
                .succeeded());
    // Reopening the year in the same script lets both a header change and a line deletion through.
    const IsqlResult result =
        isqlRun(db.path(), "update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = 1;\n"
                           "update ASIENTOS set CONCEPTO = 'Cambiado' where ID_ASIENTO = 1;\n"
                           "delete from MOVIMIENTOS_ASIENTO where ID_MOVIMIENTO = 2;\n");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    QCOMPARE(isqlValue(db.path(), "select CONCEPTO from ASIENTOS where ID_ASIENTO = 1;"),
             "Cambiado");
}

void tst_EntryRules::closedYearCanBeDeletedWhole() {
    // Deleting a fiscal year takes everything it holds, closed or not.
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql() + kReservedEntries +
                                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;")
                .succeeded());
    const IsqlResult result = isqlRun(db.path(), "delete from EJERCICIOS where ID_EJERCICIO = 1;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // Only year 1 holds entries in these books, so both tables end up empty when its entries and
    // lines are deleted along with the year.
    QCOMPARE(isqlValue(db.path(), "select count(*) from ASIENTOS;"), "0");
    QCOMPARE(isqlValue(db.path(), "select count(*) from MOVIMIENTOS_ASIENTO;"), "0");
}

// Each row runs one year-end procedure in a state where year 1 is already closed. Every one of
// them must be refused with kClosed and leave the entries unchanged.
void tst_EntryRules::yearEndProceduresTakeNoExemption_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("result entry") << kReservedEntries +
                                         "execute procedure GENERAR_ASIENTO_RESULTADO 1, 5;";
    QTest::newRow("closing entry")
        << kReservedEntries + "execute procedure GENERAR_CIERRE_PATRIMONIO 1;";
    QTest::newRow("renumbering") << kReservedEntries + "execute procedure RENUMERAR_ASIENTOS 1;";
    QTest::newRow("opening entry") << "execute procedure GENERAR_ASIENTO_APERTURA 1, 2;";
}

void tst_EntryRules::yearEndProceduresTakeNoExemption() {
    // The close writes its entries while the year is open and marks it in the same
    // transaction; nothing writes into a year that is closed already. Year 2 holds a closing
    // entry, so that the opening entry would have one to invert; entry 1 is out of place.
    QFETCH(QString, statement);
    TestDatabase db;
    // Year 2's closing entry is generated while year 1 is still open. Only then is year 1 closed,
    // so the setup itself must go through.
    QVERIFY(isqlRun(db.path(), booksSql() +
                                   "update ASIENTOS set NUMERO = 7 where ID_ASIENTO = 1;\n" +
                                   kReservedEntries +
                                   "execute procedure GENERAR_CIERRE_PATRIMONIO 2;\n"
                                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;")
                .succeeded());
    const QString before = entriesSnapshot(db.path());
    const IsqlResult result = isqlRun(db.path(), statement);
    QVERIFY2(!result.succeeded(), "a year-end procedure changed a closed year");
    QVERIFY2(result.output.contains(kClosed), qPrintable(result.output));
    QCOMPARE(entriesSnapshot(db.path()), before);
}

QTEST_GUILESS_MAIN(tst_EntryRules)
#include "tst_EntryRules.moc"
