#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class ActionButton;
class DataSource;
class DBGrid;
} // namespace ui

// Layout of a picker: the rows of one query in a read-only, sortable grid, Confirmar (the
// default button) and Cancelar (Esc).
class TfrmSeleccionForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmSeleccionForm(QWidget* owner);
    ~TfrmSeleccionForm() override;

    ui::DBGrid* grdGeneric;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;
    ui::ActionList* Actions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    db::Transaction* Transaction;
    db::DataSet* DataSet;
    ui::DataSource* DataSource;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
