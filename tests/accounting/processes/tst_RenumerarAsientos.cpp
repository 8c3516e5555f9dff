/*
 * Exercises the renumbering dialog in a program that yearEndProgram builds per test, reading the
 * outcome through numbers(), which lists each year-1 entry as id:number in number order. The
 * handler given to whenModal operates the dialog by keyboard once the action opens it. The
 * expect() calls on the MessageRecorder match the messages each test then checks. The third test
 * is data-driven: each row names a hold that EntriesHeldElsewhere takes in another connection, and
 * the sentence the refusal must start with.
 */
#include "ProcessFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/LayoutChecks.h"
#include "support/YearEndChecks.h"

#include "accounting/processes/RenumerarAsientos.h"

#include <QLabel>

// The renumbering command: its text, Enter confirms without a message, and a refused run
// shows the database's message and leaves the dialog usable with nothing renumbered.
class tst_RenumerarAsientos : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

    // Joins rows as id:number separated by commas. For example, 1:1,3:2,2:3,4:4 means entries 2
    // and 3 swapped numbers while 1 and 4 kept theirs.
    QString numbers() const {
        QStringList list;
        for (const QStringList& row :
             m_app->committed(QStringLiteral("select ID_ASIENTO, NUMERO from ASIENTOS where "
                                             "REF_EJERCICIO = 1 order by NUMERO")))
            list << row.join(u':');
        return list.join(u',');
    }

private slots:
    // Each test builds its own program with its own extra statements, so only cleanup is shared.
    void cleanup() { m_app.reset(); }

    void enterRenumbersByDateAndClosesSilently() {
        m_app = yearEndProgram();
        MessageRecorder messages;
        bool shown = false;
        whenModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmRenumerarAsientos*>(dialog);
            QVERIFY(form);
            shown = true;
            QCOMPARE(form->windowTitle(), QStringLiteral("Renumerar Asientos"));
            QCOMPARE(form->lblInfo->text(),
                     QStringLiteral("Este proceso renumerará todos los asientos del\n"
                                    "ejercició en función de la fecha de los mismos\n"
                                    "en orden descendente. \n"
                                    "El mismo es irreversible ¿Confirma?"));
            grabForReview(form, QStringLiteral("RenumerarAsientos"));
            // Every line of the text shows whole, above the help panel, and so do the buttons.
            QCOMPARE(clipped(form), QStringList());
            // The label's preferred height must fit within its actual height; when it does not,
            // the failure reports both values.
            QVERIFY2(form->lblInfo->sizeHint().height() <= form->lblInfo->height(),
                     qPrintable(QStringLiteral("the text needs %1 px, has %2")
                                    .arg(form->lblInfo->sizeHint().height())
                                    .arg(form->lblInfo->height())));
            // The whole frame, title bar included, must fit a 1024 by 768 screen.
            QVERIFY(QRect(0, 0, 1024, 768).contains(QRect(QPoint(), form->frameGeometry().size())));
            // Return on the confirm button runs the renumbering. No expect() was set, so any
            // message shown fails the test.
            QTest::keyClick(form->btnConfirmar, Qt::Key_Return);
        });
        frmMain->actRenumerarAsientos->trigger();
        QVERIFY(shown);
        VERIFY_MESSAGES(messages);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(numbers(), QStringLiteral("1:1,3:2,2:3,4:4"));
    }

    void aRefusedRunLeavesNothingRenumberedAndTheDialogUsable() {
        // Year 1 is marked closed, so the database refuses each run.
        m_app = yearEndProgram(kReservedEntries +
                               "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;");
        MessageRecorder messages;
        messages.expect();
        messages.expect();
        // Two F5 presses, each refused with one message, match the two expect() calls, and Escape
        // then closes the dialog.
        whenModal([&](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_F5);
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog, Qt::Key_F5); // the failed run was rolled back: a new one starts
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frmMain->actRenumerarAsientos->trigger();
        VERIFY_MESSAGES(messages);
        for (const QString& text : messages.texts())
            QVERIFY2(text.contains(QStringLiteral("El ejercicio está cerrado")), qPrintable(text));
        // The numbers still match the starting 1:1,2:2,3:3,4:4, so neither refusal left anything
        // renumbered.
        QCOMPARE(numbers(), QStringLiteral("1:1,2:2,3:3,4:4"));
    }

    void entriesHeldElsewhereKeepTheRunFromStarting_data() {
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("sentence");
        // A new entry of another company open in another program.
        QTest::newRow("an entry open")
            << int(EntriesHeldElsewhere::Hold::EntryOpen)
            << QStringLiteral("Hay asientos abiertos o cambios en asientos sin confirmar, en esta "
                              "u otras ventanas o en otros programas: no se puede renumerar los "
                              "asientos mientras tanto. Vuelva a intentarlo cuando terminen.");
        QTest::newRow("another renumbering running")
            << int(EntriesHeldElsewhere::Hold::CloseRunning)
            << QStringLiteral("Otro usuario está cerrando un ejercicio o renumerando asientos en "
                              "este momento: no se puede renumerar los asientos hasta que "
                              "termine. Intente nuevamente en unos instantes.");
    }

    void entriesHeldElsewhereKeepTheRunFromStarting() {
        // The run cannot start, says why, and goes through once the other program has ended.
        QFETCH(int, hold);
        QFETCH(QString, sentence);
        // Entry 1 starts with the number 9, so seeing 1:1 afterwards proves the second run went
        // through.
        m_app = yearEndProgram("update ASIENTOS set NUMERO = 9 where ID_ASIENTO = 1;");
        // Takes the data row's hold in another connection before the dialog opens, so the first F5
        // meets it.
        EntriesHeldElsewhere other(m_app->path(), EntriesHeldElsewhere::Hold(hold), 3);
        MessageRecorder messages;
        messages.expect();
        whenModal([&](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_F5);
            QVERIFY(dialog->isVisible());
            // Rolling back the other transaction releases the hold. The second F5 can then run and
            // close the dialog without a message, which is why there is a single expect().
            other.transaction.rollback();
            QTest::keyClick(dialog, Qt::Key_F5);
        });
        frmMain->actRenumerarAsientos->trigger();
        VERIFY_MESSAGES(messages);
        // The refusal must begin with the row's sentence followed by a blank line, with further
        // text allowed after it.
        QVERIFY2(messages.texts().value(0).startsWith(sentence + QStringLiteral("\n\n")),
                 qPrintable(messages.texts().value(0)));
        QCOMPARE(numbers(), QStringLiteral("1:1,3:2,2:3,4:4"));
    }
};

MARVESTA_TEST_MAIN(tst_RenumerarAsientos)
#include "tst_RenumerarAsientos.moc"
