/*
 * Shows the presentation balance, each account with its balance in the column of its level, and
 * decides which level columns to show. BALANCE_PRESENTACION gets the entry filters, while the
 * account range is applied in the outer where clause. After opening, FormShow reads MAX_NIVEL from
 * the last row and hides the unused level columns through TColumnasNivel::Ocultas. The "Mayor de
 * Cuenta" command opens the ledger of the current row's account, refusing non-postable accounts
 * unless a number filter is on.
 */
#include "BalancePresentacion.h"

#include "GrillaBalance.h"
#include "InformeBalancePresentacion.h"
#include "Mayor.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/AnchoGrilla.h"
#include "accounting/framework/EstilosGrilla.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Action.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageService.h"

const QString MensajeCuentaNoImputable =
    QStringLiteral("No se puede informar el Mayor de una Cuenta no Imputable.");

const QStringList TColumnasNivel::Columnas{"COLUMNA7", "COLUMNA6", "COLUMNA5", "COLUMNA4",
                                           "COLUMNA3", "COLUMNA2", "COLUMNA1", "COLUMNA0"};

// maxNivel is clamped to 0..7 and the first 7 - enUso names are taken from COLUMNA7 downward. For
// maxNivel 2 that is five: COLUMNA7 to COLUMNA3 hide, and COLUMNA2 to COLUMNA0 show. For 7 or more
// none hide; for 0 or a negative value seven hide and only COLUMNA0 shows.
QStringList TColumnasNivel::Ocultas(int maxNivel) {
    const int enUso = std::clamp(maxNivel, 0, 7);
    return Columnas.first(7 - enUso);
}

TfrmBalancePresentacion::TfrmBalancePresentacion(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsBalance(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsBalancePresentacion(new db::DataSet(*trsBalance, this))
    , srcBalance(new ui::DataSource(dtsBalancePresentacion, this))
    , grdBalance(new ui::DBGrid(this)) {
    setObjectName(QStringLiteral("frmBalancePresentacion"));
    setWindowTitle(QStringLiteral("Balance de Presentación"));
    trsBalance->setObjectName(QStringLiteral("trsBalance"));
    dtsBalancePresentacion->setObjectName(QStringLiteral("dtsBalancePresentacion"));
    srcBalance->setObjectName(QStringLiteral("srcBalance"));
    // The account range is tested on CODIGO outside the procedure; with FILTRA_CUENTA 0 the first
    // test is true and every row passes.
    dtsBalancePresentacion->setSelectSql(QStringLiteral(
        "select * from BALANCE_PRESENTACION(:ID_EJERCICIO, :FILTRA_NUMERO, :NUMERO_DESDE, "
        ":NUMERO_HASTA, :FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA, :FILTRA_TIPOS_ASIENTO, "
        ":TIPOS_ASIENTO_SIN_CATEGORIZAR, :FILTRA_ASIENTOS_ESPECIALES)\n"
        "where ((:FILTRA_CUENTA = 0) or (CODIGO between :CUENTA_DESDE and :CUENTA_HASTA))"));

    using ui::GridColumn;
    QList<GridColumn> columnas{
        TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 70),
        {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 250}};
    // One amount column per level, in the order of Columnas, so COLUMNA7 is leftmost and COLUMNA0
    // rightmost.
    for (const QString& nivel : TColumnasNivel::Columnas)
        columnas.append(TImportes::Columna(QString(), nivel, 90, TImporte::Suma));
    grdBalance->setObjectName(QStringLiteral("grdBalance"));
    grdBalance->setDataSource(srcBalance);
    grdBalance->setColumns(columnas);
    grdBalance->setRowSelection(true);
    AplicarEstilosGrilla(*grdBalance);

    actMayorCuenta =
        AgregarComando(QStringLiteral("actMayorCuenta"), QStringLiteral("btnMayorCuenta"),
                       QStringLiteral("Mayor de Cuenta"), QStyle::SP_FileDialogListView);
    ui::connectCommand(actMayorCuenta, this, [this] { actMayorCuentaExecute(); });
    setClientSize(790, 540);
}

void TfrmBalancePresentacion::resizeEvent(QResizeEvent* event) {
    TfrmStandardConsultaForm::resizeEvent(event);
    grdBalance->setGeometry(AreaGrilla());
}

void TfrmBalancePresentacion::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    trsBalance->start();
    AsignarTransaccion(*trsBalance);
    AsignarParametros(dtsBalancePresentacion->params());
    dtsBalancePresentacion->open();

    // MAX_NIVEL is read on the last row that the account range leaves.
    int maxNivel = 0;
    // An empty result leaves maxNivel at 0, so only COLUMNA0 shows. last() reads every row, and
    // first() puts the cursor back on the first account.
    if (!dtsBalancePresentacion->isEmpty()) {
        dtsBalancePresentacion->last();
        maxNivel = dtsBalancePresentacion->value(QStringLiteral("MAX_NIVEL")).toInt();
        dtsBalancePresentacion->first();
    }
    const QStringList ocultas = TColumnasNivel::Ocultas(maxNivel);
    // Every level column is shown or hidden anew, so none keeps an earlier state.
    for (const QString& columna : TColumnasNivel::Columnas)
        grdBalance->setColumnVisible(columna, !ocultas.contains(columna));
    grdBalance->bestFitColumns(10);
    AmpliarParaGrilla(*this, *grdBalance);

    frmInforme = new TfrmInformeBalancePresentacion(this);
    frmExportacion = new TfrmStandardExportacionForm(this);
    VigilarLectura(*trsBalance, {dtsBalancePresentacion});
    grdBalance->setFocus();
}

void TfrmBalancePresentacion::GuardarPosicion(QString& Posicion) {
    PosicionDataSet::Guardar(*dtsBalancePresentacion, Posicion);
}

void TfrmBalancePresentacion::RestaurarPosicion(const QString& Posicion) {
    PosicionDataSet::Restaurar(*dtsBalancePresentacion, Posicion);
}

void TfrmBalancePresentacion::actMayorCuentaExecute() {
    // The number filter's refusal comes first (MostrarMayorCuenta's own), then this one; no
    // row at all counts as a summarising account.
    const bool hayFila = dtsBalancePresentacion->isOpen() && !dtsBalancePresentacion->isEmpty();
    // A row with IMPUTABLE 0 and no number filter gets the message; with a number filter the check
    // here is skipped and MostrarMayorCuenta is called for any row.
    const bool imputable =
        hayFila && dtsBalancePresentacion->value(QStringLiteral("IMPUTABLE")).toInt() == 1;
    if (!FiltraNumero && !imputable) {
        ui::MessageService::information(this, MensajeCuentaNoImputable);
        return;
    }
    // With no row an empty code is passed on.
    MostrarMayorCuenta(this,
                       hayFila ? dtsBalancePresentacion->value(QStringLiteral("CODIGO")).toString()
                               : QString());
}
