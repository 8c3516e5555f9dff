/*
 * Sets up the company list on the standard add/modify/delete window. The constructor gives the
 * inherited data set its select, insert, modify, delete and refresh statements and its key
 * generator, lays out two grid columns and registers each control's hint lines, then calls
 * FormCreate. FormCreate runs the base set-up first and then builds the single company editor,
 * which the base reaches through frmEdicion.
 */
#include "Empresas.h"

#include "Empresa.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmEmpresas> frmEmpresas;

namespace {
// These are the navigation and execute lines shared by every button's hints below. Each button's
// list is its own first line followed by N and E.
const QString N =
    QStringLiteral("Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]");
const QString E = QStringLiteral("[SPACE] o [ENTER] ejecuta");
} // namespace

TfrmEmpresas::TfrmEmpresas(QWidget* owner)
    : TfrmStandardABMForm(owner) {
    setObjectName(QStringLiteral("frmEmpresas"));
    setWindowTitle(QStringLiteral("Empresas"));
    DataSet->setSelectSql(QStringLiteral("select * from EMPRESAS"));
    DataSet->setInsertSql(
        QStringLiteral("insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT)\n"
                       "values (:ID_EMPRESA, :NOMBRE, :REF_EJERCICIO_ACTUAL, :CUIT)"));
    // The key itself may be rewritten. The row is found by its previous value, OLD_ID_EMPRESA, and
    // the new values, ID_EMPRESA included, are written over it.
    DataSet->setModifySql(
        QStringLiteral("update EMPRESAS set ID_EMPRESA = :ID_EMPRESA, NOMBRE = :NOMBRE,\n"
                       "REF_EJERCICIO_ACTUAL = :REF_EJERCICIO_ACTUAL, CUIT = :CUIT\n"
                       "where ID_EMPRESA = :OLD_ID_EMPRESA"));
    DataSet->setDeleteSql(
        QStringLiteral("delete from EMPRESAS where ID_EMPRESA = :OLD_ID_EMPRESA"));
    // Rereads one row by its current ID_EMPRESA, so after a modify that changed the key it looks
    // the row up under the new value.
    DataSet->setRefreshSql(
        QStringLiteral("select ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT from EMPRESAS\n"
                       "where ID_EMPRESA = :ID_EMPRESA"));
    DataSet->setKeyGenerator(QStringLiteral("ID_EMPRESA"), QStringLiteral("GEN_EMPRESAS_ID"));
    grdGeneric->setColumns({
        {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 275},
        {QStringLiteral("CUIT"), QStringLiteral("CUIT"), 105, Qt::AlignCenter},
    });

    mulHints.add(QStringLiteral("grdGeneric"),
                 {QStringLiteral("Lista de Empresas"),
                  QStringLiteral("Moverse <flecha_abajo> o <flecha_arriba>"),
                  QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]")});
    mulHints.add(QStringLiteral("btnAgregar"),
                 {QStringLiteral("Agrega una Empresa al Sistema [+] o [F5]"), N, E});
    mulHints.add(QStringLiteral("btnModificar"),
                 {QStringLiteral("Modifica la Empresa seleccionada [*] o [F6]"), N, E});
    mulHints.add(
        QStringLiteral("btnEliminar"),
        {QStringLiteral("Elimina la Empresa seleccionada [-] o [F7]"),
         QStringLiteral("IMPORTANTE: el proceso dará de baja todos los datos de la empresa"), N,
         E});
    mulHints.add(QStringLiteral("btnListar"),
                 {QStringLiteral("Lista las Empresas del Sistema [F8]"), N, E});
    mulHints.add(QStringLiteral("btnCerrar"), {QStringLiteral("Cerrar [F12] o [ESC]"), N, E});
    mulHints.add(
        QStringLiteral("form"),
        {QStringLiteral("Empresas del Sistema"),
         QStringLiteral(
             "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]"),
         QStringLiteral("Cerrar [F12] o [ESC] - Actualizar (RED) [F10]")});

    FormCreate();
}

void TfrmEmpresas::FormCreate() {
    TfrmStandardABMForm::FormCreate();
    // The editor is owned by this window and is also kept in the global frmEmpresa. It is built
    // only after the base FormCreate has run.
    frmEmpresa = new TfrmEmpresa(this);
    frmEdicion = frmEmpresa;
}
