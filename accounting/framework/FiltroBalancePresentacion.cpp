/*
 * Replaces the standard filter form's two account queries, so the pickers list every account of
 * the fiscal year and the default range comes from the lowest and highest code.
 */
#include "FiltroBalancePresentacion.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

TfrmFiltroBalancePresentacion::TfrmFiltroBalancePresentacion(QWidget* owner)
    : TfrmStandardFiltrosForm(owner) {
    setObjectName(QStringLiteral("frmFiltroBalancePresentacion"));
    setWindowTitle(QStringLiteral("Filtros del Balance de Presentación"));
    // No other condition than the fiscal year, so summarising accounts appear too, in code order.
    dtsCuentasImputables->setSelectSql(
        QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS\n"
                       "where (REF_EJERCICIO = :ID_EJERCICIO) order by CODIGO"));
    // Returns at most two rows, lowest code first; a year with one account gives one row, and a
    // year with none gives no rows.
    sqlGetRangoCuentas->setSql(QStringLiteral(
        "select ID_CUENTA from CUENTAS\n"
        "where (REF_EJERCICIO = :ID_EJERCICIO) and\n"
        "((CODIGO = (select min(CODIGO) from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO) or\n"
        "(CODIGO = (select max(CODIGO) from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO))))\n"
        "order by CODIGO"));
}
