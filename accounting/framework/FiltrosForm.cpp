/*
 * Builds the filter dialog from the entry-filter group and the account-filter group, both created
 * as children of this form. Confirmar and Cancelar are added as commands in FiltrosActions, with
 * buttons kept at the right edge. The tab order runs through both groups and then the buttons. The
 * groups are created in the initializer list, because the layout, hint binding and tab chain below
 * all need them.
 */
#include "FiltrosForm.h"

#include "CommandButtons.h"
#include "GruposFiltro.h"

#include "platform/ui/EnterAsTab.h"

TfrmFiltrosForm::TfrmFiltrosForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , gbxAsientos(new TGrupoFiltrosAsiento(this, this))
    , gbxFiltrosCuentas(new TGrupoFiltroCuentas(this, this))
    , FiltrosActions(new ui::ActionList(this))
    , EnterAsTab(new ui::EnterAsTab(this)) {
    setObjectName(QStringLiteral("frmFiltrosForm"));
    setWindowTitle(QStringLiteral("Ingrese los datos de filtrado del Informe"));
    FiltrosActions->setObjectName(QStringLiteral("FiltrosActions"));
    EnterAsTab->setObjectName(QStringLiteral("EnterAsTab"));
    // Without this, Enter on a check box would not move focus to the next control.
    EnterAsTab->setCheckBoxesMoveOn(true);
    gbxAsientos->move(10, 10);
    gbxFiltrosCuentas->move(10, 280);

    actConfirmar = framework::addCommand(this, FiltrosActions, QStringLiteral("actConfirmar"),
                                         QStringLiteral("Confirmar"), Qt::Key_F5,
                                         QStyle::SP_DialogApplyButton);
    actCancelar = framework::addCommand(this, FiltrosActions, QStringLiteral("actCancelar"),
                                        QStringLiteral("Cancelar"), Qt::Key_F12,
                                        QStyle::SP_DialogCancelButton);
    btnConfirmar = framework::makeCommandButton(this, QStringLiteral("btnConfirmar"), actConfirmar);
    btnCancelar = framework::makeCommandButton(this, QStringLiteral("btnCancelar"), actCancelar);
    // With auto-default off, focusing a button does not make it the one Enter presses. Each button
    // is also bound to the help panel's hints.
    for (ui::ActionButton* button : {btnConfirmar, btnCancelar}) {
        button->setAutoDefault(false);
        bindHint(button);
    }
    // This must run after both buttons exist, since the chain ends with them.
    AplicarOrdenTabulacion();
    setClientSize(555, 480);
}

void TfrmFiltrosForm::AplicarOrdenTabulacion() {
    QList<QWidget*> order = gbxAsientos->OrdenTabulacion();
    order += gbxFiltrosCuentas->OrdenTabulacion();
    order += {btnConfirmar, btnCancelar};
    setTabOrderChain(order);
}

void TfrmFiltrosForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    // x follows width() - 60 on every resize, so the buttons stay the same distance from the right
    // edge when the dialog widens.
    btnConfirmar->move(width() - 60, 15);
    btnCancelar->move(width() - 60, 65);
}
