/*
 * Editor for one company: name and CUIT, both bound to the owner's data source. Focus goes to the
 * name when the editor is shown and again after Confirmar y Nuevo, ready for the next record.
 */
#include "Empresa.h"

#include "accounting/framework/StandardABMForm.h"
#include "platform/ui/DBEdits.h"

#include <QLabel>

// Global handle to the editor; it becomes null when the editor is destroyed.
QPointer<TfrmEmpresa> frmEmpresa;

// The owner is taken to be a TfrmStandardABMForm. The CUIT mask groups its characters as 2, 8 and
// 1.
TfrmEmpresa::TfrmEmpresa(QWidget* owner)
    : TfrmEditForm(owner)
    , lblNombre(new QLabel(QStringLiteral("Nombre :"), this))
    , edtNombre(new ui::DBTextEdit(this))
    , lblCuit(new QLabel(QStringLiteral("CUIT :"), this))
    , mskCuit(new ui::DBMaskEdit(this)) {
    setObjectName(QStringLiteral("frmEmpresa"));
    ui::DataSource* source = static_cast<TfrmStandardABMForm*>(owner)->DataSource;
    edtNombre->setObjectName(QStringLiteral("edtNombre"));
    edtNombre->setDataSource(source);
    edtNombre->setDataField(QStringLiteral("NOMBRE"));
    mskCuit->setObjectName(QStringLiteral("mskCuit"));
    mskCuit->setEditMask(QStringLiteral("##-########-#"));
    mskCuit->setAlignment(Qt::AlignCenter);
    mskCuit->setDataSource(source);
    mskCuit->setDataField(QStringLiteral("CUIT"));
    lblNombre->setGeometry(20, 30, 80, 21);
    edtNombre->setGeometry(100, 30, 280, 21);
    lblCuit->setGeometry(20, 70, 80, 21);
    mskCuit->setGeometry(100, 70, 120, 21);
    lblNombre->setBuddy(edtNombre);
    lblCuit->setBuddy(mskCuit);
    bindHint(edtNombre);
    bindHint(mskCuit);
    setTabOrderChain({edtNombre, mskCuit, btnConfirmarYNuevo, btnConfirmar, btnCancelar});

    // The items exist and are empty: the panel shows nothing.
    for (const QString& item :
         {QStringLiteral("edtNombre"), QStringLiteral("btnConfirmarYNuevo"),
          QStringLiteral("btnConfirmar"), QStringLiteral("btnCancelar"), QStringLiteral("form")})
        mulHints.add(item);
}

void TfrmEmpresa::FormShow() {
    TfrmEditForm::FormShow();
    edtNombre->setFocus();
}

// Focus goes back to the name so the next company is entered from the first field.
void TfrmEmpresa::actConfirmarYNuevoExecute() {
    TfrmEditForm::actConfirmarYNuevoExecute();
    edtNombre->setFocus();
}
