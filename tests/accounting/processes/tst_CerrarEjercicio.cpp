/*
 * Tests the year-close command over the hand-worked year-end books: the dialog driven by keys, the
 * refusals, failed steps that leave the year as it was, entries held by another program, and the
 * undo question. Each test starts a fresh program through yearEndProgram. onCloseDialog registers
 * its steps with whenModal before it triggers the main window's action, so the steps run on the
 * modal dialog itself. Results are read from committed rows: the special-entry kinds of ASIENTOS
 * and the CERRADO mark of year 1.
 */
#include "ProcessFixture.h"

#include "support/ApplicationTestMain.h"

#include "accounting/processes/CerrarEjercicio.h"
#include "platform/db/DataSet.h"
#include "platform/ui/LookupCombo.h"

#include <QCheckBox>

// The close command: the dialog driven by keys, one commit for the entries and the mark, the
// refusals, and the undo-close question.
class tst_CerrarEjercicio : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

    // Kinds ordered by value and joined with commas. The result is an empty string when there are
    // no special entries.
    QString kinds() const {
        QStringList list;
        for (const QStringList& row :
             m_app->committed(QStringLiteral("select ASIENTO_ESPECIAL from ASIENTOS where "
                                             "ASIENTO_ESPECIAL is not null order by 1")))
            list << row.value(0);
        return list.join(u',');
    }
    // "number:kind" of the special entries, in number order.
    QString numberedKinds() const {
        // Each row joins as "NUMERO:ASIENTO_ESPECIAL", for example "5:2".
        QStringList list;
        for (const QStringList& row :
             m_app->committed(QStringLiteral("select NUMERO, ASIENTO_ESPECIAL from ASIENTOS where "
                                             "ASIENTO_ESPECIAL is not null order by 1")))
            list << row.join(u':');
        return list.join(u',');
    }
    // Takes the first column of the first row; QList::value gives an empty string if there are no
    // rows.
    QString closedMark() const {
        return m_app
            ->committed(QStringLiteral("select CERRADO from EJERCICIOS where ID_EJERCICIO = 1"))
            .value(0)
            .value(0);
    }

    // Opens the close dialog from the main window and runs steps on it.
    void onCloseDialog(std::function<void(TfrmCerrarEjercicio*)> steps) {
        // Stays false if no modal dialog appears, which fails the test after the trigger.
        bool shown = false;
        whenModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmCerrarEjercicio*>(dialog);
            QVERIFY(form);
            shown = true;
            steps(form);
        });
        frmMain->actCerrarEjercicio->trigger();
        QVERIFY(shown);
    }

    // Typing into the code combo chooses the account by its code. "32" picks the account named
    // "Resultados del ejercicio".
    static void chooseResultAccount(TfrmCerrarEjercicio* form, const QString& typed) {
        form->cbxCodigoCuentaResultado->setFocus();
        QTest::keyClicks(form->cbxCodigoCuentaResultado, typed);
    }

private slots:
    void init() { m_app = yearEndProgram(); }
    void cleanup() { m_app.reset(); }

    // All three steps start ticked. F5 confirms and shows one success message, leaves special
    // entries of kinds 2 and 4, and sets the mark to 1.
    void confirmingAllStepsClosesTheYearInOneCommit() {
        MessageRecorder messages;
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Cerrar ejercicio"));
            QCOMPARE(form->chkRefundicionCuentas->text(),
                     QStringLiteral(" Generar Asiento de Refundición de Cuentas"));
            QCOMPARE(form->chkCierrePatrimonio->text(),
                     QStringLiteral(" Generar Asiento de Cierre del Patrimonio"));
            QCOMPARE(form->chkCerrarEjercicio->text(),
                     QStringLiteral(" Marcar Ejercicio como Cerrado"));
            QVERIFY(form->chkRefundicionCuentas->isChecked() &&
                    form->chkCierrePatrimonio->isChecked() &&
                    form->chkCerrarEjercicio->isChecked());
            // No result account is chosen when the dialog opens.
            QVERIFY(form->cbxCuentaResultado->selectedKey().isNull());
            // The chapter-3 accounts of the year, summarising and postable alike.
            QCOMPARE(form->cbxCodigoCuentaResultado->count(), 3);
            chooseResultAccount(form, QStringLiteral("32"));
            QCOMPARE(form->cbxCuentaResultado->currentText(),
                     QStringLiteral("Resultados del ejercicio"));
            // Saves a picture only when MARVESTA_GRAB_DIR is set. Otherwise nothing is written.
            grabForReview(form, QStringLiteral("CerrarEjercicio"));
            QTest::keyClick(form, Qt::Key_F5);
        });
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Proceso completado exitosamente.")}));
        QCOMPARE(kinds(), QStringLiteral("2,4"));
        QCOMPARE(closedMark(), QStringLiteral("1"));
        // The data module's row follows, so the command now offers the undo.
        QCOMPARE(dtaSource->dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger(), 1);
    }

    // Two Down presses in the name combo reach "Capital", and the code combo follows with 310000.
    // Escape leaves without writing any entry.
    void choosingByNameShowsTheCodeToo() {
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            form->cbxCuentaResultado->setFocus();
            QTest::keyClick(form->cbxCuentaResultado, Qt::Key_Down);
            QTest::keyClick(form->cbxCuentaResultado, Qt::Key_Down);
            QCOMPARE(form->cbxCuentaResultado->currentText(), QStringLiteral("Capital"));
            QCOMPARE(form->cbxCodigoCuentaResultado->currentText(), QStringLiteral("310000"));
            QTest::keyClick(form, Qt::Key_Escape);
        });
        QCOMPARE(kinds(), QString());
    }

    // An empty typed value means no account is chosen, and "30" is a summarising chapter-3
    // account.
    void aResultAccountThatIsNotPostableIsRefusedAndTheDialogStays_data() {
        QTest::addColumn<QString>("typed"); // empty: none chosen
        QTest::newRow("none chosen") << QString();
        QTest::newRow("summarising account") << QStringLiteral("30");
    }

    // F5 is refused with one error message and the dialog stays visible. F12 then closes it, with
    // no entries written and the mark still 0.
    void aResultAccountThatIsNotPostableIsRefusedAndTheDialogStays() {
        QFETCH(QString, typed);
        MessageRecorder messages;
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            if (!typed.isEmpty())
                chooseResultAccount(form, typed);
            QTest::keyClick(form, Qt::Key_F5);
            QVERIFY(form->isVisible());
            QTest::keyClick(form, Qt::Key_F12);
        });
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral(
                     "Error: debe seleccionar como cuenta de resultado una cuenta imputable del "
                     "Patrimonio Neto")}));
        QCOMPARE(kinds(), QString());
        QCOMPARE(closedMark(), QStringLiteral("0"));
    }

    void aFailingStepLeavesTheYearExactlyAsBefore() {
        // The closing entry alone, while the result accounts still carry balances: the
        // database refuses it, and the mark ticked after it is not written either.
        MessageRecorder messages;
        messages.expect();
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            form->chkRefundicionCuentas->setFocus();
            // Space unticks only the first step, leaving the closing entry and the mark ticked.
            QTest::keyClick(form->chkRefundicionCuentas, Qt::Key_Space);
            QTest::keyClick(form, Qt::Key_F5);
        });
        // Two messages: the general failure first, then the database's reason in the second.
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts().value(0),
                 QStringLiteral("Error: el proceso no ha sido completado exitosamente"));
        QVERIFY2(messages.texts().value(1).contains(
                     QStringLiteral("Las cuentas de resultado tienen saldo")),
                 qPrintable(messages.texts().value(1)));
        QCOMPARE(kinds(), QString());
        QCOMPARE(closedMark(), QStringLiteral("0"));
    }

    // Hold goes through an int column and is cast back when fetched. Sentence is the first
    // paragraph expected in the second message.
    void entriesHeldElsewhereKeepTheCloseFromStarting_data() {
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("sentence");
        // An entry of another company open in another program.
        QTest::newRow("an entry open")
            << int(EntriesHeldElsewhere::Hold::EntryOpen)
            << QStringLiteral("Hay asientos abiertos o cambios en asientos sin confirmar, en esta "
                              "u otras ventanas o en otros programas: no se puede cerrar el "
                              "ejercicio mientras tanto. Vuelva a intentarlo cuando terminen.");
        QTest::newRow("another close running")
            << int(EntriesHeldElsewhere::Hold::CloseRunning)
            << QStringLiteral("Otro usuario está cerrando un ejercicio o renumerando asientos en "
                              "este momento: no se puede cerrar el ejercicio hasta que termine. "
                              "Intente nuevamente en unos instantes.");
    }

    void entriesHeldElsewhereKeepTheCloseFromStarting() {
        // The close cannot start and says why, the year stays as it was, and the close goes
        // through once the other program has ended.
        QFETCH(int, hold);
        QFETCH(QString, sentence);
        // Another program on the same database file keeps the chosen hold open until its
        // transaction is committed.
        EntriesHeldElsewhere other(m_app->path(), EntriesHeldElsewhere::Hold(hold), 3);
        MessageRecorder messages;
        messages.expect();
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            chooseResultAccount(form, QStringLiteral("32"));
            QTest::keyClick(form, Qt::Key_F5);
        });
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts().value(0),
                 QStringLiteral("Error: el proceso no ha sido completado exitosamente"));
        // The sentence must be followed by a blank line before any further text, and it must
        // appear only once, so it is not repeated.
        QVERIFY2(messages.texts().value(1).startsWith(sentence + QStringLiteral("\n\n")),
                 qPrintable(messages.texts().value(1)));
        QCOMPARE(messages.texts().value(1).count(QStringLiteral("no se puede cerrar")), 1);
        QCOMPARE(kinds(), QString());
        QCOMPARE(closedMark(), QStringLiteral("0"));

        // Committing ends the other program's hold, so the second attempt goes through and closes
        // the year.
        other.transaction.commit();
        MessageRecorder again;
        again.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            chooseResultAccount(form, QStringLiteral("32"));
            QTest::keyClick(form, Qt::Key_F5);
        });
        VERIFY_MESSAGES(again);
        QCOMPARE(again.texts(), QStringList({QStringLiteral("Proceso completado exitosamente.")}));
        QCOMPARE(kinds(), QStringLiteral("2,4"));
        QCOMPARE(closedMark(), QStringLiteral("1"));
    }

    // Return on a check box neither confirms nor closes the dialog, and Space unticks each box. F5
    // with nothing ticked still reports success, but it writes no entry and no mark.
    void enterOnACheckBoxDoesNotConfirm_andNothingTickedChangesNothing() {
        MessageRecorder messages;
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            for (QCheckBox* box : {form->chkRefundicionCuentas, form->chkCierrePatrimonio,
                                   form->chkCerrarEjercicio}) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
                QTest::keyClick(box, Qt::Key_Return);
                QVERIFY(form->isVisible());
            }
            QTest::keyClick(form, Qt::Key_F5);
        });
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Proceso completado exitosamente.")}));
        QCOMPARE(kinds(), QString());
        QCOMPARE(closedMark(), QStringLiteral("0"));
    }

    void undoingTheCloseAsksAndKeepsTheEntries() {
        MessageRecorder messages;
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            chooseResultAccount(form, QStringLiteral("32"));
            QTest::keyClick(form, Qt::Key_F5);
        });
        const QString question =
            QStringLiteral("Deshacer el cierre del ejercicio permitirá nuevamente la alta, "
                           "edición y baja de los asientos\n¿Confirma?");
        // Drops the first close's success message, so texts() holds only the two questions.
        messages.clear();
        messages.expect(ui::MessageButton::No);
        // With the year closed, the action asks about undoing instead of opening the dialog. No
        // keeps the mark at 1.
        frmMain->actCerrarEjercicio->trigger();
        QCOMPARE(closedMark(), QStringLiteral("1"));
        messages.expect(ui::MessageButton::Yes);
        frmMain->actCerrarEjercicio->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(), QStringList({question, question}));
        QCOMPARE(messages.shown().value(0).icon, ui::MessageIcon::Question);
        QCOMPARE(closedMark(), QStringLiteral("0"));
        // Undoing clears the mark but keeps entries 5 and 6.
        QCOMPARE(numberedKinds(), QStringLiteral("5:2,6:4"));

        // Closing again replaces the entries of the first close, under the same numbers.
        messages.clear();
        messages.expect();
        onCloseDialog([&](TfrmCerrarEjercicio* form) {
            chooseResultAccount(form, QStringLiteral("32"));
            QTest::keyClick(form, Qt::Key_F5);
        });
        VERIFY_MESSAGES(messages);
        // The same numbers after closing again show that the old entries were replaced and not
        // added to.
        QCOMPARE(numberedKinds(), QStringLiteral("5:2,6:4"));
        QCOMPARE(closedMark(), QStringLiteral("1"));
    }
};

MARVESTA_TEST_MAIN(tst_CerrarEjercicio)
#include "tst_CerrarEjercicio.moc"
