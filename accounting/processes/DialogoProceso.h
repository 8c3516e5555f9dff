#pragma once

#include "platform/ui/ActionList.h"

class QDialog;
namespace ui {
class ActionButton;
}

namespace procesos {

// The Confirmar (F5) and Cancelar (F12) commands of a process dialog and their 45 x 45
// buttons down its right edge.
void agregarBotones(QDialog* dialog, ui::ActionList* list, ui::Action*& actConfirmar,
                    ui::Action*& actCancelar, ui::ActionButton*& btnConfirmar,
                    ui::ActionButton*& btnCancelar);

} // namespace procesos
