#pragma once

#include "ReglasCuenta.h"

#include "accounting/framework/ABMForm.h"

#include <QPointer>

namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class DataSource;
class DBTreeList;
} // namespace ui

// The chart of accounts of the current fiscal year as a tree, in its own transaction:
// add, modify and delete through the account editor, expand and collapse, print.
class TfrmCuentas : public TfrmABMForm {
    Q_OBJECT
public:
    explicit TfrmCuentas(QWidget* owner);
    ~TfrmCuentas() override;

    ui::DBTreeList* treCuentas;
    db::Transaction* trsCuentas;
    db::DataSet* dtsCuentas;
    ui::DataSource* srcCuentas;
    ui::Action* actExpandirTodo;
    ui::Action* actContraerTodo;
    ui::ActionButton* btnExpandirTodo;
    ui::ActionButton* btnContraerTodo;

    void FormCreate();
    bool FormCloseQuery() override;
    void actAgregarExecute() override;
    void actModificarExecute() override;
    void actEliminarExecute() override;
    void actListarExecute() override;
    void actActualizarExecute() override;
    void actExpandirTodoExecute();
    void actContraerTodoExecute();
    void dtsCuentasBeforeInsert();
    void dtsCuentasNewRecord();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Code of an account, read in the chart's transaction.
    QString CodigoDeCuenta(const db::Value& id);

    cuentas::ValoresCuentaNueva m_valoresNueva;
};

extern QPointer<TfrmCuentas> frmCuentas;
