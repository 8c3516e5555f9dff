/*
 * Picker dialog. FormCreate starts the transaction if it is not active and opens the data set,
 * disabling Confirmar when there are no rows. Confirmar stores field 0 of the current row in
 * IdSeleccionado and closes with OK. Cancelar, Esc and the close button clear Confirmado and close
 * with Cancel. A double-click on a cell clicks the Confirmar button, so it takes the same command
 * path.
 */
#include "StandardSeleccionForm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"

TfrmStandardSeleccionForm::TfrmStandardSeleccionForm(QWidget* owner)
    : TfrmSeleccionForm(owner) {
    // The modal results of the buttons: Confirmar ends with OK, Cancelar with Cancel.
    ui::connectCommand(actConfirmar, this, [this] {
        actConfirmarExecute();
        QDialog::done(QDialog::Accepted);
    });
    ui::connectCommand(actCancelar, this, [this] {
        actCancelarExecute();
        QDialog::done(QDialog::Rejected);
    });
    connect(grdGeneric, &ui::DBGrid::dblClick, this, [this] { grdGenericDBTableViewDblClick(); });
    setTabOrderChain({grdGeneric, btnConfirmar, btnCancelar});
}

void TfrmStandardSeleccionForm::FormCreate() {
    if (!Transaction->isActive())
        Transaction->start();
    DataSet->open();
    if (DataSet->isEmpty())
        actConfirmar->setEnabled(false);
}

void TfrmStandardSeleccionForm::actConfirmarExecute() {
    Confirmado = true;
    // Field 0 is read as an integer, so the query's first column must be the ID.
    IdSeleccionado = DataSet->field(0).asInteger();
}

void TfrmStandardSeleccionForm::actCancelarExecute() {
    Confirmado = false;
}

void TfrmStandardSeleccionForm::grdGenericDBTableViewDblClick() {
    // Double-clicks outside a cell, such as on the header or on empty space, are ignored.
    if (grdGeneric->hitTestAtPointer() == ui::DBGrid::HitArea::Cell)
        btnConfirmar->click();
}

void TfrmStandardSeleccionForm::reject() {
    actCancelar->trigger();
}
