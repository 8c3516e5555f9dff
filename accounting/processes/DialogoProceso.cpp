/*
 * Adds the two standard commands of a process dialog and places their buttons.
 */
#include "DialogoProceso.h"

#include "accounting/framework/CommandButtons.h"

#include <QDialog>

namespace procesos {

void agregarBotones(QDialog* dialog, ui::ActionList* list, ui::Action*& actConfirmar,
                    ui::Action*& actCancelar, ui::ActionButton*& btnConfirmar,
                    ui::ActionButton*& btnCancelar) {
    // The list is named after the dialog without its first three letters, so frmCerrarEjercicio
    // gives CerrarEjercicioActions.
    list->setObjectName(dialog->objectName().mid(3) + QStringLiteral("Actions"));
    actConfirmar = framework::addCommand(dialog, list, QStringLiteral("actConfirmar"),
                                         QStringLiteral("Confirmar"), Qt::Key_F5,
                                         QStyle::SP_DialogApplyButton);
    actCancelar = framework::addCommand(dialog, list, QStringLiteral("actCancelar"),
                                        QStringLiteral("Cancelar"), Qt::Key_F12,
                                        QStyle::SP_DialogCancelButton);
    btnConfirmar =
        framework::makeCommandButton(dialog, QStringLiteral("btnConfirmar"), actConfirmar);
    btnCancelar = framework::makeCommandButton(dialog, QStringLiteral("btnCancelar"), actCancelar);
    // The buttons are placed from the dialog's current width, 55 in from the right and 50 apart. A
    // 470-wide dialog puts both at x 415.
    btnConfirmar->move(dialog->width() - 55, 12);
    btnCancelar->move(dialog->width() - 55, 62);
    // With auto-default off, Enter on a focused button does not press it. A dialog that wants
    // Enter to confirm sets a default itself.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
}

} // namespace procesos
