/*
 * Implements the cost-centre editor, a TfrmEditForm with one data-bound description field whose
 * data source comes from the owning list window. FormShow and confirm-and-new both run the base
 * behaviour first. Each then returns the focus to the description, so the user can type the next
 * entry at once.
 */
#include "CentroCosto.h"

#include "accounting/framework/StandardABMForm.h"
#include "platform/ui/DBEdits.h"

#include <QLabel>

// QPointer clears itself when the editor is destroyed.
QPointer<TfrmCentroCosto> frmCentroCosto;

TfrmCentroCosto::TfrmCentroCosto(QWidget* owner)
    : TfrmEditForm(owner)
    , lblDescripcion(new QLabel(QStringLiteral("Descripción :"), this))
    , edtDescripcion(new ui::DBTextEdit(this)) {
    setObjectName(QStringLiteral("frmCentroCosto"));
    edtDescripcion->setObjectName(QStringLiteral("edtDescripcion"));
    // Requires owner to be a TfrmStandardABMForm; the edit writes into that window's data source.
    edtDescripcion->setDataSource(static_cast<TfrmStandardABMForm*>(owner)->DataSource);
    edtDescripcion->setDataField(QStringLiteral("DESCRIPCION"));
    lblDescripcion->setGeometry(20, 30, 90, 21);
    edtDescripcion->setGeometry(110, 30, 280, 21);
    lblDescripcion->setBuddy(edtDescripcion);
    bindHint(edtDescripcion);
    setTabOrderChain({edtDescripcion, btnConfirmarYNuevo, btnConfirmar, btnCancelar});
    for (const QString& item :
         {QStringLiteral("edtDescripcion"), QStringLiteral("btnConfirmarYNuevo"),
          QStringLiteral("btnConfirmar"), QStringLiteral("btnCancelar"), QStringLiteral("form")})
        mulHints.add(item);
}

void TfrmCentroCosto::FormShow() {
    TfrmEditForm::FormShow();
    edtDescripcion->setFocus();
}

void TfrmCentroCosto::actConfirmarYNuevoExecute() {
    TfrmEditForm::actConfirmarYNuevoExecute();
    edtDescripcion->setFocus();
}
