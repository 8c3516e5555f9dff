/*
 * Lists the fiscal years of the current company so one can be picked, on the standard selection
 * window. The constructor sets the query and three grid columns, and FormCreate binds the company
 * before the base set-up runs.
 */
#include "SeleccionarEjercicioActual.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmSeleccionarEjercicioActual> frmSeleccionarEjercicioActual;

TfrmSeleccionarEjercicioActual::TfrmSeleccionarEjercicioActual(QWidget* owner)
    : TfrmStandardSeleccionForm(owner) {
    setObjectName(QStringLiteral("frmSeleccionarEjercicioActual"));
    setWindowTitle(QStringLiteral("Seleccionar Ejercicio Actual.."));
    setClientSize(505, 400);
    DataSet->setSelectSql(
        QStringLiteral("select ID_EJERCICIO, DESCRIPCION, FECHA_INICIO, FECHA_FIN from EJERCICIOS\n"
                       "where REF_EMPRESA = :ID_EMPRESA"));
    grdGeneric->setColumns({
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 250},
        {QStringLiteral("Inicio"), QStringLiteral("FECHA_INICIO"), 80, Qt::AlignCenter},
        {QStringLiteral("Fin"), QStringLiteral("FECHA_FIN"), 80, Qt::AlignCenter},
    });
    // The items exist with no lines: the panel stays empty.
    for (const QString& item : {QStringLiteral("grdGeneric"), QStringLiteral("btnConfirmar"),
                                QStringLiteral("btnCancelar"), QStringLiteral("form")})
        mulHints.add(item);

    FormCreate();
}

void TfrmSeleccionarEjercicioActual::FormCreate() {
    // The query's only parameter is the current company's id, read from the data module each time
    // FormCreate runs. It is set ahead of the base FormCreate so that the base finds it already
    // bound.
    DataSet->params().set(QStringLiteral("ID_EMPRESA"), dtaSource->IdEmpresaActual);
    TfrmStandardSeleccionForm::FormCreate();
}
