/*
 * Builds the picker window: a sortable grid over one data set that reads through its own
 * read-committed transaction on the accounting connection, with Confirmar and Cancelar buttons
 * driven by commands in an action list. The destructor frees the grid, data set and transaction in
 * reverse order of dependence, and resizing keeps the grid and buttons tied to the right and
 * bottom edges.
 */
#include "SeleccionForm.h"

#include "CommandButtons.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

// The data set is built on *Transaction, which works because Transaction is declared before
// DataSet and is therefore initialised first.
TfrmSeleccionForm::TfrmSeleccionForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , grdGeneric(new ui::DBGrid(this))
    , Actions(new ui::ActionList(this))
    , Transaction(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , DataSet(new db::DataSet(*Transaction))
    , DataSource(new ui::DataSource(DataSet, this)) {
    // The picker writes nothing: whatever ends its transaction, a commit is enough.
    Transaction->setEndAction(db::Transaction::EndAction::Commit);
    Transaction->setObjectName(QStringLiteral("Transaction"));
    DataSet->setObjectName(QStringLiteral("DataSet"));
    DataSource->setObjectName(QStringLiteral("DataSource"));
    Actions->setObjectName(QStringLiteral("Actions"));
    actConfirmar = framework::addCommand(this, Actions, QStringLiteral("actConfirmar"), QString(),
                                         0, QStyle::SP_DialogOkButton);
    actCancelar = framework::addCommand(this, Actions, QStringLiteral("actCancelar"), QString(), 0,
                                        QStyle::SP_DialogCancelButton);
    grdGeneric->setObjectName(QStringLiteral("grdGeneric"));
    grdGeneric->setSortable(true);
    grdGeneric->setDataSource(DataSource);
    btnConfirmar = framework::makeCommandButton(this, QStringLiteral("btnConfirmar"), actConfirmar);
    btnConfirmar->setDefault(true);
    btnCancelar = framework::makeCommandButton(this, QStringLiteral("btnCancelar"), actCancelar);
    setClientSize(420, 400);
}

TfrmSeleccionForm::~TfrmSeleccionForm() {
    // The grid goes before the data set it shows, the data set before the transaction it reads
    // through.
    delete grdGeneric;
    delete DataSet;
    delete Transaction;
}

void TfrmSeleccionForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    // With a 420 by 400 window the grid is 346 by 310 at (10, 10), leaving a 64-pixel column on
    // the right for the buttons.
    grdGeneric->setGeometry(10, 10, width() - 74, height() - 90);
    // Both buttons sit 55 pixels from the right edge; at height 400 Confirmar is at y 225 and
    // Cancelar 50 pixels lower at 275.
    btnConfirmar->move(width() - 55, height() - 175);
    btnCancelar->move(width() - 55, height() - 125);
}
