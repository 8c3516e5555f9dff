/*
 * Drives the opening-entry dialog by keyboard in a program whose books closedYearCopied builds,
 * one fresh program per test through init and cleanup. Each test hands whenModal a handler that
 * inspects and operates the dialog, then triggers the menu action that opens it. Once the dialog
 * has closed, the test checks the messages the MessageRecorder caught and reads year 2's entries
 * through committed. The expect() calls match in number the messages each test goes on to compare,
 * and VERIFY_MESSAGES checks them after the action returns.
 */
#include "ProcessFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/YearEndChecks.h"

#include "accounting/processes/GenerarAsientoApertura.h"
#include "platform/ui/LookupCombo.h"

#include <QLabel>

// The opening-entry command in year 2 of the hand-worked books, after year 1 was closed and
// its master data copied: the years offered, the confirmation without a year, the entry.
class tst_GenerarAsientoApertura : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

    // Year 4 of company 1 is closed without a closing entry; year 3 belongs to company 2.
    static QString closedYearCopied() {
        // Starts from the reserved entries, runs the two year-end procedures on year 1, marks it
        // closed and copies its master data into year 2. It then adds year 4 and makes year 2
        // company 1's current year, so the dialog works against year 2.
        return kReservedEntries +
               QStringLiteral(
                   "execute procedure GENERAR_ASIENTO_RESULTADO 1, 7;\n"
                   "execute procedure GENERAR_CIERRE_PATRIMONIO 1;\n"
                   "update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = 1;\n"
                   "execute procedure TRASLADAR_DATOS 1, 2, 1, 1, 1, 1;\n"
                   "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
                   "FECHA_FIN, CERRADO,"
                   " VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)"
                   " values (4, 1, 'Ejercicio 2025', '2025-01-01', '2025-12-31', 1, 1, 6, 1);\n"
                   "update EMPRESAS set REF_EJERCICIO_ACTUAL = 2 where ID_EMPRESA = 1;\n");
    }

private slots:
    // Each test gets its own program over freshly built books, so no test sees entries another one
    // created.
    void init() { m_app = yearEndProgram(closedYearCopied()); }
    void cleanup() { m_app.reset(); }

    // The procedure's refusal reads as its own sentence, without the server's frame, and
    // the dialog stays open to cancel.
    void anAccountMissingInTheNewYearIsNamedInASentence() {
        // Drops the program init built before building one whose year 2 lacks account 110200, so
        // only the second program is open while this test runs.
        m_app.reset();
        m_app = yearEndProgram(closedYearCopied() +
                               QStringLiteral("delete from CUENTAS where REF_EJERCICIO = 2 and "
                                              "CODIGO = '110200';\n"));
        MessageRecorder messages;
        messages.expect();
        bool stayedOpen = false;
        // Down picks the only year offered and Return confirms. The closing entry uses 110200, so
        // the run is refused, and the dialog must still be visible before F12 closes it.
        whenModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmGenerarAsientoApertura*>(dialog);
            QVERIFY(form);
            form->cbxEjercicioAnterior->setFocus();
            QTest::keyClick(form->cbxEjercicioAnterior, Qt::Key_Down);
            QTest::keyClick(form->cbxEjercicioAnterior, Qt::Key_Return);
            stayedOpen = form->isVisible();
            QTest::keyClick(form, Qt::Key_F12);
        });
        frmMain->actGenerarAsientoApertura->trigger();
        VERIFY_MESSAGES(messages);
        QVERIFY(stayedOpen);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("El ejercicio actual no tiene una cuenta imputable con "
                                            "el código 110200, que usa el asiento de cierre.")});
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        // Nothing was committed in year 2, so the refused run left no partial opening entry
        // behind.
        QCOMPARE(m_app->committed(QStringLiteral("select count(*) from ASIENTOS where "
                                                 "REF_EJERCICIO = 2")),
                 QList<QStringList>({{"0"}}));
    }

    void offersClosedYearsAndOpensTheChosenOne() {
        MessageRecorder messages;
        messages.expect(); // no year chosen
        messages.expect(); // done
        bool shown = false;
        whenModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmGenerarAsientoApertura*>(dialog);
            QVERIFY(form);
            shown = true;
            QCOMPARE(form->windowTitle(), QStringLiteral("Generar Asiento de Apertura"));
            QCOMPARE(form->lblInfo->text(),
                     QStringLiteral("Este proceso genera un asiento de apertura en el\n"
                                    "ejercicio actual de la empresa inviertiendo\n"
                                    "el asiento de cierre del ejercicio seleccionado. \n"
                                    "Deben existir las cuentas de los movimientos del mismo\n"
                                    "ya sean cargadas manualmente o con la opción de trasalado\n"
                                    "de datos. El primer asiento de apertura de una empresa no\n"
                                    "debe ser cargado mediante esta opción sino de forma manual\n"
                                    "en Asientos."));
            // One item and index -1: the list holds a single year to take the closing entry from,
            // and nothing is chosen until the user picks it.
            QCOMPARE(form->cbxEjercicioAnterior->count(), 1);
            QCOMPARE(form->cbxEjercicioAnterior->itemText(0), QStringLiteral("Ejercicio 2026"));
            QCOMPARE(form->cbxEjercicioAnterior->currentIndex(), -1);
            QString help;
            QVERIFY(form->mulHints.textAt(0, help));
            QCOMPARE(
                help,
                QStringLiteral(
                    "Especifique el ejercicio desde el cual se tomará el asiento de cierre\n"));
            // F5 with nothing chosen is refused with the first recorded message, which reads the
            // empty selection as an invalid integer, and the dialog stays open.
            QTest::keyClick(form, Qt::Key_F5);
            QVERIFY(form->isVisible());
            form->cbxEjercicioAnterior->setFocus();
            QTest::keyClick(form->cbxEjercicioAnterior, Qt::Key_Down);
            // Captures the dialog with the year highlighted but not yet confirmed.
            grabForReview(form, QStringLiteral("GenerarAsientoApertura"));
            QTest::keyClick(form->cbxEjercicioAnterior, Qt::Key_Return);
        });
        frmMain->actGenerarAsientoApertura->trigger();
        QVERIFY(shown);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("'' no es un valor entero válido."),
                              QStringLiteral("Proceso completado exitosamente.")}));
        // Five movements across year 2's special entries, with debit and credit sums both 1800.00,
        // so the generated opening entry balances.
        QCOMPARE(m_app->committed(
                     QStringLiteral("select count(*), sum(M.DEBE), sum(M.HABER) from ASIENTOS A"
                                    " join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
                                    " where A.REF_EJERCICIO = 2 and A.ASIENTO_ESPECIAL = 1")),
                 QList<QStringList>({{"5", "1800.00", "1800.00"}}));
    }

    void cancelRollsBack() {
        bool shown = false;
        // F12 closes the dialog without running it, and the query then proves that nothing reached
        // year 2.
        whenModal([&](QDialog* dialog) {
            shown = true;
            QTest::keyClick(dialog, Qt::Key_F12);
        });
        frmMain->actGenerarAsientoApertura->trigger();
        QVERIFY(shown);
        QCOMPARE(m_app->committed(
                     QStringLiteral("select count(*) from ASIENTOS where REF_EJERCICIO = 2")),
                 QList<QStringList>({{"0"}}));
    }
};

MARVESTA_TEST_MAIN(tst_GenerarAsientoApertura)
#include "tst_GenerarAsientoApertura.moc"
