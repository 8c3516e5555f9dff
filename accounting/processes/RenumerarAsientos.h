#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class QLabel;
namespace db {
class Transaction;
}
namespace ui {
class ActionButton;
}

// Renumbers the entries of the current year by their dates, the oldest first (see
// RENUMERAR_ASIENTOS). A failed run is rolled back at once: the error box shows the
// database's message, nothing is renumbered and the dialog stays usable.
class TfrmRenumerarAsientos : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmRenumerarAsientos(QWidget* owner);

    QLabel* lblInfo;
    db::Transaction* trsRenumerarAsientos;
    ui::ActionList* RenumerarAsientosActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    void FormCreate();
    void actConfirmarExecute();
    void actCancelarExecute();

    void reject() override;
};

extern TfrmRenumerarAsientos* frmRenumerarAsientos;
