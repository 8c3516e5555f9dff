/*
 * Builds the record editor's three commands on F5, F6 and F12, with their buttons bound to the
 * help panel, chained in tab order and placed down the right edge. The data set comes from the
 * parent when it is a TfrmStandardABMForm; FormShow reads its state to set the title and to show
 * Confirmar y Nuevo only when inserting. Confirming posts and closes with Accepted, cancelling
 * cancels and closes with Rejected, and reject triggers the same cancel action.
 */
#include "EditForm.h"

#include "CommandButtons.h"
#include "StandardABMForm.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"

TfrmEditForm::TfrmEditForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , ctrEnterAsTab(new ui::EnterAsTab(this))
    , EditActions(new ui::ActionList(this)) {
    EditActions->setObjectName(QStringLiteral("EditActions"));
    ctrEnterAsTab->setObjectName(QStringLiteral("ctrEnterAsTab"));
    actConfirmarYNuevo = framework::addCommand(
        this, EditActions, QStringLiteral("actConfirmarYNuevo"),
        QStringLiteral("Confirmar y Nuevo"), Qt::Key_F5, QStyle::SP_FileDialogNewFolder);
    actConfirmar = framework::addCommand(this, EditActions, QStringLiteral("actConfirmar"),
                                         QStringLiteral("Confirmar"), Qt::Key_F6,
                                         QStyle::SP_DialogApplyButton);
    actCancelar = framework::addCommand(this, EditActions, QStringLiteral("actCancelar"),
                                        QStringLiteral("Cancelar"), Qt::Key_F12,
                                        QStyle::SP_DialogCancelButton);
    ui::connectCommand(actConfirmarYNuevo, this, [this] { actConfirmarYNuevoExecute(); });
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });

    btnConfirmarYNuevo = framework::makeCommandButton(this, QStringLiteral("btnConfirmarYNuevo"),
                                                      actConfirmarYNuevo);
    btnConfirmar = framework::makeCommandButton(this, QStringLiteral("btnConfirmar"), actConfirmar);
    btnCancelar = framework::makeCommandButton(this, QStringLiteral("btnCancelar"), actCancelar);
    for (QWidget* button :
         {static_cast<QWidget*>(btnConfirmarYNuevo), static_cast<QWidget*>(btnConfirmar),
          static_cast<QWidget*>(btnCancelar)})
        bindHint(button);
    // The buttons take tab orders 0 to 2, which select help items 0 to 2 unless texts are looked
    // up by name; the first one gets the focus.
    setTabOrderChain({btnConfirmarYNuevo, btnConfirmar, btnCancelar});
    setClientSize(495, 235);
}

void TfrmEditForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    // Buttons at x = width - 55, 50 apart from y = 10: at the default width 495, x is 440.
    const int x = width() - 55;
    btnConfirmarYNuevo->move(x, 10);
    btnConfirmar->move(x, 60);
    btnCancelar->move(x, 110);
}

db::DataSet* TfrmEditForm::GetDataSet() {
    // Only a parent that is a TfrmStandardABMForm supplies a data set; any other parent gives
    // null.
    auto* list = qobject_cast<TfrmStandardABMForm*>(parent());
    return list ? list->DataSet : nullptr;
}

void TfrmEditForm::FormShow() {
    TfrmBasicHelpForm::FormShow();
    db::DataSet* ds = GetDataSet();
    // Edit hides Confirmar y Nuevo and Insert shows it; in any other state the title and the
    // action stay as they were.
    if (ds->state() == db::DataSet::State::Edit) {
        actConfirmarYNuevo->setVisible(false);
        setWindowTitle(QStringLiteral("Modificando.."));
    } else if (ds->state() == db::DataSet::State::Insert) {
        actConfirmarYNuevo->setVisible(true);
        setWindowTitle(QStringLiteral("Agregando.."));
    }
}

void TfrmEditForm::actConfirmarYNuevoExecute() {
    db::DataSet* ds = GetDataSet();
    // Posts the record, then appends a blank one, so the window stays open for the next record.
    ds->post();
    ds->append();
}

void TfrmEditForm::actConfirmarExecute() {
    GetDataSet()->post();
    // The result is Accepted only after post has returned.
    QDialog::done(QDialog::Accepted);
}

void TfrmEditForm::actCancelarExecute() {
    GetDataSet()->cancel();
    QDialog::done(QDialog::Rejected);
}

// Routes Esc and the close button through the action, so an override of actCancelarExecute handles
// them too.
void TfrmEditForm::reject() {
    actCancelar->trigger();
}
