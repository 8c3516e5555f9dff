/*
 * Exercises the data-copy dialog after init makes year 2 company 1's current year, so the grid
 * offers other years as sources. The handler passed to whenModal checks the company tree, picks a
 * year by keyboard and confirms with F5. counts() then reads the result as the numbers of
 * accounts, cost centres, entry types and templates in year 2. The second test opens the dialog
 * twice in one program, so the second copy meets what the first committed.
 */
#include "ProcessFixture.h"

#include "support/ApplicationTestMain.h"

#include "accounting/processes/TrasladoDatos.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

// The copy command in year 2 of the hand-worked books: the companies and years offered, the
// message without a year, the copy of the ticked kinds, and a refused copy.
class tst_TrasladoDatos : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;

    // Builds one space-separated string from four subqueries over the one-row RDB$DATABASE table,
    // so a single cell holds all four counts, for example 10 2 0 0.
    QString counts() const {
        return m_app
            ->committed(QStringLiteral(
                "select (select count(*) from CUENTAS where REF_EJERCICIO = 2) || ' ' ||"
                " (select count(*) from CENTROS_COSTOS where REF_EJERCICIO = 2) || ' ' ||"
                " (select count(*) from TIPOS_ASIENTO where REF_EJERCICIO = 2) || ' ' ||"
                " (select count(*) from ASIENTOS_MODELO where REF_EJERCICIO = 2) from "
                "RDB$DATABASE"))
            .value(0)
            .value(0);
    }

    // Picks year 1 with the keyboard: the first company row, opened, its first year.

private slots:
    // Year 2 becomes the current year, which is the target of every copy here and the year left
    // out of the grid.
    void init() {
        m_app = yearEndProgram(
            QStringLiteral("update EMPRESAS set REF_EJERCICIO_ACTUAL = 2 where ID_EMPRESA = 1;"));
    }
    void cleanup() { m_app.reset(); }

    void copiesTheTickedKindsOfTheChosenYear() {
        MessageRecorder messages;
        messages.expect(); // no year
        messages.expect(); // done
        bool shown = false;
        whenModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmTrasladoDatos*>(dialog);
            QVERIFY(form);
            shown = true;
            QCOMPARE(form->windowTitle(), QStringLiteral("Traslado de Datos"));
            QTreeWidget* grid = form->grdEjercicioFuente;
            // Companies by name, each collapsed; the current year is not offered.
            QCOMPARE(grid->topLevelItemCount(), 2);
            QCOMPARE(grid->topLevelItem(0)->text(0), QStringLiteral("Otra S.R.L."));
            QCOMPARE(grid->topLevelItem(1)->text(0), QStringLiteral("Quorlane S.A."));
            QCOMPARE(grid->topLevelItem(1)->text(1), QStringLiteral("30-12345678-9"));
            QVERIFY(!grid->topLevelItem(0)->isExpanded() && !grid->topLevelItem(1)->isExpanded());
            QCOMPARE(grid->topLevelItem(1)->childCount(), 1);
            QCOMPARE(grid->topLevelItem(1)->child(0)->data(0, Qt::UserRole).toInt(), 1);
            QCOMPARE(grid->topLevelItem(0)->child(0)->text(0), QStringLiteral("Otra 2027"));
            // Its dates as every list shows them, with four-digit years.
            QCOMPARE(grid->topLevelItem(0)->child(0)->text(2), QStringLiteral("01/01/2027"));
            QCOMPARE(grid->topLevelItem(0)->child(0)->text(3), QStringLiteral("31/12/2027"));
            const QFontMetrics metrics(grid->font());
            // Each date must fit its column with 8 pixels to spare for the cell's margins.
            for (int c : {2, 3}) // whole within the cell's margins
                QVERIFY(metrics.horizontalAdvance(grid->topLevelItem(0)->child(0)->text(c)) + 8 <=
                        grid->columnWidth(c));
            // F5 before a year is chosen yields the first recorded message and keeps the dialog
            // open.
            QTest::keyClick(form, Qt::Key_F5);
            QVERIFY(form->isVisible());
            // Templates and entry types left out.
            for (QCheckBox* box : {form->chkCopiarTiposAsiento, form->chkCopiarAsientosModelo}) {
                box->setFocus();
                // Space unticks each box, which counts() later shows as 0 entry types and 0
                // templates.
                QTest::keyClick(box, Qt::Key_Space);
                QTest::keyClick(box, Qt::Key_Return); // never confirms
            }
            QVERIFY(form->isVisible());
            form->grdEjercicioFuente->setFocus();
            // Right expands the second company's row and Down moves onto its only year, which must
            // then be the sole selection.
            form->grdEjercicioFuente->setCurrentItem(grid->topLevelItem(1));
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(grid->currentItem()->text(0), QStringLiteral("Ejercicio 2026"));
            QCOMPARE(grid->selectedItems(), QList<QTreeWidgetItem*>({grid->currentItem()}));
            grabForReview(form, QStringLiteral("TrasladoDatos"));
            // F5 now copies from the chosen year into year 2, giving the second message and counts
            // of 10 accounts and 2 cost centres.
            QTest::keyClick(form, Qt::Key_F5);
        });
        frmMain->actTrasladoDatos->trigger();
        QVERIFY(shown);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Error: debe seleccionar un ejercicio como fuente"),
                              QStringLiteral("Proceso finalizado exitosamente..")}));
        QCOMPARE(counts(), QStringLiteral("10 2 0 0"));
    }

    void aRefusedCopyChangesNothing() {
        // Company 2's year holds one account only: its template-free chart copies, but year
        // 2 then has accounts, and a second copy of accounts is refused.
        MessageRecorder messages;
        messages.expect();
        messages.expect();
        messages.expect();
        // Each run picks the first company's first year by keyboard and presses F5 in a freshly
        // opened dialog.
        for (int run = 0; run < 2; ++run) {
            whenModal([&](QDialog* dialog) {
                auto* form = qobject_cast<TfrmTrasladoDatos*>(dialog);
                QTreeWidget* grid = form->grdEjercicioFuente;
                grid->setFocus();
                grid->setCurrentItem(grid->topLevelItem(0));
                QTest::keyClick(grid, Qt::Key_Right);
                QTest::keyClick(grid, Qt::Key_Down);
                QTest::keyClick(form, Qt::Key_F5);
            });
            frmMain->actTrasladoDatos->trigger();
        }
        VERIFY_MESSAGES(messages);
        // Three messages: the first run's success, then for the second run a general failure
        // followed by the database's own sentence shown with the error icon.
        QCOMPARE(messages.texts().value(0), QStringLiteral("Proceso finalizado exitosamente.."));
        QCOMPARE(messages.texts().value(1),
                 QStringLiteral("Error: el proceso no ha sido completado exitosamente"));
        QVERIFY2(messages.texts().value(2).contains(QStringLiteral(
                     "El ejercicio actual ya tiene plan de cuentas: no se traslada otro.")),
                 qPrintable(messages.texts().value(2)));
        QCOMPARE(messages.shown().value(2).icon, ui::MessageIcon::Error);
        // Year 2 still holds only the one account from the first run, so the refused copy
        // committed nothing.
        QCOMPARE(counts(), QStringLiteral("1 0 0 0"));
    }
};

MARVESTA_TEST_MAIN(tst_TrasladoDatos)
#include "tst_TrasladoDatos.moc"
