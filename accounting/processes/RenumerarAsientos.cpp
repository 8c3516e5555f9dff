/*
 * Dialog that asks for confirmation and then renumbers the current year's entries in one
 * transaction. Confirmar starts the transaction with the entries reserved, runs RENUMERAR_ASIENTOS
 * through procesos::renumerarAsientos and commits. Cancel, Escape and the close button all go
 * through actCancelar.
 */
#include "RenumerarAsientos.h"

#include "DialogoProceso.h"
#include "ProcesoEjercicio.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Command.h"

#include <QLabel>

TfrmRenumerarAsientos* frmRenumerarAsientos = nullptr;

TfrmRenumerarAsientos::TfrmRenumerarAsientos(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , lblInfo(new QLabel(this))
    // Reserves the entries when the run starts (procesos::iniciarConAsientosReservados): an entry
    // open in an editor elsewhere refuses it at once, before anything is renumbered.
    , trsRenumerarAsientos(new db::Transaction(*dtaSource->dbConta,
                                               db::Transaction::Kind::ReadCommittedLatest, this))
    , RenumerarAsientosActions(new ui::ActionList(this)) {
    setObjectName(QStringLiteral("frmRenumerarAsientos"));
    setWindowTitle(QStringLiteral("Renumerar Asientos"));
    // Tall enough for the four lines of the text and the two buttons above the help panel.
    setClientSize(400, 190);
    trsRenumerarAsientos->setObjectName(QStringLiteral("trsRenumerarAsientos"));
    // A transaction still open when it ends is rolled back, not committed.
    trsRenumerarAsientos->setEndAction(db::Transaction::EndAction::Rollback);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(12, 12, 320, 96);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    procesos::agregarBotones(this, RenumerarAsientosActions, actConfirmar, actCancelar,
                             btnConfirmar, btnCancelar);
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });
    btnConfirmar->setDefault(true);
    setTabOrderChain({btnConfirmar, btnCancelar});
    FormCreate();
}

void TfrmRenumerarAsientos::FormCreate() {
    lblInfo->setText(QStringLiteral("Este proceso renumerará todos los asientos del\n"
                                    "ejercició en función de la fecha de los mismos\n"
                                    "en orden descendente. \n"
                                    "El mismo es irreversible ¿Confirma?"));
}

void TfrmRenumerarAsientos::actConfirmarExecute() {
    // Throws if the entries cannot be reserved; the guard below is then never built, and the
    // dialog stays open so Confirmar can be tried again.
    procesos::iniciarConAsientosReservados(*trsRenumerarAsientos,
                                           QStringLiteral("renumerar los asientos"));
    db::TransactionGuard guard(*trsRenumerarAsientos); // a failed run is rolled back at once
    procesos::renumerarAsientos(*trsRenumerarAsientos, dtaSource->IdEjercicioActual);
    // The dialog closes as Accepted only after the commit; if the procedure throws, the guard
    // rolls back and done() is not reached.
    guard.commit();
    QDialog::done(QDialog::Accepted);
}

void TfrmRenumerarAsientos::actCancelarExecute() {
    QDialog::done(QDialog::Rejected);
}

// Escape and the title-bar close are routed to actCancelar, so every way out takes the same path.
void TfrmRenumerarAsientos::reject() {
    actCancelar->trigger();
}
