/*
 * Lists every company, with name and CUIT, so the current one can be picked on the standard
 * selection window. Unlike the fiscal-year picker it binds no parameter, so the inherited
 * FormCreate is called as is at the end of the constructor.
 */
#include "SeleccionarEmpresaActual.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmSeleccionarEmpresaActual> frmSeleccionarEmpresaActual;

TfrmSeleccionarEmpresaActual::TfrmSeleccionarEmpresaActual(QWidget* owner)
    : TfrmStandardSeleccionForm(owner) {
    setObjectName(QStringLiteral("frmSeleccionarEmpresaActual"));
    setWindowTitle(QStringLiteral("Seleccionar Empresa Actual.."));
    setClientSize(445, 400);
    // There is no where clause, so every row of EMPRESAS is offered, and the id is selected
    // alongside the two shown columns.
    DataSet->setSelectSql(QStringLiteral("select ID_EMPRESA, NOMBRE, CUIT from EMPRESAS"));
    grdGeneric->setColumns({
        {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 250},
        {QStringLiteral("CUIT"), QStringLiteral("CUIT"), 100, Qt::AlignCenter},
    });
    // Each entry maps a control's object name, or form for the window itself, to its hint lines.
    // The grid's entry adds a line about reordering by clicking a column.
    mulHints.add(QStringLiteral("grdGeneric"),
                 {QStringLiteral("Lista de Empresas"),
                  QStringLiteral("Moverse <flecha_abajo> o <flecha_arriba>"),
                  QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]"),
                  QStringLiteral("Para cambiar la ordenación haga click en una columna.")});
    mulHints.add(QStringLiteral("btnConfirmar"),
                 {QStringLiteral("Confirma Selección [F5]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anteriror <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("btnCancelar"),
                 {QStringLiteral("Cancela [F12]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anteriror <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("form"),
                 {QStringLiteral("Selección de la Empresa Actual"),
                  QStringLiteral("Confirmar [ENTER] o [F5] - Cancelar [ESC] o [F12]")});

    FormCreate();
}
