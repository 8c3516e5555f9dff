// The procedures that create entries and templates: what they store, how entries are
// numbered, and two programs numbering at the same moment.

#include "support/Isql.h"
#include "support/SampleData.h"
#include "support/ServerDatabase.h"
#include "support/TestDatabase.h"
#include "support/YearEndChecks.h"

#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Builds one insert for EJERCICIOS, ended by a newline so it can be appended to other scripts. The
// year belongs to company 1, is open (CERRADO 0) and is described as "Ejercicio <key>". The dates
// go in quoted, so they must be ISO strings. For example, yearSql(7, "2027-01-01", "2027-12-31")
// adds year 7 for 2027. The two-argument arg() fills %2 and %3 in one pass, so a '%' inside a date
// would not be taken as a placeholder.
QString yearSql(int key, const QString& start, const QString& end) {
    return QStringLiteral("insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, "
                          "FECHA_INICIO, FECHA_FIN,"
                          " CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, "
                          "VERIFICA_DIGITOS_CUENTAS)"
                          " values (%1, 1, 'Ejercicio %1', '%2', '%3', 0, 1, 6, 1);\n")
        .arg(key)
        .arg(start, end);
}

// The sample books plus a template (1) of three lines: Caja on "Debe", Capital on "Haber",
// Banco on "Debe"; type 1, concept "Cobranza". Account 5 (Capital) is usually a credit.
QString booksSql() {
    // The generators are set to the highest hand-written keys, 3 and 1. Procedure-made templates
    // and template lines therefore take keys 2 and 4 onward without colliding, which is why
    // NUEVO_MODELO returns 2 below.
    return sampleBooksSql() + QStringLiteral(R"(
insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO) values (1, 1, 1, 'Cobranza');
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (1, 1, 3, 'Cobro en caja', 1);
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (2, 1, 5, null, 2);
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (3, 1, 4, 'Depósito', 1);
set generator GEN_MOVIMIENTOS_MODELO_ID to 3;
set generator GEN_ASIENTOS_MODELO_ID to 1;
)");
}

// The lines of an entry as "account,legend,debe,haber" in line order.
QStringList entryLines(const QString& database, const QString& entry) {
    // Each row becomes "account,legend,debe,haber". A null legend shows as '-' and a null amount
    // as -1, so a null side can be told apart from a zero one. For example, a credit line with no
    // legend and 0 in HABER reads "5,-,-1.00,0.00". Ordering by ID_MOVIMIENTO gives the order in
    // which the lines were inserted.
    QStringList result;
    for (const QStringList& row : isqlQuery(database, "select REF_CUENTA, coalesce(LEYENDA, '-'), "
                                                      "coalesce(DEBE, -1), coalesce(HABER, -1) from"
                                                      " MOVIMIENTOS_ASIENTO where REF_ASIENTO = " +
                                                          entry + " order by ID_MOVIMIENTO;"))
        result << row.join(u',');
    return result;
}

// The lines of a template as "account,legend,side" in line order.
QStringList templateLines(const QString& database, const QString& model) {
    // Same shape as entryLines, but the third field is COLUMNA, the side: 1 for Debe, 2 for Haber.
    // Comparing these strings is how the template round trip below checks that the sides survive.
    QStringList result;
    for (const QStringList& row : isqlQuery(
             database, "select REF_CUENTA, coalesce(LEYENDA, '-'), COLUMNA from MOVIMIENTOS_MODELO"
                       " where REF_ASIENTO_MODELO = " +
                           model + " order by ID_MOVIMIENTO_MODELO;"))
        result << row.join(u',');
    return result;
}

// Creates entries on its own connection, one transaction each, as a program does.
struct Bookkeeper {
    // Holds the message of the exception that ended run(), if any. The main thread checks that it
    // is empty after join().
    QStringList errors;
    // Longest single iteration in milliseconds. Each clock covers start, the procedure call and
    // the commit or rollback, so any wait for a lock held by the other thread shows up here.
    qint64 slowest = 0;

    // Opens its own connection on the calling thread and reuses one Transaction object, restarting
    // it for every entry. It spins on go until the main thread releases both bookkeepers, so their
    // loops overlap instead of running one after the other.
    void run(const ServerDatabase& server, int entries, std::atomic<bool>& go) {
        try {
            // Connecting happens before the wait on go, so both threads are ready when go becomes
            // true, and connection time never enters the per-entry timing.
            auto database = server.connect();
            db::Transaction transaction(*database);
            while (!go.load())
                std::this_thread::yield();
            // With 40 entries, i % 7 == 3 holds for i = 3, 10, 17, 24, 31 and 38. That gives six
            // rollbacks and 34 commits per bookkeeper.
            for (int i = 0; i < entries; ++i) {
                QElapsedTimer clock;
                clock.start();
                transaction.start();
                db::StoredProc create(transaction, QStringLiteral("NUEVO_ASIENTO"));
                create.setInput(0, 1);
                // NUEVO_ASIENTO is called for year 1, the year of the books that ServerDatabase
                // was built with.
                create.execute();
                // Now and then an entry is cancelled, giving back or leaving its number.
                if (i % 7 == 3)
                    transaction.rollback();
                else
                    transaction.commit();
                slowest = std::max(slowest, clock.elapsed());
            }
        } catch (const std::exception& e) {
            // The exception is recorded instead of rethrown. An exception escaping a std::thread
            // function would call std::terminate, and recording it lets the main thread report the
            // message through QVERIFY2.
            errors << QString::fromUtf8(e.what());
        }
    }
};

} // namespace

// Most cases build a fresh TestDatabase, load it through isql scripts and read results back as
// strings. twoProgramsNumberAtOnce instead uses a ServerDatabase, so that several connections can
// work at the same time.
class tst_EntryProcedures : public QObject {
    Q_OBJECT

private slots:
    void newEntryIsDatedInsideItsYear_data();
    void newEntryIsDatedInsideItsYear();
    void newEntryTakesTheNextNumberOfItsYear();
    void numbersFollowRenumbering();
    void yearCarriesItsNumberSequence();
    void nextNumberIsReadFromTheDescendingIndex();
    void newEntryOfAMissingYearIsRefused();
    void entryFromTemplate();
    void entryFromTemplateOfAnotherYear();
    void entryFromAMissingTemplateIsRefused();
    void newTemplateHoldsAnEmptyConcept();
    void templateFromEntry();
    void templateToEntryToTemplateKeepsTheSides();
    void twoProgramsNumberAtOnce();
};

// The expected date is today when today lies inside the year, the last day for a year wholly past,
// and the first day for a year wholly ahead. The first row is built from the current date, with
// the year running from ten days before to ten days after, so it stays inside whenever the test
// runs.
void tst_EntryProcedures::newEntryIsDatedInsideItsYear_data() {
    const QDate today = QDate::currentDate();
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("date");
    QTest::newRow("today inside the year")
        << today.addDays(-10).toString(Qt::ISODate) << today.addDays(10).toString(Qt::ISODate)
        << today.toString(Qt::ISODate);
    QTest::newRow("a past year") << "2001-01-01"
                                 << "2001-12-31"
                                 << "2001-12-31";
    QTest::newRow("a future year") << "2991-07-01"
                                   << "2992-06-30"
                                   << "2991-07-01";
}

// The new entry is expected to belong to year 7 and carry number 1, as the first of its year. It
// is expected to have VALIDO 0, with concept, type and special marker all null (shown as '-' and
// 0), and no lines at all.
void tst_EntryProcedures::newEntryIsDatedInsideItsYear() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, date);
    TestDatabase db;
    // Year 7 is created in the same script as the books, so it has no entries and no accounts of
    // its own.
    QVERIFY(isqlRun(db.path(), booksSql() + yearSql(7, start, end)).succeeded());
    const QString entry = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 7;\ncommit;");
    QCOMPARE(isqlQuery(db.path(),
                       "select REF_EJERCICIO, FECHA, NUMERO, VALIDO, coalesce(CONCEPTO, '-'),"
                       " coalesce(REF_TIPO_ASIENTO, 0), coalesce(ASIENTO_ESPECIAL, 0) from ASIENTOS"
                       " where ID_ASIENTO = " +
                           entry + ';'),
             (QList<QStringList>{{"7", date, "1", "0", "-", "0", "0"}}));
    QCOMPARE(isqlValue(db.path(), "select count(*) from MOVIMIENTOS_ASIENTO where REF_ASIENTO = " +
                                      entry + ';'),
             "0");
}

// Entry 1 of year 1 is set to 41, so the next number of year 1 must be 42.
void tst_EntryProcedures::newEntryTakesTheNextNumberOfItsYear() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql() + yearSql(7, "2027-01-01", "2027-12-31") +
                                   "update ASIENTOS set NUMERO = 41 where ID_ASIENTO = 1;")
                .succeeded());
    const QString numberOf = "select NUMERO from ASIENTOS where ID_ASIENTO = ";
    // Keys come from GEN_ASIENTOS_ID; numbers go on from the year's highest.
    const QString first = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 1;\ncommit;");
    QCOMPARE(first, "2");
    QCOMPARE(isqlValue(db.path(), numberOf + first + ';'), "42");
    // Another year counts on its own.
    const QString other = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 7;\ncommit;");
    QCOMPARE(isqlValue(db.path(), numberOf + other + ';'), "1");
    // A cancelled new entry leaves its number as a gap (numbers come from outside the
    // transaction, so that no two transactions ever try one) ...
    const QString cancelled = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 1;\nrollback;");
    QCOMPARE(
        isqlValue(db.path(), "select count(*) from ASIENTOS where ID_ASIENTO = " + cancelled + ';'),
        "0");
    const QString next = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 1;\ncommit;");
    QVERIFY(next.toInt() > cancelled.toInt()); // a key is never given back
    // Trace: first took 42, the rolled-back call used 43, so the next committed entry gets 44 and
    // 43 stays as a gap.
    QCOMPARE(isqlValue(db.path(), numberOf + next + ';'), "44");
    // ... and a number is given once in a year, whoever writes it.
    const IsqlResult twice =
        isqlRun(db.path(), "update ASIENTOS set NUMERO = 42 where ID_ASIENTO = " + next + ';');
    QVERIFY(!twice.succeeded());
    QVERIFY2(twice.output.contains("UQ_ASIENTOS_NUMERO"), qPrintable(twice.output));
}

void tst_EntryProcedures::numbersFollowRenumbering() {
    // Renumbering closes the gaps and the next entry follows the renumbered year; a
    // renumbering rolled back leaves the numbers, and the next entry goes past the highest.
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql() + "update ASIENTOS set NUMERO = 41 where ID_ASIENTO = 1;")
                .succeeded());
    const QString numberOf = "select NUMERO from ASIENTOS where ID_ASIENTO = ";
    // Counted before renumbering. Once the gaps are closed, the highest number of year 1 must
    // equal this count, and the next entry must get count + 1.
    const QString count =
        isqlValue(db.path(), "select count(*) from ASIENTOS where REF_EJERCICIO = 1;");
    QVERIFY(
        isqlRun(db.path(), kReservedEntries + "execute procedure RENUMERAR_ASIENTOS 1;\ncommit;")
            .succeeded());
    QCOMPARE(isqlValue(db.path(), "select max(NUMERO) from ASIENTOS where REF_EJERCICIO = 1;"),
             count);
    const QString renumbered = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 1;\ncommit;");
    QCOMPARE(isqlValue(db.path(), numberOf + renumbered + ';'), QString::number(count.toInt() + 1));

    // Entry renumbered is moved up to 90 before a renumbering that is then rolled back. The check
    // that follows shows that 90 survives.
    QVERIFY(isqlRun(db.path(), "update ASIENTOS set NUMERO = 90 where ID_ASIENTO = " + renumbered +
                                   ";\n" + kReservedEntries +
                                   "execute procedure RENUMERAR_ASIENTOS 1;\nrollback;")
                .succeeded());
    QCOMPARE(isqlValue(db.path(), numberOf + renumbered + ';'), "90");
    // The next entry gets 91, one past the highest number left in the year, not a number carried
    // over from the rolled-back renumbering.
    const QString past = isqlValue(db.path(), "execute procedure NUEVO_ASIENTO 1;\ncommit;");
    QCOMPARE(isqlValue(db.path(), numberOf + past + ';'), "91");
}

void tst_EntryProcedures::yearCarriesItsNumberSequence() {
    // Made with the year, undone with it, and dropped with it.
    TestDatabase db;
    // Counts the generators whose names start with GEN_NUMERO_ASIENTO_. The test expects exactly
    // one per year.
    const QString sequences = "select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME"
                              " starting with 'GEN_NUMERO_ASIENTO_';";
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const int years = isqlValue(db.path(), "select count(*) from EJERCICIOS;").toInt();
    QCOMPARE(isqlValue(db.path(), sequences).toInt(), years);
    QVERIFY(isqlRun(db.path(), yearSql(7, "2027-01-01", "2027-12-31")).succeeded());
    QCOMPARE(isqlValue(db.path(), sequences).toInt(), years + 1);
    // Year 8 is inserted and rolled back in one script, and the count stays at years + 1, so
    // creating the generator is undone along with the year.
    QVERIFY(isqlRun(db.path(), yearSql(8, "2028-01-01", "2028-12-31") + "rollback;").succeeded());
    QCOMPARE(isqlValue(db.path(), sequences).toInt(), years + 1);
    QVERIFY(isqlRun(db.path(), "delete from EJERCICIOS where ID_EJERCICIO = 7;").succeeded());
    QCOMPARE(isqlValue(db.path(), sequences).toInt(), years);
    // The generator belongs to the year's key, and changing that key is refused with its own
    // message.
    const IsqlResult moved =
        isqlRun(db.path(), "update EJERCICIOS set ID_EJERCICIO = 9 where ID_EJERCICIO = 1;");
    QVERIFY(!moved.succeeded());
    QVERIFY2(
        moved.output.contains(QStringLiteral("El identificador de un ejercicio no puede cambiar.")),
        qPrintable(moved.output));
}

void tst_EntryProcedures::nextNumberIsReadFromTheDescendingIndex() {
    TestDatabase db;
    // With planonly on, isql prints the plan without running the query. The order by names the
    // year as well as the number, and the expected plan walks UQ_ASIENTOS_NUMERO in that order, so
    // the highest number comes first without a sort.
    const QString plan =
        isqlRun(db.path(), "set planonly on;\n"
                           "select first 1 NUMERO from ASIENTOS where REF_EJERCICIO = 1"
                           " order by REF_EJERCICIO desc, NUMERO desc;")
            .output;
    QVERIFY2(plan.contains("PLAN (ASIENTOS ORDER UQ_ASIENTOS_NUMERO"), qPrintable(plan));
    // In Firebird's system table RDB$INDICES, an RDB$INDEX_TYPE of 1 marks a descending index.
    QVERIFY2(isqlValue(db.path(), "select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME = "
                                  "'UQ_ASIENTOS_NUMERO';") == "1",
             "the index of entry numbers is not descending");
}

// The database here holds no years at all, so year 99 cannot exist. The failed call must leave
// ASIENTOS empty.
void tst_EntryProcedures::newEntryOfAMissingYearIsRefused() {
    TestDatabase db;
    const IsqlResult result = isqlRun(db.path(), "execute procedure NUEVO_ASIENTO 99;");
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(QStringLiteral("El ejercicio indicado no existe.")),
             qPrintable(result.output));
    QCOMPARE(isqlValue(db.path(), "select count(*) from ASIENTOS;"), "0");
}

// Template 1 belongs to year 1 (2026), so the entry takes year 1 and number 2, the next after the
// sample entry. The iif collapses any date inside 2026 to one label, because the exact date
// depends on the day the test runs.
void tst_EntryProcedures::entryFromTemplate() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const QString entry =
        isqlValue(db.path(), "execute procedure CREAR_ASIENTO_DE_MODELO 1;\ncommit;");
    QCOMPARE(isqlQuery(db.path(),
                       "select REF_EJERCICIO, NUMERO, VALIDO, CONCEPTO, REF_TIPO_ASIENTO,"
                       " iif(FECHA between '2026-01-01' and '2026-12-31', 'en el ejercicio', FECHA)"
                       " from ASIENTOS where ID_ASIENTO = " +
                           entry + ';'),
             (QList<QStringList>{{"1", "2", "0", "Cobranza", "1", "en el ejercicio"}}));
    // "Debe" (1) puts the 0 in DEBE, "Haber" (2) in HABER; the other side stays null.
    QCOMPARE(
        entryLines(db.path(), entry),
        (QStringList{"3,Cobro en caja,0.00,-1.00", "5,-,-1.00,0.00", "4,Depósito,0.00,-1.00"}));
    // The line keys are the generator's, so the editor's own draws never meet them.
    QCOMPARE(
        isqlValue(db.path(),
                  "select min(ID_MOVIMIENTO) || '-' || max(ID_MOVIMIENTO) from MOVIMIENTOS_ASIENTO"
                  " where REF_ASIENTO = " +
                      entry + ';'),
        "3-5");
    // The generator ends at 5. Its next value is 6, so a later draw cannot reuse keys 3 to 5.
    QCOMPARE(
        isqlValue(db.path(), "select gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 0) from RDB$DATABASE;"),
        "5");
}

// Year 7 gets its own postable account 70, because a template line must use an account of the
// template's year. Template 7 has an empty concept, a null type and a single line on Haber.
void tst_EntryProcedures::entryFromTemplateOfAnotherYear() {
    // The entry belongs to the template's year, and a template still without its concept
    // gives an entry without concept.
    TestDatabase db;
    QVERIFY(
        isqlRun(
            db.path(),
            booksSql() + yearSql(7, "2001-01-01", "2001-12-31") +
                "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO,"
                " DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION)"
                " values (70, 7, null, 1, '110100', 'Caja 2001', 1, 1, 0, 0);\n"
                "insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO,"
                " CONCEPTO) values (7, 7, null, '');\n"
                "insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO,"
                " REF_CUENTA, LEYENDA, COLUMNA) values (7, 7, 70, null, 2);\n")
            .succeeded());
    // Expected: year 7, number 1, dated 2001-12-31 (the last day of a year that is already past),
    // no concept and no type. The empty concept of the template arrives as null. The one line
    // keeps its null legend and puts 0 in HABER.
    const QString entry =
        isqlValue(db.path(), "execute procedure CREAR_ASIENTO_DE_MODELO 7;\ncommit;");
    QCOMPARE(
        isqlQuery(db.path(), "select REF_EJERCICIO, NUMERO, FECHA, coalesce(CONCEPTO, '-'),"
                             " coalesce(REF_TIPO_ASIENTO, 0) from ASIENTOS where ID_ASIENTO = " +
                                 entry + ';'),
        (QList<QStringList>{{"7", "1", "2001-12-31", "-", "0"}}));
    QCOMPARE(entryLines(db.path(), entry), (QStringList{"70,-,-1.00,0.00"}));
}

void tst_EntryProcedures::entryFromAMissingTemplateIsRefused() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    // Template 99 does not exist. The count of 1 afterwards is the sample entry alone, so the
    // failed call leaves no header behind.
    const IsqlResult result = isqlRun(db.path(), "execute procedure CREAR_ASIENTO_DE_MODELO 99;");
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(QStringLiteral("El asiento modelo indicado no existe.")),
             qPrintable(result.output));
    QCOMPARE(isqlValue(db.path(), "select count(*) from ASIENTOS;"), "1");
}

void tst_EntryProcedures::newTemplateHoldsAnEmptyConcept() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const QString model = isqlValue(db.path(), "execute procedure NUEVO_MODELO 1;\ncommit;");
    // Its key is the template generator's next value.
    QCOMPARE(model, "2");
    // The row is found only if CONCEPTO equals ''. A null concept would fail that filter and would
    // also make the bracketed concatenation null, so a match proves an empty string stored with
    // length 0.
    QCOMPARE(
        isqlQuery(db.path(),
                  "select REF_EJERCICIO, coalesce(REF_TIPO_ASIENTO, 0), '[' || CONCEPTO || ']',"
                  " char_length(CONCEPTO) from ASIENTOS_MODELO where ID_ASIENTO_MODELO = " +
                      model + " and REF_EJERCICIO = 1 and CONCEPTO = '';"),
        (QList<QStringList>{{"1", "0", "[]", "0"}}));
}

void tst_EntryProcedures::templateFromEntry() {
    TestDatabase db;
    // An entry without concept whose lines are a debit, a credit, and two without amount:
    // one on a usually-debit account (Caja), one on a usually-credit account (Capital).
    QVERIFY(isqlRun(db.path(), sampleBooksSql() + R"(
update ASIENTOS set CONCEPTO = null where ID_ASIENTO = 1;
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (3, 1, 3, 'Sin importe', null, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (4, 1, 5, null, null, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (5, 1, 4, 'Crédito en cero', null, 0);
)")
                .succeeded());
    // The entry's lines are the sample's "Ingreso a caja" debit on 3 and "Aporte de capital"
    // credit on 5, then the three added below. Lines without any amount take their side from the
    // account: Caja (3) goes to Debe, Capital (5) to Haber. The line with 0 in HABER goes to
    // Haber. The null concept becomes the empty string, and type 1 is copied.
    const QString model =
        isqlValue(db.path(), "execute procedure CREAR_MODELO_DE_ASIENTO 1;\ncommit;");
    QCOMPARE(
        isqlQuery(
            db.path(),
            "select REF_EJERCICIO, REF_TIPO_ASIENTO, '[' || CONCEPTO || ']' from ASIENTOS_MODELO"
            " where ID_ASIENTO_MODELO = " +
                model + ';'),
        (QList<QStringList>{{"1", "1", "[]"}}));
    QCOMPARE(templateLines(db.path(), model),
             (QStringList{"3,Ingreso a caja,1", "5,Aporte de capital,2", "3,Sin importe,1", "5,-,2",
                          "4,Crédito en cero,2"}));
    // The sample books hold no templates, so template lines are numbered from 1. After five lines
    // the generator stands at 5.
    QCOMPARE(isqlValue(db.path(), "select min(ID_MOVIMIENTO_MODELO) from MOVIMIENTOS_MODELO;"),
             "1");
    QCOMPARE(isqlValue(db.path(), "select gen_id(GEN_MOVIMIENTOS_MODELO_ID, 0) from RDB$DATABASE;"),
             "5");

    // The user then types the concept; the empty one can never be written back.
    const IsqlResult empty = isqlRun(
        db.path(),
        "update ASIENTOS_MODELO set CONCEPTO = '  ' where ID_ASIENTO_MODELO = " + model + ';');
    QVERIFY(!empty.succeeded());
    QVERIFY2(
        empty.output.contains(QStringLiteral("El concepto del asiento modelo es obligatorio.")),
        qPrintable(empty.output));
    QVERIFY(isqlRun(db.path(),
                    "update ASIENTOS_MODELO set CONCEPTO = 'Aporte' where ID_ASIENTO_MODELO = " +
                        model + ';')
                .succeeded());
}

// Round trip: template 1 becomes an entry, and that entry becomes a new template. The entry's
// lines have 0 on one side and null on the other, so each side must be recovered from which amount
// is present. The accounts, legends, concept and type must all come back unchanged.
void tst_EntryProcedures::templateToEntryToTemplateKeepsTheSides() {
    TestDatabase db;
    QVERIFY(isqlRun(db.path(), booksSql()).succeeded());
    const QString entry =
        isqlValue(db.path(), "execute procedure CREAR_ASIENTO_DE_MODELO 1;\ncommit;");
    const QString model =
        isqlValue(db.path(), "execute procedure CREAR_MODELO_DE_ASIENTO " + entry + ";\ncommit;");
    QCOMPARE(templateLines(db.path(), model), templateLines(db.path(), "1"));
    QCOMPARE(isqlValue(db.path(), "select CONCEPTO || '/' || REF_TIPO_ASIENTO from ASIENTOS_MODELO"
                                  " where ID_ASIENTO_MODELO = " +
                                      model + ';'),
             "Cobranza/1");
}

void tst_EntryProcedures::twoProgramsNumberAtOnce() {
    // The ServerDatabase serves several connections at once, unlike TestDatabase, which the other
    // cases drive through isql alone.
    ServerDatabase server(booksSql());
    {
        // One program holds a new entry open; the other gets the next number at once.
        auto programA = server.connect();
        // Each program gets its own connection, with its own transaction, as two separate clients
        // would have.
        auto programB = server.connect();
        db::Transaction a(*programA);
        a.start();
        db::StoredProc createA(a, QStringLiteral("NUEVO_ASIENTO"));
        createA.setInput(0, 1);
        createA.execute();
        db::Transaction b(*programB);
        b.start();
        db::StoredProc createB(b, QStringLiteral("NUEVO_ASIENTO"));
        createB.setInput(0, 1);
        QElapsedTimer clock;
        clock.start();
        // B calls the procedure while A's transaction, holding its own new entry, is still
        // uncommitted. Under two seconds means B did not wait for A.
        createB.execute();
        QVERIFY2(clock.elapsed() < 2000, "the second program waited for the first");
        // B commits before A, the reverse of creation order. Both numbers must still hold, so that
        // the result reads "3/1-3": the sample entry plus the two new ones, all distinct and with
        // no gap.
        b.commit();
        a.commit();
        QCOMPARE(
            isqlValue(server.name(),
                      "select count(distinct NUMERO) || '/' || min(NUMERO) || '-' || max(NUMERO)"
                      " from ASIENTOS;"),
            "3/1-3");
    }

    // Two programs creating entries as fast as they can, some cancelled.
    std::atomic<bool> go{false};
    // The two bookkeepers write to separate objects, so their fields need no locking. They are
    // read only after both join() calls.
    Bookkeeper first;
    Bookkeeper second;
    std::thread one([&] { first.run(server, 40, go); });
    std::thread two([&] { second.run(server, 40, go); });
    // The threads are released only after both have been created, and each connects before
    // waiting, so their loops start together.
    go = true;
    one.join();
    two.join();
    QVERIFY2(first.errors.isEmpty(), qPrintable(first.errors.join('\n')));
    QVERIFY2(second.errors.isEmpty(), qPrintable(second.errors.join('\n')));
    // This bounds every single iteration of both threads, not the total run time.
    QVERIFY2(std::max(first.slowest, second.slowest) < 2000, "a program waited for the other");
    // 3 entries before, 2 x 40 created of which 2 x 6 cancelled.
    QCOMPARE(
        isqlValue(server.name(), "select count(*) || '/' || count(distinct NUMERO) from ASIENTOS;"),
        "71/71");
}

QTEST_GUILESS_MAIN(tst_EntryProcedures)
#include "tst_EntryProcedures.moc"
