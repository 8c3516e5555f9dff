#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class TGrupoFiltroCuentas;
class TGrupoFiltrosAsiento;
namespace ui {
class ActionButton;
class EnterAsTab;
} // namespace ui

// Layout of a report filter dialog: the group of entry filters on top, the group of
// account filters below it, Confirmar (F5) and Cancelar (F12, Esc) on the right, the help
// panel under everything. Enter moves on like Tab, on check boxes too.
class TfrmFiltrosForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmFiltrosForm(QWidget* owner);

    TGrupoFiltrosAsiento* gbxAsientos;
    TGrupoFiltroCuentas* gbxFiltrosCuentas;
    ui::ActionList* FiltrosActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;
    ui::EnterAsTab* EnterAsTab;

    // The tab order of the groups' controls, then the two buttons.
    void AplicarOrdenTabulacion();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
