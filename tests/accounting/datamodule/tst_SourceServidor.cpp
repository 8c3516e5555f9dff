// The program on a server, sitting at its main window beside another user who keeps
// committing: what the data module keeps open holds no old record version back, its writes
// (the current year, a year's closed mark) are committed at once and seen at once by the
// shared reads, and a trial balance after it costs what it costs on a clean database.

#include "accounting/entries/ServerPrograms.h"
#include "accounting/framework/WindowFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/ManyEntries.h"
#include "support/OldestSnapshot.h"

#include "accounting/datamodule/Source.h"
#include "accounting/processes/CerrarEjercicio.h"
#include "accounting/processes/RenumerarAsientos.h"
#include "accounting/reports/BalanceSaldos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>

namespace {

// A second year of company 1, to choose.
const QString kSecondYear = QStringLiteral(
    "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN,\n"
    "  CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)\n"
    "  values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);\n"
    "set generator GEN_EJERCICIOS_ID to 2;\n");

// Entries in the books the trial balance reads.
constexpr int kEntries = 400;

} // namespace

class tst_SourceServidor : public QObject {
    Q_OBJECT

    // A value as the shared transaction reads it now.
    static QString sharedRead(const QString& sql) {
        db::Statement statement(*dtaSource->trsGenerica, sql);
        statement.execute();
        return statement.next() ? statement.value(0).toString() : QString();
    }

    // Pages the program's attachment fetches to show a trial balance of the whole year.
    static qint64 trialBalancePages(ServerMonitor& monitor) {
        const qint64 me = attachmentOf(*dtaSource->trsGenerica);
        const qint64 before = monitor.pageFetchesOf(me);
        auto* balance = new TfrmBalanceSaldos(nullptr);
        if (!showActive(balance))
            qWarning("the trial balance did not become active");
        const qint64 pages = monitor.pageFetchesOf(me) - before;
        delete balance;
        return pages;
    }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void idleProgramHoldsNothingBack() {
        ServerDatabase server(sampleBooksSql() + kSecondYear);
        ServerProgram program(server.name());
        ServerMonitor monitor(server);
        CommittingUser user(server);
        const qint64 me = attachmentOf(*dtaSource->trsGenerica);
        const auto verifyNothingHeld = [&](const char* moment) {
            QTRY_VERIFY_SNAPSHOT_FOLLOWS(monitor, user);
            QVERIFY2(monitor.holdingTransactionsOf(me).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(
                         QLatin1String(moment), monitor.transactionsOf(me).join(u' '))));
        };
        QCOMPARE(dtaSource->IdEjercicioActual, 1);
        verifyNothingHeld("started");

        // Choosing a year stores it at once: the server holds it committed, the shared reads
        // see it.
        dtaSource->SeleccionarEjercicio(2);
        QCOMPARE(
            isqlQuery(server.name(), QStringLiteral("select REF_EJERCICIO_ACTUAL from EMPRESAS;"))
                .value(0)
                .value(0),
            QStringLiteral("2"));
        QCOMPARE(sharedRead(QStringLiteral(
                     "select REF_EJERCICIO_ACTUAL from EMPRESAS where ID_EMPRESA = 1")),
                 QStringLiteral("2"));
        QCOMPARE(program.main->StatusBar->panelText(1).left(11), QStringLiteral("Ejercicio: "));
        verifyNothingHeld("year 2 chosen");
        dtaSource->SeleccionarEjercicio(1);
        verifyNothingHeld("year 1 chosen again");

        // Closing the year with its closed mark alone, from the main window's command.
        const QString closedMark = QStringLiteral("select CERRADO from EJERCICIOS where "
                                                  "ID_EJERCICIO = 1");
        program.messages.expect(); // the close's success
        whenModal([](QDialog* dialog) {
            auto* form = qobject_cast<TfrmCerrarEjercicio*>(dialog);
            QVERIFY(form);
            for (QCheckBox* box : {form->chkRefundicionCuentas, form->chkCierrePatrimonio})
                if (box->isChecked()) {
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_Space);
                }
            QVERIFY(form->chkCerrarEjercicio->isChecked());
            QTest::keyClick(form, Qt::Key_F5);
        });
        program.main->actCerrarEjercicio->trigger();
        VERIFY_MESSAGES(program.messages);
        QCOMPARE(dtaSource->dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger(), 1);
        QCOMPARE(sharedRead(closedMark), QStringLiteral("1"));
        verifyNothingHeld("year closed");

        // Undoing the close writes the mark through the data module: committed at once.
        program.messages.clear();
        program.messages.expect(ui::MessageButton::Yes);
        program.main->actCerrarEjercicio->trigger();
        VERIFY_MESSAGES(program.messages);
        QCOMPARE(isqlQuery(server.name(), closedMark + u';').value(0).value(0),
                 QStringLiteral("0"));
        QCOMPARE(sharedRead(closedMark), QStringLiteral("0"));
        QCOMPARE(dtaSource->dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger(), 0);
        QVERIFY(!dtaSource->trsEscritura->isActive());
        verifyNothingHeld("close undone");
    }

    void trialBalanceAfterAnIdleProgramCostsWhatItCostsOnACleanDatabase() {
        qint64 clean = 0;
        {
            ServerDatabase server(manyEntriesSql(kEntries));
            ServerProgram program(server.name());
            ServerMonitor monitor(server);
            clean = trialBalancePages(monitor);
        }
        ServerDatabase server(manyEntriesSql(kEntries));
        ServerMonitor monitor(server);
        {
            // The program sits at its main window while another user changes every line of
            // the book, over and over, in transactions of their own.
            ServerProgram idle(server.name());
            auto other = server.connect();
            for (int round = 0; round < 20; ++round) {
                db::Transaction transaction(*other, db::Transaction::Kind::ReadCommitted);
                transaction.start();
                db::Statement change(transaction,
                                     QStringLiteral("update MOVIMIENTOS_ASIENTO set LEYENDA = "
                                                    "'Cambio ' || :ROUND"));
                change.params().set(QStringLiteral("ROUND"), round);
                change.execute();
                transaction.commit();
            }
        }
        ServerProgram next(server.name());
        const qint64 first = trialBalancePages(monitor);
        QVERIFY2(first <= clean * 3 / 2 + 200,
                 qPrintable(QStringLiteral("%1 pages after the idle program, %2 on a clean "
                                           "database")
                                .arg(first)
                                .arg(clean)));
    }

    void renumberingLeavesNothingForTheNextTrialBalance() {
        ServerDatabase server(manyEntriesSql(kEntries));
        ServerMonitor monitor(server);
        CommittingUser user(server);
        const QString secondEntry =
            QStringLiteral("select NUMERO from ASIENTOS where ID_ASIENTO = 2;");
        const QString before = isqlQuery(server.name(), secondEntry).value(0).value(0);
        qint64 sameProgram = 0;
        {
            ServerProgram program(server.name());
            whenModal([](QDialog* dialog) {
                auto* form = qobject_cast<TfrmRenumerarAsientos*>(dialog);
                QVERIFY(form);
                QTest::keyClick(form->btnConfirmar, Qt::Key_Return);
            });
            program.main->actRenumerarAsientos->trigger();
            VERIFY_MESSAGES(program.messages);
            QVERIFY(isqlQuery(server.name(), secondEntry).value(0).value(0) != before);
            // The old versions of every entry are free to go while the program stays open.
            QTRY_VERIFY_SNAPSHOT_FOLLOWS(monitor, user);
            sameProgram = trialBalancePages(monitor);
        }
        ServerProgram fresh(server.name());
        const qint64 freshProgram = trialBalancePages(monitor);
        QVERIFY2(sameProgram <= freshProgram + freshProgram / 10,
                 qPrintable(QStringLiteral("%1 pages in the program that renumbered, %2 in a "
                                           "fresh one")
                                .arg(sameProgram)
                                .arg(freshProgram)));
    }
};

MARVESTA_TEST_MAIN(tst_SourceServidor)
#include "tst_SourceServidor.moc"
