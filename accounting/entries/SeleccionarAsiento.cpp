/*
 * Selection window for the entries of the current fiscal year, shown by number, date and concept
 * in number order. The constructor sets the select, the columns and the hint items with no text,
 * then calls FormCreate. FormCreate binds the year parameter before the base selection form runs.
 */
#include "SeleccionarAsiento.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmSeleccionarAsiento> frmSeleccionarAsiento;

TfrmSeleccionarAsiento::TfrmSeleccionarAsiento(QWidget* owner)
    : TfrmStandardSeleccionForm(owner) {
    setObjectName(QStringLiteral("frmSeleccionarAsiento"));
    setWindowTitle(QStringLiteral("Seleccionar Asiento"));
    setClientSize(505, 450);
    DataSet->setSelectSql(
        QStringLiteral("select ID_ASIENTO, NUMERO, FECHA, CONCEPTO from ASIENTOS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO\n"
                       "order by NUMERO"));
    grdGeneric->setColumns({
        {QStringLiteral("Número"), QStringLiteral("NUMERO"), 75, Qt::AlignCenter},
        {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 85, Qt::AlignCenter},
        {QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 250},
    });
    // The items exist with no lines: the panel stays empty.
    for (const QString& item : {QStringLiteral("grdGeneric"), QStringLiteral("btnConfirmar"),
                                QStringLiteral("btnCancelar"), QStringLiteral("form")})
        mulHints.add(item);

    FormCreate();
}

void TfrmSeleccionarAsiento::FormCreate() {
    // The year is bound before the base step, so the select has its parameter when that step runs.
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardSeleccionForm::FormCreate();
}
