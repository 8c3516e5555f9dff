/*
 * Shows the trial balance in a grid under a tab bar that picks which amount columns are visible.
 * The constructor builds a snapshot transaction, a data set over BALANCE_SALDOS and all five
 * summed amount columns. TColumnasSaldos maps each tab to its visible columns. FormShow opens the
 * data, fits widths and applies the current tab before sizing the window, and tab changes reapply
 * the mapping through tabSaldosChange. "Mayor de Cuenta" opens the current row's ledger.
 */
#include "BalanceSaldos.h"

#include "GrillaBalance.h"
#include "InformeBalanceSaldos.h"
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

#include <QTabBar>

// Every amount column in the grid's order; tabSaldosChange goes through exactly these.
const QStringList TColumnasSaldos::Importes{"DEBITOS", "CREDITOS", "SALDO_DEUDOR", "SALDO_ACREEDOR",
                                            "SALDO"};

// Tab 0 shows four columns and hides SALDO; tab 1 shows only the debit and credit balances; tab 2
// shows only SALDO. Any other index, such as -1 from a bar with no tabs, gives nothing, and the
// caller then leaves the grid as it is.
std::optional<QStringList> TColumnasSaldos::Visibles(int tab) {
    switch (tab) {
    case 0:
        return QStringList{"DEBITOS", "CREDITOS", "SALDO_DEUDOR", "SALDO_ACREEDOR"};
    case 1:
        return QStringList{"SALDO_DEUDOR", "SALDO_ACREEDOR"};
    case 2:
        return QStringList{"SALDO"};
    default:
        return std::nullopt;
    }
}

TfrmBalanceSaldos::TfrmBalanceSaldos(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsBalanceSaldos(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsBalanceSaldos(new db::DataSet(*trsBalanceSaldos, this))
    , srcBalanceSaldos(new ui::DataSource(dtsBalanceSaldos, this))
    , tabSaldos(new QTabBar(this))
    , grdBalanceSaldos(new ui::DBGrid(this)) {
    setObjectName(QStringLiteral("frmBalanceSaldos"));
    setWindowTitle(QStringLiteral("Balance de Sumas y Saldos"));
    trsBalanceSaldos->setObjectName(QStringLiteral("trsBalanceSaldos"));
    dtsBalanceSaldos->setObjectName(QStringLiteral("dtsBalanceSaldos"));
    srcBalanceSaldos->setObjectName(QStringLiteral("srcBalanceSaldos"));
    dtsBalanceSaldos->setSelectSql(QStringLiteral(
        "select * from BALANCE_SALDOS(:ID_EJERCICIO, :FILTRA_NUMERO, :NUMERO_DESDE, "
        ":NUMERO_HASTA, :FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA, :FILTRA_CUENTA, "
        ":CUENTA_DESDE, :CUENTA_HASTA, :FILTRA_TIPOS_ASIENTO, :TIPOS_ASIENTO_SIN_CATEGORIZAR, "
        ":FILTRA_ASIENTOS_ESPECIALES)"));

    tabSaldos->setObjectName(QStringLiteral("tabSaldos"));
    // "&&" shows as a single "&" in the tab text, because a single "&" would mark a keyboard
    // mnemonic.
    tabSaldos->addTab(QStringLiteral("Sumas && Saldos"));
    tabSaldos->addTab(QStringLiteral("Saldo Deudor && Acreedor"));
    tabSaldos->addTab(QStringLiteral("Saldo"));
    tabSaldos->setCurrentIndex(0);
    tabSaldos->setDrawBase(false);
    // Connected after the tabs are added, so the first tab's becoming current does not reach
    // tabSaldosChange; FormShow applies that tab itself.
    connect(tabSaldos, &QTabBar::currentChanged, this, [this] { tabSaldosChange(); });

    using ui::GridColumn;
    // Each amount column is 100 wide, shown as ",0.00", summed, and has its sum in the footer.
    const auto importe = [](const QString& caption, const QString& field) {
        GridColumn column =
            TImportes::Columna(caption, field, 100, TImporte::Suma, QStringLiteral(",0.00"));
        column.footerSum = true;
        return column;
    };
    grdBalanceSaldos->setObjectName(QStringLiteral("grdBalanceSaldos"));
    grdBalanceSaldos->setDataSource(srcBalanceSaldos);
    grdBalanceSaldos->setColumns(
        {TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 70),
         {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 200},
         importe(QStringLiteral("Débitos"), QStringLiteral("DEBITOS")),
         importe(QStringLiteral("Créditos"), QStringLiteral("CREDITOS")),
         importe(QStringLiteral("Saldo Deudor"), QStringLiteral("SALDO_DEUDOR")),
         importe(QStringLiteral("Saldo Acreedor"), QStringLiteral("SALDO_ACREEDOR")),
         importe(QStringLiteral("Saldo"), QStringLiteral("SALDO"))});
    // The footer holds the sums each amount column asks for.
    grdBalanceSaldos->setFooterVisible(true);
    grdBalanceSaldos->setRowSelection(true);
    AplicarEstilosGrilla(*grdBalanceSaldos);

    actMayorCuenta =
        AgregarComando(QStringLiteral("actMayorCuenta"), QStringLiteral("btnMayorCuenta"),
                       QStringLiteral("Mayor de Cuenta"), QStyle::SP_FileDialogListView);
    ui::connectCommand(actMayorCuenta, this, [this] { actMayorCuentaExecute(); });
    setClientSize(795, 540);
    setTabOrderChain({tabSaldos, grdBalanceSaldos});
}

// The tab bar takes the top of the grid area at its preferred height. The grid starts one past the
// tab's bottom(), which in QRect is the last row the tab covers, so the two neither overlap nor
// leave a gap.
void TfrmBalanceSaldos::resizeEvent(QResizeEvent* event) {
    TfrmStandardConsultaForm::resizeEvent(event);
    const QRect area = AreaGrilla();
    tabSaldos->setGeometry(area.left(), area.top(), area.width(), tabSaldos->sizeHint().height());
    grdBalanceSaldos->setGeometry(AreaGrilla(tabSaldos->geometry().bottom() + 1));
}

void TfrmBalanceSaldos::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    trsBalanceSaldos->start();
    AsignarTransaccion(*trsBalanceSaldos);
    AsignarParametros(dtsBalanceSaldos->params());
    dtsBalanceSaldos->open();
    grdBalanceSaldos->bestFitColumns(10);
    // Called directly because the tab-change signal fires only when the index changes, so the
    // first tab's columns would otherwise never be applied.
    tabSaldosChange();
    AmpliarParaGrilla(*this, *grdBalanceSaldos);
    frmInforme = new TfrmInformeBalanceSaldos(this);
    frmExportacion = new TfrmStandardExportacionForm(this);
    VigilarLectura(*trsBalanceSaldos, {dtsBalanceSaldos});
    grdBalanceSaldos->setFocus();
}

// Each amount column is shown exactly when the current tab's list holds it.
void TfrmBalanceSaldos::tabSaldosChange() {
    const std::optional<QStringList> visibles =
        TColumnasSaldos::Visibles(tabSaldos->currentIndex());
    if (!visibles)
        return;
    for (const QString& columna : TColumnasSaldos::Importes)
        grdBalanceSaldos->setColumnVisible(columna, visibles->contains(columna));
}

// The position is kept on the data set, so saving and restoring follow the current account row.
void TfrmBalanceSaldos::GuardarPosicion(QString& Posicion) {
    PosicionDataSet::Guardar(*dtsBalanceSaldos, Posicion);
}

void TfrmBalanceSaldos::RestaurarPosicion(const QString& Posicion) {
    PosicionDataSet::Restaurar(*dtsBalanceSaldos, Posicion);
}

// No postable check is made here, unlike the presentation balance; with no row an empty code goes
// to MostrarMayorCuenta.
void TfrmBalanceSaldos::actMayorCuentaExecute() {
    const bool hayFila = dtsBalanceSaldos->isOpen() && !dtsBalanceSaldos->isEmpty();
    MostrarMayorCuenta(this, hayFila ? dtsBalanceSaldos->value(QStringLiteral("CODIGO")).toString()
                                     : QString());
}
