/*
 * Selection window for the entry templates of the current fiscal year, listed by concept. Besides
 * the select, the column and hint items with no text, it gives Confirmar the hint "Confirmar" with
 * F5 and Cancelar the hint "Cancelar" with F12. FormCreate binds the year before the base step.
 */
#include "SeleccionarModelo.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"

TfrmSeleccionarModelo::TfrmSeleccionarModelo(QWidget* owner)
    : TfrmStandardSeleccionForm(owner) {
    setObjectName(QStringLiteral("frmSeleccionarModelo"));
    setWindowTitle(QStringLiteral("Seleccionar Modelo"));
    setClientSize(395, 400);
    DataSet->setSelectSql(QStringLiteral("select ID_ASIENTO_MODELO, CONCEPTO from ASIENTOS_MODELO\n"
                                         "where REF_EJERCICIO = :ID_EJERCICIO"));
    grdGeneric->setColumns({
        {QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 300},
    });
    actConfirmar->setHint(QStringLiteral("Confirmar"));
    // The shortcuts are set per window, so F5 and F12 act only inside this form.
    ui::setWindowShortcut(actConfirmar, Qt::Key_F5);
    actCancelar->setHint(QStringLiteral("Cancelar"));
    ui::setWindowShortcut(actCancelar, Qt::Key_F12);
    // The items exist with no lines: the panel stays empty.
    for (const QString& item : {QStringLiteral("grdGeneric"), QStringLiteral("btnConfirmar"),
                                QStringLiteral("btnCancelar"), QStringLiteral("form")})
        mulHints.add(item);

    FormCreate();
}

void TfrmSeleccionarModelo::FormCreate() {
    // As in the other lists, the parameter must be set before the base FormCreate.
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardSeleccionForm::FormCreate();
}
