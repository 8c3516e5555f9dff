/*
 * Shows up to twelve balances per account, one per entry of Columnas. The constructor builds every
 * amount column up front. FormShow starts a snapshot transaction and writes each column as one
 * TMP_BALANCE_EVOLUTIVO row plus its type and kind work rows, all in that transaction. It then
 * opens BALANCE_EVOLUTIVO with just the year and the account range, since the entry filters reach
 * it only through those rows. Afterwards it captions and shows the used columns, hides the rest,
 * and hands the report the data set, grid and Columnas.
 */
#include "BalanceEvolutivo.h"

#include "GrillaBalance.h"
#include "InformeBalanceEvolutivo.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

QPointer<TfrmBalanceEvolutivo> frmBalanceEvolutivo;

TfrmBalanceEvolutivo::TfrmBalanceEvolutivo(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsBalanceEvolutivo(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsBalanceEvolutivo(new db::DataSet(*trsBalanceEvolutivo, this))
    , srcBalanceEvolutivo(new ui::DataSource(dtsBalanceEvolutivo, this))
    , grdBalanceEvolutivo(new ui::DBGrid(this)) {
    setObjectName(QStringLiteral("frmBalanceEvolutivo"));
    setWindowTitle(QStringLiteral("Balance Evolutivo de Saldos"));
    trsBalanceEvolutivo->setObjectName(QStringLiteral("trsBalanceEvolutivo"));
    dtsBalanceEvolutivo->setObjectName(QStringLiteral("dtsBalanceEvolutivo"));
    dtsBalanceEvolutivo->setSelectSql(QStringLiteral(
        "select * from BALANCE_EVOLUTIVO(:ID_EJERCICIO, :FILTRA_CUENTA, :CUENTA_DESDE, "
        ":CUENTA_HASTA)"));
    srcBalanceEvolutivo->setObjectName(QStringLiteral("srcBalanceEvolutivo"));

    QList<ui::GridColumn> columns{
        TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 80),
        {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 200}};
    // All MaximoColumnas columns exist from the start, so FormShow only has to caption them and
    // show or hide them.
    for (int k = 1; k <= MaximoColumnas; ++k) {
        // Until the window receives its titles a column is captioned by its field.
        ui::GridColumn column =
            TImportes::Columna(Saldo(k), Saldo(k), 100, TImporte::Suma, QStringLiteral(",0.00"));
        column.footerSum = true;
        columns.append(column);
    }
    grdBalanceEvolutivo->setObjectName(QStringLiteral("grdBalanceEvolutivo"));
    grdBalanceEvolutivo->setDataSource(srcBalanceEvolutivo);
    grdBalanceEvolutivo->setColumns(columns);
    PrepararGrillaBalance(*grdBalanceEvolutivo);
    // A fixed place: this window does not override resizeEvent, so the grid does not follow the
    // window's size.
    grdBalanceEvolutivo->setGeometry(5, 5, 716, 486);
    setClientSize(795, 575);
}

TfrmBalanceEvolutivo::~TfrmBalanceEvolutivo() = default;

void TfrmBalanceEvolutivo::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    trsBalanceEvolutivo->start();
    const int idEjercicio = dtaSource->IdEjercicioActual;
    // One row per column: its id comes from GEN_TMP_BALANCE_EVOLUTIVO_ID and ID_TRANSACCION takes
    // current_transaction, the id of this transaction, which later also opens the report's query.
    sqlTmpBalanceEvolutivo = std::make_unique<db::Statement>(
        *trsBalanceEvolutivo,
        QStringLiteral(
            "insert into TMP_BALANCE_EVOLUTIVO\n"
            "(ID_TMP_BALANCE_EVOLUTIVO, ID_TRANSACCION, COLUMNA, FILTRA_NUMERO, NUMERO_DESDE, "
            "NUMERO_HASTA,\n"
            "FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA, FILTRA_TIPOS_ASIENTO, "
            "TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES)\n"
            "values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, 1), current_transaction, :COLUMNA, "
            ":FILTRA_NUMERO, :NUMERO_DESDE, :NUMERO_HASTA,\n"
            ":FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA, :FILTRA_TIPOS_ASIENTO, "
            ":TIPOS_ASIENTO_SIN_CATEGORIZAR, :FILTRA_ASIENTOS_ESPECIALES)"));
    m_sqlTmpTiposAsiento = std::make_unique<db::Statement>(
        *trsBalanceEvolutivo, TFilasTrabajo::SqlTiposAsientoPorColumna);
    m_sqlTmpAsientosEspeciales = std::make_unique<db::Statement>(
        *trsBalanceEvolutivo, TFilasTrabajo::SqlAsientosEspecialesPorColumna);

    // With no columns the loop writes nothing and every amount column ends hidden.
    const int n = int(Columnas.size());
    for (int k = 1; k <= n; ++k) {
        const TFiltrosColumna& columna = Columnas[k - 1];
        // The same statement and parameter set serve every column; each pass sets COLUMNA and the
        // filter parameters anew before executing.
        db::Params& params = sqlTmpBalanceEvolutivo->params();
        params.set(QStringLiteral("COLUMNA"), k);
        ParametrosInforme::AsignarFiltrosAsiento(params, columna);
        // The row keeps TIPOS_ASIENTO_SIN_CATEGORIZAR as 1 or 0 whatever the type filter.
        params.set(QStringLiteral("TIPOS_ASIENTO_SIN_CATEGORIZAR"),
                   columna.TiposAsientoSinCategorizar ? 1 : 0);
        // Writes the column's row; Insertar then writes its type and kind ids stamped with the
        // same k.
        sqlTmpBalanceEvolutivo->execute();
        TFilasTrabajo::Insertar(*m_sqlTmpTiposAsiento, *m_sqlTmpAsientosEspeciales, columna,
                                idEjercicio, k);
    }

    db::Params& params = dtsBalanceEvolutivo->params();
    params.set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    ParametrosInforme::AsignarFiltroCuentas(params, *this);
    // Opened only after every column has been written.
    dtsBalanceEvolutivo->open();

    // For example, with three columns SALDO1 to SALDO3 take the titles of Columnas[0] to
    // Columnas[2] and show, while SALDO4 to SALDO12 keep their field-name captions and are hidden.
    for (int k = 1; k <= MaximoColumnas; ++k) {
        if (k <= n)
            grdBalanceEvolutivo->setColumnCaption(Saldo(k), Columnas[k - 1].Titulo);
        grdBalanceEvolutivo->setColumnVisible(Saldo(k), k <= n);
    }
    // Widths are fitted after visibility is settled.
    grdBalanceEvolutivo->bestFitColumns(10);

    // The report receives the same data set, grid and Columnas this window used.
    frmInforme =
        new TfrmInformeBalanceEvolutivo(this, dtsBalanceEvolutivo, *grdBalanceEvolutivo, Columnas);
    frmExportacion = new TfrmStandardExportacionForm(this);
    VigilarLectura(*trsBalanceEvolutivo, {dtsBalanceEvolutivo});
}

// The position is kept on the data set, so saving and restoring follow the current account row.
void TfrmBalanceEvolutivo::GuardarPosicion(QString& posicion) {
    PosicionDataSet::Guardar(*dtsBalanceEvolutivo, posicion);
}

void TfrmBalanceEvolutivo::RestaurarPosicion(const QString& posicion) {
    PosicionDataSet::Restaurar(*dtsBalanceEvolutivo, posicion);
}
