/*
 * Base list window with six commands: add, modify, delete, list, refresh and close. Each command
 * has a function key and an icon and is bound to a virtual Execute method that subclasses
 * override. It also gets a button with a hint. resizeEvent keeps the buttons in a column on the
 * right edge, with Cerrar near the bottom. The keypad keys *, + and − trigger modify, add and
 * delete. done lets the dialog end only when FormCloseQuery agrees.
 */
#include "ABMForm.h"

#include "CommandButtons.h"
#include "platform/ui/Command.h"

#include <QKeyEvent>
#include <QStyle>

using framework::addCommand;
using framework::makeCommandButton;

TfrmABMForm::TfrmABMForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , ABMActions(new ui::ActionList(this)) {
    // Closing the window also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    ABMActions->setObjectName(QStringLiteral("ABMActions"));
    actAgregar = addCommand(this, ABMActions, QStringLiteral("actAgregar"),
                            QStringLiteral("Agregar"), Qt::Key_F5, QStyle::SP_FileDialogNewFolder);
    actModificar =
        addCommand(this, ABMActions, QStringLiteral("actModificar"), QStringLiteral("Modificar"),
                   Qt::Key_F6, QStyle::SP_FileDialogDetailedView);
    actEliminar = addCommand(this, ABMActions, QStringLiteral("actEliminar"),
                             QStringLiteral("Eliminar"), Qt::Key_F7, QStyle::SP_TrashIcon);
    actListar = addCommand(this, ABMActions, QStringLiteral("actListar"), QStringLiteral("Listar"),
                           Qt::Key_F9, QStyle::SP_FileDialogListView);
    actActualizar = addCommand(this, ABMActions, QStringLiteral("actActualizar"),
                               QStringLiteral("Actualizar"), Qt::Key_F10, QStyle::SP_BrowserReload);
    actCerrar = addCommand(this, ABMActions, QStringLiteral("actCerrar"), QStringLiteral("Cerrar"),
                           Qt::Key_F12, QStyle::SP_DialogCloseButton);
    // Each lambda makes a virtual call, so the override in the subclass is the one that runs.
    ui::connectCommand(actAgregar, this, [this] { actAgregarExecute(); });
    ui::connectCommand(actModificar, this, [this] { actModificarExecute(); });
    ui::connectCommand(actEliminar, this, [this] { actEliminarExecute(); });
    ui::connectCommand(actListar, this, [this] { actListarExecute(); });
    ui::connectCommand(actActualizar, this, [this] { actActualizarExecute(); });
    ui::connectCommand(actCerrar, this, [this] { actCerrarExecute(); });

    btnAgregar = makeCommandButton(this, QStringLiteral("btnAgregar"), actAgregar);
    btnModificar = makeCommandButton(this, QStringLiteral("btnModificar"), actModificar);
    btnEliminar = makeCommandButton(this, QStringLiteral("btnEliminar"), actEliminar);
    btnListar = makeCommandButton(this, QStringLiteral("btnListar"), actListar);
    btnCerrar = makeCommandButton(this, QStringLiteral("btnCerrar"), actCerrar);
    // Every button is registered for hints, so focusing it shows the hint stored under its object
    // name.
    for (QWidget* button : {static_cast<QWidget*>(btnAgregar), static_cast<QWidget*>(btnModificar),
                            static_cast<QWidget*>(btnEliminar), static_cast<QWidget*>(btnListar),
                            static_cast<QWidget*>(btnCerrar)})
        bindHint(button);
    setClientSize(500, 335);
}

void TfrmABMForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    // Example: at 660 × 540, x is 605, the four buttons sit at y 10, 60, 110 and 160, and Cerrar
    // sits at 540 − 125 = 415.
    const int x = width() - 55;
    int y = 10;
    for (QWidget* button : {static_cast<QWidget*>(btnAgregar), static_cast<QWidget*>(btnModificar),
                            static_cast<QWidget*>(btnEliminar), static_cast<QWidget*>(btnListar)}) {
        button->move(x, y);
        y += 50;
    }
    btnCerrar->move(x, height() - 70 - 10 - 45);
}

void TfrmABMForm::actCerrarExecute() {
    close();
}

void TfrmABMForm::FormKeyDown(QKeyEvent* event) {
    // Only the keypad keys are mapped here; the same characters typed on the main keyboard trigger
    // nothing.
    if (ui::isKeypadKey(event, Qt::Key_Asterisk))
        actModificar->trigger();
    else if (ui::isKeypadKey(event, Qt::Key_Plus))
        actAgregar->trigger();
    else if (ui::isKeypadKey(event, Qt::Key_Minus))
        actEliminar->trigger();
}

void TfrmABMForm::done(int result) {
    // If FormCloseQuery returns false, the result is dropped and the dialog stays open.
    if (FormCloseQuery())
        TfrmBasicHelpForm::done(result);
}
