#pragma once

#include "accounting/framework/StandardConsultaForm.h"

#include <QPointer>

namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class Action;
class DataSource;
class MasterDetailGrid;
} // namespace ui

// The journal: for the current fiscal year, the entries that pass the filter, each with its
// lines under it; previews, prints and exports the journal (the text export as the
// paginated text journal) and opens the ledger of a line's account. Frees itself when
// closed. The main window's "Diario" opens it after TfrmFiltroDiario.
class TfrmDiario : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    explicit TfrmDiario(QWidget* owner);
    ~TfrmDiario() override;

    db::Transaction* trsDiario;
    db::DataSet* dtsDiarioAsientos;
    db::DataSet* dtsDiarioMovimientos; // what the printed and the text journal write
    ui::DataSource* srcDiarioAsientos;
    ui::DataSource* srcDiarioMovimientos;
    ui::MasterDetailGrid* grdDiario;
    ui::Action* actMayorCuenta;
    ui::Action* actExpandirTodo;
    ui::Action* actContraerTodo;

    void FormShow() override;
    void GuardarPosicion(QString& Posicion) override;
    void RestaurarPosicion(const QString& Posicion) override;

    // The ledger of the focused line's account (MostrarMayorCuenta, with its refusal under
    // a number filter). Without a focused line there is no account, and nothing opens.
    void actMayorCuentaExecute();
    void actExpandirTodoExecute();
    void actContraerTodoExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Inputs and work rows of one of the two data sets.
    void AsignarParametros(db::DataSet& dataSet);
};

extern QPointer<TfrmDiario> frmDiario;
