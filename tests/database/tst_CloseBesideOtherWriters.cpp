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
    "Otros usuarios modificaron asientos mientras se cerraba el ejercicio: el ejercicio quedó "
    "como estaba y el cierre puede ejecutarse nuevamente.");
const QString kBeingClosed =
    QStringLiteral("Otro usuario está cerrando el ejercicio en este momento: no se pueden "
                   "agregar, modificar ni eliminar sus asientos.");

// The close's three steps as the close dialog runs them, in its transaction.
const QStringList kCloseSteps = {
    QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO 1, 7"),
    QStringLiteral("execute procedure GENERAR_CIERRE_PATRIMONIO 1"),
    QStringLiteral("update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1")};

} // namespace

class tst_CloseBesideOtherWriters : public QObject {
    Q_OBJECT

private slots:
    void closeWhileAnotherProgramCommitsEndsRightOrIsRefused_data();
    void closeWhileAnotherProgramCommitsEndsRightOrIsRefused();
    void writerThatStartedBeforeTheCloseCannotWriteAfterIt();
};

void tst_CloseBesideOtherWriters::closeWhileAnotherProgramCommitsEndsRightOrIsRefused_data() {
    // Another program on the server commits a change to year 1 after one of the close's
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
         " values (51, 50, 9, null, 100)"}};
    const char* steps[] = {"after the result entry", "after the closing entry",
                           "after the closed mark"};
    for (const auto& [bookName, book] : books)
        for (const auto& [changeName, change] : changes)
            for (int step = 0; step < 3; ++step)
                QTest::addRow("%s, %s, %s", bookName, changeName, steps[step])
                    << book << QString::fromLatin1(change) << step;
}

void tst_CloseBesideOtherWriters::closeWhileAnotherProgramCommitsEndsRightOrIsRefused() {
    // Committed means every account of the year at zero and the result entry of the books
    // as they stood; refused means the year as the other program left it, nothing of the
    // close in it. A change once the mark is written is the other program's to be refused.
    QFETCH(QString, book);
    QFETCH(QString, change);
    QFETCH(int, afterStep);
    ServerDatabase server(yearEndBooksSql() + book);
    const auto closer = server.connect();
    const auto other = server.connect();
    db::Transaction close(*closer, db::Transaction::Kind::ReadCommittedLatest);
    close.start();
    QString refusal;
    QString afterChange;
    bool changeRefused = false;
    try {
        for (int step = 0; step < kCloseSteps.size(); ++step) {
            db::Statement(close, kCloseSteps[step]).execute();
            if (step != afterStep)
                continue;
            db::Transaction write(*other, db::Transaction::Kind::ReadCommitted);
            write.start();
            try {
                for (const QString& statement : change.split(u';'))
                    db::Statement(write, statement).execute();
                write.commit();
            } catch (const db::DatabaseError& e) {
                QCOMPARE(e.raisedText(), kBeingClosed);
                write.rollback();
                changeRefused = true;
            }
            afterChange = snapshot(server.name());
        }
        close.commit();
    } catch (const db::DatabaseError& e) {
        refusal = e.raisedText();
        close.rollback();
    }
    if (afterStep < 2) {
        QCOMPARE(refusal, kConcurrentRefusal);
        QVERIFY(!changeRefused);
        QCOMPARE(snapshot(server.name()), afterChange);
        QCOMPARE(isqlValue(server.name(), "select count(*) from ASIENTOS where REF_EJERCICIO = 1"
                                          " and ASIENTO_ESPECIAL is not null;"),
                 QStringLiteral("0"));
        return;
    }
    QCOMPARE(refusal, QString());
    QVERIFY2(changeRefused, "another program changed a year whose close was under way");
    QCOMPARE(balances(server.name(), 1), QStringList());
    QCOMPARE(specialLines(server.name(), 1).mid(0, 3), kResultEntry);
    QCOMPARE(isqlValue(server.name(), "select CERRADO from EJERCICIOS where ID_EJERCICIO = 1;"),
             QStringLiteral("1"));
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
