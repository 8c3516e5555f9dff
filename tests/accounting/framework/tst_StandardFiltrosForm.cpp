/*
 * Tests the filter dialogs that write a query window's filter fields: the general one, the journal
 * one without an account group, and the presentation-balance one. Each test builds a fresh window
 * and dialog through abrir, links them, and drives the dialog's boxes, editors, lists, keys and
 * buttons. It then reads the window's fields after F5, which confirms and leaves the dialog open,
 * or after Confirmar. cleanup frees the dialog before the window, restores fiscal year 1 if a test
 * changed it, and fails on any message box still pending.
 */
#include "ConsultaPrueba.h"

#include "support/ApplicationTestMain.h"

#include "accounting/framework/Filtro.h"
#include "accounting/framework/FiltroBalancePresentacion.h"
#include "accounting/framework/FiltroDiario.h"
#include "accounting/framework/GruposFiltro.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// Keeps the list's order, so a check also proves that the ids are not repeated or reordered.
QList<int> valores(const TIntegerList& list) {
    QList<int> values;
    for (const TInteger& item : list)
        values.append(item.Value);
    return values;
}

QStringList textos(const ui::CheckListBox* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// False for no focus. A focused child counts too, since date editors and lists hand focus to inner
// widgets.
bool dentroDe(const QWidget* focus, const QWidget* control) {
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

class tst_StandardFiltrosForm : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosPrueba> m_books;
    std::unique_ptr<TfrmConsultaPrueba> m_window;
    // Declared after m_window, so that when the test object is destroyed the dialog goes before
    // the window it points to.
    std::unique_ptr<TfrmStandardFiltrosForm> m_dialog;

    // The opener's calling order: the query window first, then its dialog, shown.
    template <typename Dialog> Dialog* abrir() {
        // The window is created first because the dialog is linked to it before the dialog is
        // shown.
        m_window = std::make_unique<TfrmConsultaPrueba>(nullptr);
        auto* dialog = new Dialog(nullptr);
        m_dialog.reset(dialog);
        dialog->frmConsulta = m_window.get();
        if (!showActive(dialog))
            qWarning("the filter dialog did not become active");
        return dialog;
    }
    TGrupoFiltrosAsiento* asientos() const { return m_dialog->gbxAsientos; }
    TGrupoFiltroCuentas* cuentas() const { return m_dialog->gbxFiltrosCuentas; }
    void confirmar() { QTest::mouseClick(m_dialog->btnConfirmar, Qt::LeftButton); }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosPrueba>(); }
    void cleanupTestCase() { m_books.reset(); }
    void cleanup() {
        m_dialog.reset();
        m_window.reset();
        // aYearWithoutEntriesAndOnePostableAccount switches to year 2; restoring year 1 keeps the
        // defaults that the other tests expect.
        if (dtaSource->IdEjercicioActual != 1)
            dtaSource->SeleccionarEjercicio(1);
        VERIFY_MESSAGES(m_books->strayMessages());
    }

    void defaultsComeFromTheFiscalYear() {
        abrir<TfrmFiltro>();
        QCOMPARE(m_dialog->windowTitle(),
                 QStringLiteral("Ingrese los datos de filtrado del Informe"));
        ui::DateEdit* desde = asientos()->edtFechaDesde;
        // The bounds default to the first and last days of fiscal year 1, and dates outside that
        // year are clamped to those two days.
        QCOMPARE(desde->date(), QDate(2026, 1, 1));
        QCOMPARE(asientos()->edtFechaHasta->date(), QDate(2026, 12, 31));
        // Only dates of the year are accepted.
        desde->setDate(QDate(2025, 6, 1));
        QCOMPARE(desde->date(), QDate(2026, 1, 1));
        asientos()->edtFechaHasta->setDate(QDate(2027, 1, 1));
        QCOMPARE(asientos()->edtFechaHasta->date(), QDate(2026, 12, 31));
        // The lowest and highest number of the year (the entry being edited counts).
        QCOMPARE(asientos()->edtNumeroDesde->value(), 1);
        QCOMPARE(asientos()->edtNumeroHasta->value(), 5);
        QCOMPARE(asientos()->edtNumeroHasta->maximum(), 5);
        QCOMPARE(textos(asientos()->clbTiposAsiento),
                 (QStringList{"SIN CATEGORIZAR", "10 - Ventas", "20 - Compras", "30 - Sueldos"}));
        // "SIN CATEGORIZAR" has no id, while the real types have ids, such as 2 at row 2.
        QCOMPARE(asientos()->clbTiposAsiento->id(0), std::nullopt);
        QCOMPARE(asientos()->clbTiposAsiento->id(2), std::optional<int>(2));
        QCOMPARE(textos(asientos()->clbAsientosEspeciales),
                 (QStringList{"Asiento de Apertura", "Asiento de Refundición",
                              "Ajuste por Inflación", "Asiento de Cierre"}));
        // Postable accounts only; the lowest and the highest code preselected.
        QCOMPARE(cuentas()->cbxCodigoCuentaDesde->count(), 3);
        QCOMPARE(cuentas()->cbxCodigoCuentaDesde->currentText(), QStringLiteral("110100"));
        QCOMPARE(cuentas()->cbxCuentaDesde->currentText(), QStringLiteral("Caja"));
        QCOMPARE(cuentas()->cbxCodigoCuentaHasta->currentText(), QStringLiteral("300000"));
        QCOMPARE(cuentas()->cbxCuentaHasta->currentText(), QStringLiteral("Capital Social"));
        // Every box unticked, every editor, list and list button disabled.
        for (QCheckBox* box : m_dialog->findChildren<QCheckBox*>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        for (QWidget* control : {static_cast<QWidget*>(asientos()->edtNumeroDesde),
                                 static_cast<QWidget*>(asientos()->edtFechaHasta),
                                 static_cast<QWidget*>(asientos()->clbTiposAsiento),
                                 static_cast<QWidget*>(asientos()->btnTiposAsientoTodos),
                                 static_cast<QWidget*>(asientos()->clbAsientosEspeciales),
                                 static_cast<QWidget*>(asientos()->btnAsientosEspecialesNinguno),
                                 static_cast<QWidget*>(cuentas()->cbxCodigoCuentaDesde),
                                 static_cast<QWidget*>(cuentas()->cbxCuentaHasta)})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    }

    void aYearWithoutEntriesAndOnePostableAccount() {
        // Year 2 has no entries, only the uncategorised type and a single postable account, which
        // is both bounds.
        dtaSource->SeleccionarEjercicio(2);
        abrir<TfrmFiltro>();
        // With no entries, both number bounds are 0.
        QCOMPARE(asientos()->edtNumeroDesde->value(), 0);
        QCOMPARE(asientos()->edtNumeroHasta->value(), 0);
        QCOMPARE(asientos()->edtFechaDesde->date(), QDate(2027, 1, 1));
        QCOMPARE(textos(asientos()->clbTiposAsiento), QStringList{"SIN CATEGORIZAR"});
        QCOMPARE(cuentas()->cbxCodigoCuentaDesde->currentText(), QStringLiteral("110100"));
        QCOMPARE(cuentas()->cbxCodigoCuentaHasta->currentText(), QStringLiteral("110100"));
    }

    void nothingTickedPassesNoFilter() {
        abrir<TfrmFiltro>();
        confirmar();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        // Accepting with no boxes ticked leaves every flag false and both id lists empty.
        QVERIFY(!m_window->FiltraNumero);
        QVERIFY(!m_window->FiltraFecha);
        QVERIFY(!m_window->FiltraTiposAsiento);
        QVERIFY(!m_window->TiposAsientoSinCategorizar);
        QVERIFY(!m_window->FiltraAsientosEspeciales);
        QVERIFY(!m_window->FiltraCuentas);
        QVERIFY(m_window->IdsTiposAsiento.isEmpty());
        QVERIFY(m_window->IdsAsientosEspeciales.isEmpty());
    }

    void todosTicksSinCategorizarAndF5ThenConfirmarPassEachIdOnce() {
        abrir<TfrmFiltro>();
        QCheckBox* box = asientos()->chkFiltrarTiposAsiento;
        box->setFocus();
        // Space ticks the box, which enables the types list and its buttons.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(asientos()->clbTiposAsiento->isEnabled());
        QVERIFY(asientos()->btnTiposAsientoTodos->isEnabled());
        // The list buttons are not in the tab sequence: the user clicks them.
        QTest::mouseClick(asientos()->btnTiposAsientoTodos, Qt::LeftButton);
        QVERIFY(asientos()->clbTiposAsiento->isChecked(0));
        QTest::keyClick(m_dialog.get(), Qt::Key_F5);
        QVERIFY(m_dialog->isVisible()); // F5 confirms without closing
        QVERIFY(m_window->FiltraTiposAsiento);
        QVERIFY(m_window->TiposAsientoSinCategorizar);
        // "SIN CATEGORIZAR" becomes the flag rather than an id, so only 1, 2 and 3 are written.
        QCOMPARE(valores(m_window->IdsTiposAsiento), (QList<int>{1, 2, 3}));
        confirmar();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // A second confirmation replaces the list, so it is still 1, 2 and 3 and no id appears
        // twice.
        QCOMPARE(valores(m_window->IdsTiposAsiento), (QList<int>{1, 2, 3}));
        // The window then stores each id once.
        QVERIFY(showActive(m_window.get()));
        // Once shown, the window stores each id once: three work rows, not six.
        QCOMPARE(m_window->dtsPrueba->value(QStringLiteral("TIPOS_VISTOS")).toInt(), 3);
        // "Nin&guno" unticks them all again.
        QTest::mouseClick(asientos()->btnTiposAsientoNinguno, Qt::LeftButton);
        QVERIFY(!asientos()->clbTiposAsiento->isChecked(0));
        QCOMPARE(asientos()->clbTiposAsiento->checkedIds(), QList<int>{});
    }

    void anUntickedBoxPassesNoIdsAndKeepsItsTicks() {
        abrir<TfrmFiltro>();
        asientos()->chkFiltrarTiposAsiento->click();
        asientos()->clbTiposAsiento->setChecked(0, true);
        asientos()->clbTiposAsiento->setChecked(2, true);
        // The second click unticks the box again; the ticks remain in the list even though the
        // list is disabled.
        asientos()->chkFiltrarTiposAsiento->click();
        QVERIFY(!asientos()->clbTiposAsiento->isEnabled());
        QVERIFY(!asientos()->btnTiposAsientoNinguno->isEnabled());
        QVERIFY(asientos()->clbTiposAsiento->isChecked(2));
        QTest::keyClick(m_dialog.get(), Qt::Key_F5);
        QVERIFY(!m_window->FiltraTiposAsiento);
        QVERIFY(m_window->IdsTiposAsiento.isEmpty());
        // "SIN CATEGORIZAR" is read whatever the box says; the window ignores it unset.
        QVERIFY(m_window->TiposAsientoSinCategorizar);
    }

    void theFirstSpecialKindReachesTheWindow() {
        abrir<TfrmFiltro>();
        QCheckBox* box = asientos()->chkFiltrarAsientosEspeciales;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        ui::CheckListBox* list = asientos()->clbAsientosEspeciales;
        // Tab moves focus from the box into the list it has just enabled.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(dentroDe(QApplication::focusWidget(), list));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(list->isChecked(0));
        confirmar();
        QVERIFY(m_window->FiltraAsientosEspeciales);
        QCOMPARE(valores(m_window->IdsAsientosEspeciales), QList<int>{1});
        // Leaving the list dropped its highlight but kept the tick.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(list->isChecked(0));
    }

    void numbersAndDatesOfTickedBoxes() {
        abrir<TfrmFiltro>();
        asientos()->chkFiltrarNumero->click();
        asientos()->edtNumeroDesde->setValue(2);
        asientos()->edtNumeroHasta->setValue(4);
        asientos()->chkFiltrarFecha->click();
        asientos()->edtFechaDesde->setDate(QDate(2026, 3, 1));
        QTest::keyClick(m_dialog.get(), Qt::Key_F5);
        QVERIFY(m_window->FiltraNumero);
        QCOMPARE(m_window->NumeroDesde, 2);
        QCOMPARE(m_window->NumeroHasta, 4);
        QVERIFY(m_window->FiltraFecha);
        QCOMPARE(m_window->FechaDesde.date(), QDate(2026, 3, 1));
        // The upper date bound keeps its default of the year's last day.
        QCOMPARE(m_window->FechaHasta.date(), QDate(2026, 12, 31));
        // An untick keeps the bounds the last confirm wrote.
        asientos()->chkFiltrarNumero->click();
        // With the box unticked, changing the editor does not reach the window: NumeroDesde keeps
        // 2.
        asientos()->edtNumeroDesde->setValue(1);
        QTest::keyClick(m_dialog.get(), Qt::Key_F5);
        QVERIFY(!m_window->FiltraNumero);
        QCOMPARE(m_window->NumeroDesde, 2);
    }

    void enterMovesOnCheckBoxesWithoutTickingOrConfirming() {
        abrir<TfrmFiltro>();
        QCheckBox* numero = asientos()->chkFiltrarNumero;
        numero->setFocus();
        // Return moves focus without ticking the box, and the disabled number editors are skipped.
        QTest::keyClick(numero, Qt::Key_Return);
        QVERIFY(!numero->isChecked());
        // The number editors are disabled: the next control is the date box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(asientos()->chkFiltrarFecha));
        QTest::keyClick(asientos()->chkFiltrarFecha, Qt::Key_Space);
        // Keypad Enter moves on just as Return does.
        QTest::keyClick(asientos()->chkFiltrarFecha, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dentroDe(QApplication::focusWidget(), asientos()->edtFechaDesde));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dentroDe(QApplication::focusWidget(), asientos()->edtFechaHasta));
        QVERIFY(m_dialog->isVisible());
        // Moving with Enter confirmed nothing, so the window's date flag is still false.
        QVERIFY(!m_window->FiltraFecha); // nothing was confirmed
        // On a button Enter presses it.
        m_dialog->btnConfirmar->setFocus();
        QTest::keyClick(m_dialog->btnConfirmar, Qt::Key_Return);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(m_window->FiltraFecha);
    }

    void choosingAnAccountByItsDescriptionChangesItsCode() {
        abrir<TfrmFiltro>();
        cuentas()->chkFiltrarCuenta->setFocus();
        QTest::keyClick(cuentas()->chkFiltrarCuenta, Qt::Key_Space);
        QVERIFY(cuentas()->cbxCuentaHasta->isEnabled());
        ui::DBLookupCombo* hasta = cuentas()->cbxCuentaHasta;
        hasta->setFocus();
        // The description and code combos are linked: changing either one moves the other to the
        // same account.
        QTest::keyClick(hasta, Qt::Key_Up); // from "Capital Social" to "Banco Nación"
        QCOMPARE(hasta->currentText(), QStringLiteral("Banco Nación"));
        QCOMPARE(cuentas()->cbxCodigoCuentaHasta->currentText(), QStringLiteral("110200"));
        ui::DBLookupCombo* codigoDesde = cuentas()->cbxCodigoCuentaDesde;
        codigoDesde->setFocus();
        // Down moves the code from 110100 to 110200, and the description follows.
        QTest::keyClick(codigoDesde, Qt::Key_Down);
        QCOMPARE(cuentas()->cbxCuentaDesde->currentText(), QStringLiteral("Banco Nación"));
        confirmar();
        QVERIFY(m_window->FiltraCuentas);
        QCOMPARE(m_window->CuentaDesde, QStringLiteral("110200"));
        QCOMPARE(m_window->CuentaHasta, QStringLiteral("110200"));
    }

    void cancelKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << true;
        QTest::newRow("F12 does nothing") << int(Qt::Key_F12) << false;
    }

    void cancelKeys() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        abrir<TfrmFiltro>();
        // Set to -1 first, since Rejected is 0, so an untouched result can be told apart from a
        // cancel.
        m_dialog->setResult(-1);
        QTest::keyClick(m_dialog.get(), Qt::Key(key));
        QCOMPARE(m_dialog->isVisible(), !closes);
        QCOMPARE(m_dialog->result(), closes ? int(QDialog::Rejected) : -1);
    }

    void cancelButtonCancels() {
        abrir<TfrmFiltro>();
        asientos()->chkFiltrarNumero->click();
        QTest::mouseClick(m_dialog->btnCancelar, Qt::LeftButton);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        // Cancelling writes nothing, even for a box that was ticked.
        QVERIFY(!m_window->FiltraNumero);
    }

    void journalDialogHasNoAccountGroup() {
        abrir<TfrmFiltroDiario>();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Filtrar Informe Diario"));
        QVERIFY(!cuentas()->isVisible());
        // With the account group hidden, the dialog shrinks to 355 pixels, and the buttons end
        // above the help label.
        QCOMPARE(m_dialog->height(), 355);
        QVERIFY(m_dialog->btnCancelar->geometry().bottom() < m_dialog->lblAyuda->y());
        // Tab never reaches the hidden group.
        asientos()->chkFiltrarAsientosEspeciales->setFocus();
        // Tab goes from the last entry control straight to Confirmar.
        QTest::keyClick(asientos()->chkFiltrarAsientosEspeciales, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_dialog->btnConfirmar));
        confirmar();
        QVERIFY(!m_window->FiltraCuentas);
    }

    void presentationDialogListsSummarisingAccounts() {
        abrir<TfrmFiltroBalancePresentacion>();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Filtros del Balance de Presentación"));
        // Summarising accounts are listed too: five codes, starting at 100000 "Activo".
        QCOMPARE(cuentas()->cbxCodigoCuentaDesde->count(), 5);
        QCOMPARE(cuentas()->cbxCodigoCuentaDesde->currentText(), QStringLiteral("100000"));
        QCOMPARE(cuentas()->cbxCuentaDesde->currentText(), QStringLiteral("Activo"));
        QCOMPARE(cuentas()->cbxCodigoCuentaHasta->currentText(), QStringLiteral("300000"));
        cuentas()->chkFiltrarCuenta->click();
        cuentas()->cbxCuentaHasta->setCurrentIndex(
            cuentas()->cbxCuentaHasta->findText(QStringLiteral("Caja y Bancos")));
        confirmar();
        QCOMPARE(m_window->CuentaDesde, QStringLiteral("100000"));
        // The description "Caja y Bancos" gives 110000 as the upper code.
        QCOMPARE(m_window->CuentaHasta, QStringLiteral("110000"));
    }
};

MARVESTA_TEST_MAIN(tst_StandardFiltrosForm)
#include "tst_StandardFiltrosForm.moc"
