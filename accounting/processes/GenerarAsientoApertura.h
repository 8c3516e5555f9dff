#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class QLabel;
namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class ActionButton;
class DataSource;
class DBLookupCombo;
} // namespace ui

// Creates the opening entry of the current year by inverting the closing entry of an
// earlier year of the same company, chosen from the years that hold one. A failure shows
// the error box and keeps the dialog and its transaction, so the user can choose again or
// cancel (which rolls back).
class TfrmGenerarAsientoApertura : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmGenerarAsientoApertura(QWidget* owner);

    db::Transaction* trsAsientoApertura;
    db::DataSet* qryEjerciciosCerrados;
    ui::DataSource* srcEjerciciosCerrados;
    QLabel* lblEjercicioAnterior;
    ui::DBLookupCombo* cbxEjercicioAnterior;
    QLabel* lblInfo;
    ui::ActionList* GenerarAsientoAperturaActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    void FormCreate();
    void actConfirmarExecute();
    void actCancelarExecute();

    void reject() override;
};

extern TfrmGenerarAsientoApertura* frmGenerarAsientoApertura;
