#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class QCheckBox;
class QLabel;
class QTreeWidget;
namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class ActionButton;
}

// Copies master data of another fiscal year, of any company, into the current year: the
// chart of accounts, cost centres, entry types and templates, each chosen by a check box.
// The source year is picked in a grid of companies with their years below them.
class TfrmTrasladoDatos : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmTrasladoDatos(QWidget* owner);

    db::Transaction* trsTrasladoDatos;
    db::DataSet* dtsEmpresas;
    db::DataSet* dtsEjercicios;
    QCheckBox* chkCopiarCuentas;
    QCheckBox* chkCopiarCentrosCostos;
    QCheckBox* chkCopiarTiposAsiento;
    QCheckBox* chkCopiarAsientosModelo;
    QLabel* Label1;
    // Company rows (LevelEmpresa: "Nombre", CUIT) holding their year rows (LevelEjercicio:
    // "Descripción", "Inicio", "Fin"; the year's ID_EJERCICIO is kept in the row's data).
    QTreeWidget* grdEjercicioFuente;
    ui::ActionList* TrasladoDatosActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    void FormCreate();
    void actConfirmarExecute();
    void actCancelarExecute();

    void reject() override;

private:
    void llenarGrilla();
};

extern TfrmTrasladoDatos* frmTrasladoDatos;
