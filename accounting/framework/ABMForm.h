#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

namespace ui {
class ActionButton;
}

// Layout of a list window: a column of command buttons with function-key and keypad
// shortcuts. The window frees itself when closed.
class TfrmABMForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmABMForm(QWidget* owner);

    ui::ActionButton* btnAgregar;
    ui::ActionButton* btnModificar;
    ui::ActionButton* btnEliminar;
    ui::ActionButton* btnListar;
    ui::ActionButton* btnCerrar;
    ui::ActionList* ABMActions;
    ui::Action* actAgregar;
    ui::Action* actModificar;
    ui::Action* actEliminar;
    ui::Action* actListar;
    ui::Action* actActualizar;
    ui::Action* actCerrar;

    virtual void actAgregarExecute() {}
    virtual void actModificarExecute() {}
    virtual void actEliminarExecute() {}
    virtual void actListarExecute() {}
    virtual void actActualizarExecute() {}
    virtual void actCerrarExecute();

    // The keypad's "+", "*" and "-" run Agregar, Modificar and Eliminar wherever the focus
    // is; the key still reaches the control.
    void FormKeyDown(QKeyEvent* event) override;
    // Asked before the window closes, by any means; an error keeps it open.
    virtual bool FormCloseQuery() { return true; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
