/*
 * Shows two balances per account side by side with their difference, each under its own entry
 * filters. The constructor wires a snapshot transaction, a data set over BALANCE_COMPARATIVO, a
 * data source and a grid. FormShow starts the transaction and fills the query's parameters for
 * column 1 (suffix "1", from the window) and column 2 (suffix "2", from Columna2). It inserts each
 * column's work rows through two statements on that same transaction, and only then opens the
 * query. Captions, the printed report and the export window follow once the data is open.
 */
#include "BalanceComparativo.h"

#include "GrillaBalance.h"
#include "InformeBalanceComparativo.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/AnchoGrilla.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

QPointer<TfrmBalanceComparativo> frmBalanceComparativo;

namespace {

// Builds an amount column with an empty caption, which FormShow replaces with Titulo1, Titulo2 or
// TituloDiferencia after opening; it is 100 wide, shown as ",0.00", summed, with the sum in the
// footer.
ui::GridColumn importe(const QString& field) {
    ui::GridColumn column =
        TImportes::Columna(QString(), field, 100, TImporte::Suma, QStringLiteral(",0.00"));
    column.footerSum = true;
    return column;
}

} // namespace

TfrmBalanceComparativo::TfrmBalanceComparativo(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsBalanceComparativo(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , qryBalanceComparativo(new db::DataSet(*trsBalanceComparativo, this))
    , srcBalanceComparativo(new ui::DataSource(qryBalanceComparativo, this))
    , grdBalanceComparativo(new ui::DBGrid(this)) {
    setObjectName(QStringLiteral("frmBalanceComparativo"));
    setWindowTitle(QStringLiteral("Balance Comparativo"));
    trsBalanceComparativo->setObjectName(QStringLiteral("trsBalanceComparativo"));
    qryBalanceComparativo->setObjectName(QStringLiteral("qryBalanceComparativo"));
    // DIFERENCIA is column 2 minus column 1: balances 100 and 150 give 50, while 150 and 100 give
    // -50. The where clause keeps an account when either balance is non-zero, so 0 and -20 stays
    // and 0 and 0 is dropped. Each filter parameter ends in 1 or 2, the suffix later handed to
    // AsignarFiltrosAsiento.
    qryBalanceComparativo->setSelectSql(QStringLiteral(
        "select BALANCE_COMPARATIVO.*, (SALDO_COLUMNA2 - SALDO_COLUMNA1) as DIFERENCIA\n"
        "from BALANCE_COMPARATIVO(:ID_EJERCICIO,\n"
        "  :FILTRA_NUMERO1, :NUMERO_DESDE1, :NUMERO_HASTA1,\n"
        "  :FILTRA_FECHA1, :FECHA_DESDE1, :FECHA_HASTA1,\n"
        "  :FILTRA_TIPOS_ASIENTO1, :TIPOS_ASIENTO_SIN_CATEGORIZAR1, :FILTRA_ASIENTOS_ESPECIALES1,\n"
        "  :FILTRA_NUMERO2, :NUMERO_DESDE2, :NUMERO_HASTA2,\n"
        "  :FILTRA_FECHA2, :FECHA_DESDE2, :FECHA_HASTA2,\n"
        "  :FILTRA_TIPOS_ASIENTO2, :TIPOS_ASIENTO_SIN_CATEGORIZAR2, :FILTRA_ASIENTOS_ESPECIALES2,\n"
        "  :FILTRA_CUENTA, :CUENTA_DESDE, :CUENTA_HASTA)\n"
        "where (SALDO_COLUMNA1 <> 0) or (SALDO_COLUMNA2 <> 0)"));
    srcBalanceComparativo->setObjectName(QStringLiteral("srcBalanceComparativo"));

    grdBalanceComparativo->setObjectName(QStringLiteral("grdBalanceComparativo"));
    grdBalanceComparativo->setDataSource(srcBalanceComparativo);
    grdBalanceComparativo->setColumns(
        {TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 95),
         {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 300},
         importe(QStringLiteral("SALDO_COLUMNA1")),
         importe(QStringLiteral("SALDO_COLUMNA2")),
         importe(QStringLiteral("DIFERENCIA"))});
    PrepararGrillaBalance(*grdBalanceComparativo);
    setClientSize(795, 575);
}

void TfrmBalanceComparativo::resizeEvent(QResizeEvent* event) {
    TfrmStandardConsultaForm::resizeEvent(event);
    // Re-applied on every resize so the grid always fills the area AreaGrilla gives.
    grdBalanceComparativo->setGeometry(AreaGrilla());
}

TfrmBalanceComparativo::~TfrmBalanceComparativo() = default;

void TfrmBalanceComparativo::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    // Started before the statements are built and the query opened, so the work rows inserted
    // below and the query that reads them run in this one transaction.
    trsBalanceComparativo->start();
    const int idEjercicio = dtaSource->IdEjercicioActual;
    db::Params& params = qryBalanceComparativo->params();
    params.set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    m_sqlTmpTiposAsiento = std::make_unique<db::Statement>(
        *trsBalanceComparativo, TFilasTrabajo::SqlTiposAsientoPorColumna);
    m_sqlTmpAsientosEspeciales = std::make_unique<db::Statement>(
        *trsBalanceComparativo, TFilasTrabajo::SqlAsientosEspecialesPorColumna);
    // Column 1 takes the window's own entry filters and its work rows are stamped 1; the two lines
    // after repeat both steps from Columna2, stamped 2.
    ParametrosInforme::AsignarFiltrosAsiento(params, *this, QStringLiteral("1"));
    TFilasTrabajo::Insertar(*m_sqlTmpTiposAsiento, *m_sqlTmpAsientosEspeciales, *this, idEjercicio,
                            1);
    ParametrosInforme::AsignarFiltrosAsiento(params, Columna2, QStringLiteral("2"));
    TFilasTrabajo::Insertar(*m_sqlTmpTiposAsiento, *m_sqlTmpAsientosEspeciales, Columna2,
                            idEjercicio, 2);
    // The account range is set once and limits both columns alike.
    ParametrosInforme::AsignarFiltroCuentas(params, *this);
    // Opened only after both columns' work rows exist.
    qryBalanceComparativo->open();

    // Set after opening, replacing the empty captions that importe gave these columns.
    grdBalanceComparativo->setColumnCaption(QStringLiteral("SALDO_COLUMNA1"), Titulo1);
    grdBalanceComparativo->setColumnCaption(QStringLiteral("SALDO_COLUMNA2"), Titulo2);
    grdBalanceComparativo->setColumnCaption(QStringLiteral("DIFERENCIA"), TituloDiferencia);
    AmpliarParaGrilla(*this, *grdBalanceComparativo, QStringLiteral("DESCRIPCION"));

    auto* informe = new TfrmInformeBalanceComparativo(this);
    frmInforme = informe;
    // One full run over the rows, as before a preview, then back to the first row.
    informe->Prepare();
    qryBalanceComparativo->first();
    frmExportacion = new TfrmStandardExportacionForm(this);
    VigilarLectura(*trsBalanceComparativo, {qryBalanceComparativo});
}

// The position is kept on the query, so saving and restoring it track the current account row.
void TfrmBalanceComparativo::GuardarPosicion(QString& posicion) {
    PosicionDataSet::Guardar(*qryBalanceComparativo, posicion);
}

void TfrmBalanceComparativo::RestaurarPosicion(const QString& posicion) {
    PosicionDataSet::Restaurar(*qryBalanceComparativo, posicion);
}
