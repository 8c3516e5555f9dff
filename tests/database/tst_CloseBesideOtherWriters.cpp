// The close beside another program on the same server that commits changes to the year
// between the close's steps, with fewer and with more balance rows than the close keeps
// between them: the committed year balances, or the close is refused and the year is as the
// other program left it. A change once the closed mark is written is refused to the other
// program, and so is a write of a transaction older than the close, after it.

#include "support/ServerDatabase.h"
#include "support/YearEndBooks.h"
#include "support/YearEndChecks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QtTest>

namespace {

// Year 1 of the books with more balance rows than the close keeps between its steps: 950
// asset accounts (ids 100 to 1049, codes 120000 to 120949) of 1,00 each against Capital in
// entry 60. The result entry stays the one of the books.
const QString kManyBalanceRows = QStringLiteral(R"(
set term ^ ;
execute block as
declare variable i integer = 0;
begin
  insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
    values (60, 1, null, 1, 60, '2026-06-30', 'Muchas cuentas', null);
  while (i < 950) do
  begin
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (100 + :i, 1, null, 1, '12' || lpad(:i, 4, '0'), 'Cuenta ' || :i, 1, 1, null, null, 0, 0, 0);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO)
      values (100 + :i, 60, 100 + :i, null, 1, null, null);
    i = i + 1;
  end
  insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO)
    values (2000, 60, 6, null, null, 950, null);
end^
set term ; ^
set generator GEN_CUENTAS_ID to 1049;
set generator GEN_ASIENTOS_ID to 60;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 2000;
)");

const QString kConcurrentRefusal = QStringLiteral(
    "Otros usuarios modificaron asientos, cuentas, centros de costos o ejercicios mientras se "
    "cerraba el ejercicio: el ejercicio quedó como estaba y el cierre puede ejecutarse "
    "nuevamente.");

// The close's three steps as the close dialog runs them, in its transaction.
const QStringList kCloseSteps = {
    QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO 1, 7"),
    QStringLiteral("execute procedure GENERAR_CIERRE_PATRIMONIO 1"),
    QStringLiteral("update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1")};

void startClose(db::Transaction& close) {
    close.setProtectedWriteTables(kReservedTables);
    close.start();
}

// A whole close in a transaction of its own, committed.
void closeWhole(db::Database& closer) {
    db::Transaction close(closer, db::Transaction::Kind::ReadCommittedLatest);
    startClose(close);
    for (const QString& step : kCloseSteps)
        db::Statement(close, step).execute();
    close.commit();
}

// Runs the statements of `change`, separated by ';', in `write`.
void runChange(db::Transaction& write, const QString& change) {
    for (const QString& statement : change.split(u';'))
        db::Statement(write, statement).execute();
}

// The year closed right: every account at zero, the result entry of the books, the mark.
void verifyClosedRight(const ServerDatabase& server) {
    QCOMPARE(balances(server.name(), 1), QStringList());
    QCOMPARE(isqlValue(server.name(), "select CERRADO from EJERCICIOS where ID_EJERCICIO = 1;"),
             QStringLiteral("1"));
}

} // namespace

class tst_CloseBesideOtherWriters : public QObject {
    Q_OBJECT

private slots:
    void entryWritesWaitForTheClose_data();
    void entryWritesWaitForTheClose();
    void closeStartsOnlyOnceOpenEntryWritesEnd();
    void closeBesideChangesToWhatItReads_data();
    void closeBesideChangesToWhatItReads();
    void rulesKeepTheCloseInputsWhole_data();
    void rulesKeepTheCloseInputsWhole();
    void closeOutsideAReservingTransactionIsRefused_data();
    void closeOutsideAReservingTransactionIsRefused();
    void writerThatStartedBeforeTheCloseCannotWriteAfterIt();
};

void tst_CloseBesideOtherWriters::entryWritesWaitForTheClose_data() {
    // Another program on the server tries to change year 1's entries after one of the close's
    // steps (0 the result entry, 1 the closing entry, 2 the closed mark), before the next.
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("afterStep");
    const QList<QPair<const char*, QString>> books = {
        {"few balance rows", QString()}, {"more than the kept rows", kManyBalanceRows}};
    const QList<QPair<const char*, const char*>> changes = {
        {"a balance line's amount",
         "update MOVIMIENTOS_ASIENTO set DEBE = 1100 where ID_MOVIMIENTO = 1;"
         "update MOVIMIENTOS_ASIENTO set HABER = 1100 where ID_MOVIMIENTO = 2"},
        {"a result line's amount",
         "update MOVIMIENTOS_ASIENTO set DEBE = 400 where ID_MOVIMIENTO = 7;"
         "update MOVIMIENTOS_ASIENTO set HABER = 400 where ID_MOVIMIENTO = 8"},
        {"an entry deleted", "delete from ASIENTOS where ID_ASIENTO = 3"},
        {"an entry inserted",
         "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO,"
         " FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (50, 1, null, 1, 50, '2026-12-20', 'Tarde',"
         " null);"
         "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
         " values (50, 50, 3, 100, null);"
         "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, DEBE, HABER)"
         " values (51, 50, 9, null, 100)"},
        {"a new entry of another company", "execute procedure NUEVO_ASIENTO 3"}};
    const char* steps[] = {"after the result entry", "after the closing entry",
                           "after the closed mark"};
    for (const auto& [bookName, book] : books)
        for (const auto& [changeName, change] : changes)
            for (int step = 0; step < 3; ++step)
                QTest::addRow("%s, %s, %s", bookName, changeName, steps[step])
                    << book << QString::fromLatin1(change) << step;
}

void tst_CloseBesideOtherWriters::entryWritesWaitForTheClose() {
    // While the close runs, nobody else writes an entry or a line, of any year: the write
    // meets the close's reservation at once, and the close commits the year right.
    QFETCH(QString, book);
    QFETCH(QString, change);
    QFETCH(int, afterStep);
    ServerDatabase server(yearEndBooksSql() + book);
    const auto closer = server.connect();
    const auto other = server.connect();
    const QString before = snapshot(server.name());
    db::Transaction close(*closer, db::Transaction::Kind::ReadCommittedLatest);
    startClose(close);
    for (int step = 0; step < kCloseSteps.size(); ++step) {
        db::Statement(close, kCloseSteps[step]).execute();
        if (step != afterStep)
            continue;
        db::Transaction write(*other, db::Transaction::Kind::ReadCommitted);
        write.start();
        try {
            runChange(write, change);
            QFAIL("another program wrote an entry while a close was under way");
        } catch (const db::DatabaseError& e) {
            QVERIFY2(e.tableReservedElsewhere(), qPrintable(e.message()));
        }
        write.rollback();
    }
    close.commit();
    verifyClosedRight(server);
    QCOMPARE(specialLines(server.name(), 1).mid(0, 3), kResultEntry);
    QVERIFY(before != snapshot(server.name()));
}

void tst_CloseBesideOtherWriters::closeStartsOnlyOnceOpenEntryWritesEnd() {
    // An entry open in an editor elsewhere (a new header not yet saved) keeps the close from
    // starting; once it is saved, the close runs and counts it.
    ServerDatabase server(yearEndBooksSql());
    const auto closer = server.connect();
    const auto editor = server.connect();
    db::Transaction edit(*editor, db::Transaction::Kind::ReadCommitted);
    edit.start();
    db::Statement(edit, "execute procedure NUEVO_ASIENTO 1").execute();
    db::Transaction close(*closer, db::Transaction::Kind::ReadCommittedLatest);
    try {
        startClose(close);
        QFAIL("a close started while an entry was open elsewhere");
    } catch (const db::DatabaseError& e) {
        QVERIFY2(e.hasCode(db::codes::lockConflict), qPrintable(e.message()));
    }
    QVERIFY(!close.isActive());
    edit.rollback();
    closeWhole(*closer);
    verifyClosedRight(server);
}

void tst_CloseBesideOtherWriters::closeBesideChangesToWhatItReads_data() {
    // What the close reads besides entries, changed by another program: committed between the
    // result entry and the closing entry, written then and still pending while the close goes
    // on, or written before the close began and still pending.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("timing");
    const QList<QPair<const char*, const char*>> changes = {
        {"two accounts of opposite balances swap chapters",
         "update CUENTAS set REF_CAPITULO = 5 where ID_CUENTA = 8;"
         "update CUENTAS set REF_CAPITULO = 2 where ID_CUENTA = 10"},
        {"an account moved under another parent",
         "update CUENTAS set REF_PADRE = null where ID_CUENTA = 3"},
        {"the year's end date",
         "update EJERCICIOS set FECHA_FIN = '2027-01-31' where ID_EJERCICIO = 1"},
        {"a centre without lines moved to another year",
         "update CENTROS_COSTOS set REF_EJERCICIO = 2 where ID_CENTRO_COSTO = 2"}};
    for (const auto& [name, change] : changes)
        for (const char* timing : {"committed", "pending", "pending before"})
            QTest::addRow("%s, %s", name, timing)
                << QString::fromLatin1(change) << QString::fromLatin1(timing);
}

void tst_CloseBesideOtherWriters::closeBesideChangesToWhatItReads() {
    // The close is refused with the year as it was, and once the other program has ended,
    // runs again and closes the year right as it then stands.
    QFETCH(QString, change);
    QFETCH(QString, timing);
    ServerDatabase server(yearEndBooksSql());
    const auto closer = server.connect();
    const auto other = server.connect();
    db::Transaction write(*other, db::Transaction::Kind::ReadCommitted);
    write.start();
    db::Transaction close(*closer, db::Transaction::Kind::ReadCommittedLatest);
    if (timing == QLatin1String("pending before"))
        runChange(write, change);
    startClose(close);
    QString refusal;
    try {
        for (int step = 0; step < kCloseSteps.size(); ++step) {
            db::Statement(close, kCloseSteps[step]).execute();
            if (step != 0 || timing == QLatin1String("pending before"))
                continue;
            runChange(write, change);
            if (timing == QLatin1String("committed"))
                write.commit();
        }
        close.commit();
    } catch (const db::DatabaseError& e) {
        // A read that meets a pending change: "read conflicts with concurrent update".
        refusal = e.hasCode(db::codes::lockConflict) || e.hasCode(db::codes::deadlock)
                      ? QStringLiteral("lock conflict")
                      : e.raisedText();
        close.rollback();
    }
    if (write.isActive())
        write.commit();
    // A centre the close never reads may move before it starts: nothing of the close depends on it.
    if (timing == QLatin1String("pending before") &&
        change.contains(QLatin1String("CENTROS_COSTOS"))) {
        QCOMPARE(refusal, QString());
        verifyClosedRight(server);
        return;
    }
    // A change still pending is met either by the check of the writes or by a read of the
    // changed row, whichever the close reaches first.
    const QStringList expected =
        timing == QLatin1String("committed") ? QStringList{kConcurrentRefusal}
        : timing == QLatin1String("pending") ? QStringList{kConcurrentRefusal, "lock conflict"}
                                             : QStringList{"lock conflict"};
    QVERIFY2(expected.contains(refusal), qPrintable(refusal));
    QCOMPARE(isqlValue(server.name(), "select count(*) from ASIENTOS where REF_EJERCICIO = 1"
                                      " and ASIENTO_ESPECIAL is not null;"),
             QStringLiteral("0"));
    QCOMPARE(isqlValue(server.name(), "select CERRADO from EJERCICIOS where ID_EJERCICIO = 1;"),
             QStringLiteral("0"));

    closeWhole(*closer);
    verifyClosedRight(server);
}

void tst_CloseBesideOtherWriters::rulesKeepTheCloseInputsWhole_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a result account opened by cost centre")
        << "update CUENTAS set APERTURA_CENTRO_COSTOS = 1 where ID_CUENTA = 10"
        << "Solo una cuenta del capítulo Activo puede abrirse por centros de costos.";
    QTest::newRow("an account opened by cost centre moved to the liabilities")
        << "update CUENTAS set REF_CAPITULO = 2 where ID_CUENTA = 4"
        << "Solo una cuenta del capítulo Activo puede abrirse por centros de costos.";
    QTest::newRow("a new account of chapter 5 opened by cost centre")
        << "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO,"
           " DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION)"
           " values (40, 1, null, 5, '520000', 'Sueldos', 1, 1, 1, 0)"
        << "Solo una cuenta del capítulo Activo puede abrirse por centros de costos.";
    QTest::newRow("a centre with lines moved to another year")
        << "update CENTROS_COSTOS set REF_EJERCICIO = 2 where ID_CENTRO_COSTO = 1"
        << "Un centro de costos usado en movimientos de asientos no puede pasar a otro ejercicio.";
    QTest::newRow("a year's key changed")
        << "update EJERCICIOS set ID_EJERCICIO = 9 where ID_EJERCICIO = 2"
        << "El identificador de un ejercicio no puede cambiar.";
}

void tst_CloseBesideOtherWriters::rulesKeepTheCloseInputsWhole() {
    // Refused while a close runs, and so whenever: the close then commits right.
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    ServerDatabase server(yearEndBooksSql());
    const auto closer = server.connect();
    const auto other = server.connect();
    db::Transaction close(*closer, db::Transaction::Kind::ReadCommittedLatest);
    startClose(close);
    db::Statement(close, kCloseSteps[0]).execute();
    db::Transaction write(*other, db::Transaction::Kind::ReadCommitted);
    write.start();
    try {
        db::Statement(write, change).execute();
        QFAIL("the database took a change that its rules refuse");
    } catch (const db::DatabaseError& e) {
        QCOMPARE(e.raisedText(), refusal);
    }
    write.rollback();
    for (int step = 1; step < kCloseSteps.size(); ++step)
        db::Statement(close, kCloseSteps[step]).execute();
    close.commit();
    verifyClosedRight(server);
}

void tst_CloseBesideOtherWriters::closeOutsideAReservingTransactionIsRefused_data() {
    QTest::addColumn<QString>("transaction");
    QTest::addColumn<QString>("step");
    const QStringList transactions = {
        QStringLiteral("set transaction read committed no record_version no wait;"),
        QStringLiteral("set transaction read committed record_version no wait reserving "
                       "ASIENTOS, MOVIMIENTOS_ASIENTO for protected write;"),
        QStringLiteral("set transaction snapshot no wait reserving ASIENTOS, MOVIMIENTOS_ASIENTO "
                       "for protected write;"),
        QStringLiteral("set transaction read committed no record_version wait reserving "
                       "ASIENTOS, MOVIMIENTOS_ASIENTO for protected write;"),
        QStringLiteral("set transaction read committed no record_version no wait reserving "
                       "ASIENTOS for protected write;"),
        QStringLiteral("set transaction read committed no record_version no wait reserving "
                       "MOVIMIENTOS_ASIENTO for protected write;")};
    const QStringList steps = {kCloseSteps[0], kCloseSteps[1], kCloseSteps[2],
                               QStringLiteral("execute procedure RENUMERAR_ASIENTOS 1")};
    for (int t = 0; t < transactions.size(); ++t)
        for (const QString& step : steps)
            QTest::addRow("transaction %d, %s", t, qPrintable(step.section(u' ', 0, 2)))
                << transactions[t] << step;
}

void tst_CloseBesideOtherWriters::closeOutsideAReservingTransactionIsRefused() {
    // Only the reservation keeps others out until the close commits: without it, every step
    // of a close and a renumbering is refused, and nothing is written.
    QFETCH(QString, transaction);
    QFETCH(QString, step);
    ServerDatabase server(yearEndBooksSql());
    const QString before = snapshot(server.name());
    const IsqlResult result = server.run(transaction + u'\n' + step + QStringLiteral(";\ncommit;"));
    QVERIFY(!result.succeeded());
    QVERIFY2(result.output.contains(
                 QStringLiteral("se ejecutan en una transacción read committed no record_version "
                                "no wait que reserve ASIENTOS y MOVIMIENTOS_ASIENTO")),
             qPrintable(result.output));
    QCOMPARE(snapshot(server.name()), before);
}

void tst_CloseBesideOtherWriters::writerThatStartedBeforeTheCloseCannotWriteAfterIt() {
    // A snapshot begun before the close still shows the year open after its commit; the
    // year's write is refused all the same.
    ServerDatabase server(yearEndBooksSql());
    const auto writer = server.connect();
    db::Transaction early(*writer, db::Transaction::Kind::Snapshot);
    early.start();
    db::Statement(early, "select count(*) from EJERCICIOS").execute();
    QVERIFY(server.run(kClose + "commit;").succeeded());
    try {
        db::Statement(early, "update MOVIMIENTOS_ASIENTO set DEBE = 1100 where ID_MOVIMIENTO = 1")
            .execute();
        QFAIL("a transaction older than the close wrote into the closed year");
    } catch (const db::DatabaseError& e) {
        QCOMPARE(e.raisedText(), kClosed);
    }
    early.rollback();
    QCOMPARE(balances(server.name(), 1), QStringList());
}

QTEST_GUILESS_MAIN(tst_CloseBesideOtherWriters)
#include "tst_CloseBesideOtherWriters.moc"
