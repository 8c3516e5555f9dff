/*
 * Lists the entry templates of the current fiscal year by concept. FormCreate binds the year and
 * creates a new template editor owned by this list; it also stores that editor in the global
 * frmAsientoModelo. Add and modify load the editor, and MostrarEditor shows it modally and
 * re-reads the list.
 */
#include "AsientosModelo.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmAsientosModelo> frmAsientosModelo;

TfrmAsientosModelo::TfrmAsientosModelo(QWidget* owner)
    : TfrmStandardABMForm(owner) {
    setObjectName(QStringLiteral("frmAsientosModelo"));
    setWindowTitle(QStringLiteral("Asientos Modelo"));
    setClientSize(400, 400);
    DataSet->setSelectSql(QStringLiteral("select ID_ASIENTO_MODELO, CONCEPTO from ASIENTOS_MODELO\n"
                                         "where REF_EJERCICIO = :ID_EJERCICIO"));
    // The template's lines go with it (the database removes them).
    DataSet->setDeleteSql(QStringLiteral(
        "delete from ASIENTOS_MODELO where ID_ASIENTO_MODELO = :OLD_ID_ASIENTO_MODELO"));
    grdGeneric->setColumns({{QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 305}});
    // No help texts: the items are empty.
    for (const QString& item :
         {QStringLiteral("grdGeneric"), QStringLiteral("btnAgregar"),
          QStringLiteral("btnModificar"), QStringLiteral("btnEliminar"),
          QStringLiteral("btnListar"), QStringLiteral("btnCerrar"), QStringLiteral("form")})
        mulHints.add(item);

    FormCreate();
}

void TfrmAsientosModelo::FormCreate() {
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardABMForm::FormCreate();
    // The editor is a child of this form, so it goes away with the form. m_editor is a QPointer
    // and turns null if the editor is deleted first.
    m_editor = new TfrmAsientoModelo(this);
    frmAsientoModelo = m_editor;
}

void TfrmAsientosModelo::actAgregarExecute() {
    m_editor->NuevoModelo();
    MostrarEditor();
}

void TfrmAsientosModelo::actModificarExecute() {
    if (DataSet->isEmpty())
        return;
    // The empty check above makes sure there is a current row to read the id from.
    m_editor->AbrirModelo(DataSet->field(QStringLiteral("ID_ASIENTO_MODELO")).asInteger());
    MostrarEditor();
}

void TfrmAsientosModelo::MostrarEditor() {
    m_editor->exec();
    // Saved templates show; the list starts again from its first row.
    DataSet->close();
    DataSet->open();
    grdGeneric->setFocus();
}
