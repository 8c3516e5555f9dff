/*
 * Shows a balance of the current year by cost centre. The report procedure returns one row per
 * account with the fields CENTRO_COSTO_0 to CENTRO_COSTO_(MaximoCentros-1) and TOTAL. A second
 * query reads the year's centre descriptions to caption those columns. Both are read in one
 * snapshot transaction started in FormShow, with the report's filter parameters filled by the base
 * form's AsignarParametros. Columns past the number of centres are hidden.
 */
#include "BalanceCentrosCostos.h"

#include "GrillaBalance.h"
#include "InformeCentrosCostos.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

QPointer<TfrmBalanceCentrosCostos> frmBalanceCentrosCostos;

namespace {

// Amount column of the Suma kind with a footer sum, 100 wide, used for each centre and for TOTAL.
ui::GridColumn importe(const QString& caption, const QString& field) {
    ui::GridColumn column = TImportes::Columna(caption, field, 100, TImporte::Suma);
    column.footerSum = true;
    return column;
}

} // namespace

// Field name of the k-th centre column, for example k = 2 gives "CENTRO_COSTO_2"; the same name
// builds the grid columns and addresses them for captions and visibility.
QString TfrmBalanceCentrosCostos::Centro(int k) {
    return QStringLiteral("CENTRO_COSTO_") + QString::number(k);
}

TfrmBalanceCentrosCostos::TfrmBalanceCentrosCostos(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsCentrosCostos(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsInformeCentrosCostos(new db::DataSet(*trsCentrosCostos, this))
    , dtsCentrosCostos(new db::DataSet(*trsCentrosCostos, this))
    , srcInformeCentrosCostos(new ui::DataSource(dtsInformeCentrosCostos, this))
    , grdCentrosCostos(new ui::DBGrid(this)) {
    setObjectName(QStringLiteral("frmBalanceCentrosCostos"));
    setWindowTitle(QStringLiteral("Informe Centros de Costos"));
    trsCentrosCostos->setObjectName(QStringLiteral("trsCentrosCostos"));
    dtsInformeCentrosCostos->setObjectName(QStringLiteral("dtsInformeCentrosCostos"));
    dtsInformeCentrosCostos->setSelectSql(QStringLiteral(
        "select * from INFORME_CENTROS_DE_COSTOS(:ID_EJERCICIO, :FILTRA_NUMERO, :NUMERO_DESDE, "
        ":NUMERO_HASTA, :FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA, :FILTRA_CUENTA, "
        ":CUENTA_DESDE, :CUENTA_HASTA, :FILTRA_TIPOS_ASIENTO, :TIPOS_ASIENTO_SIN_CATEGORIZAR, "
        ":FILTRA_ASIENTOS_ESPECIALES)"));
    dtsCentrosCostos->setObjectName(QStringLiteral("dtsCentrosCostos"));
    // The procedure numbers the centres in this same order, equal descriptions by key.
    dtsCentrosCostos->setSelectSql(QStringLiteral("select DESCRIPCION from CENTROS_COSTOS\n"
                                                  "where REF_EJERCICIO = :ID_EJERCICIO\n"
                                                  "order by DESCRIPCION, ID_CENTRO_COSTO"));
    srcInformeCentrosCostos->setObjectName(QStringLiteral("srcInformeCentrosCostos"));

    QList<ui::GridColumn> columns{
        TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 80),
        {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 250}};
    // All MaximoCentros centre columns are created without a caption; FormShow captions and shows
    // only as many as the year has.
    for (int k = 0; k < MaximoCentros; ++k)
        columns.append(importe(QString(), Centro(k)));
    columns.append(importe(QStringLiteral("Total"), QStringLiteral("TOTAL")));
    grdCentrosCostos->setObjectName(QStringLiteral("grdCentrosCostos"));
    grdCentrosCostos->setDataSource(srcInformeCentrosCostos);
    grdCentrosCostos->setColumns(columns);
    PrepararGrillaBalance(*grdCentrosCostos);
    grdCentrosCostos->setGeometry(5, 5, 716, 486);
    setClientSize(795, 575);
}

TfrmBalanceCentrosCostos::~TfrmBalanceCentrosCostos() = default;

void TfrmBalanceCentrosCostos::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    // The transaction is started before AsignarTransaccion and before the two opens that read
    // through it.
    trsCentrosCostos->start();
    AsignarTransaccion(*trsCentrosCostos);
    // The base form fills the report's filter parameters before the open.
    AsignarParametros(dtsInformeCentrosCostos->params());
    dtsInformeCentrosCostos->open();

    dtsCentrosCostos->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsCentrosCostos->open();
    // A ninth or later centre has no column: its lines show only in "Total".
    int n = 0;
    // n counts the centres captioned and stops at MaximoCentros; for example, a year with 3
    // centres captions columns 0 to 2, and n ends at 3.
    for (dtsCentrosCostos->first(); !dtsCentrosCostos->eof() && n < MaximoCentros;
         dtsCentrosCostos->next(), ++n)
        grdCentrosCostos->setColumnCaption(
            Centro(n), dtsCentrosCostos->value(QStringLiteral("DESCRIPCION")).toString());
    // Hides every centre column from n on: with n = 3, columns 3 to MaximoCentros-1 are hidden.
    // With no centres all of them are hidden, leaving Código, Cuenta and Total.
    for (int k = 0; k < MaximoCentros; ++k)
        grdCentrosCostos->setColumnVisible(Centro(k), k < n);
    grdCentrosCostos->bestFitColumns(10);

    // The print and export forms are created once the data is open, and both are owned by this
    // form.
    frmInforme = new TfrmInformeCentrosCostos(this);
    frmExportacion = new TfrmStandardExportacionForm(this);
    VigilarLectura(*trsCentrosCostos, {dtsInformeCentrosCostos, dtsCentrosCostos});
}

// The saved position refers to the rows of the report dataset, the one the grid shows.
void TfrmBalanceCentrosCostos::GuardarPosicion(QString& posicion) {
    PosicionDataSet::Guardar(*dtsInformeCentrosCostos, posicion);
}

void TfrmBalanceCentrosCostos::RestaurarPosicion(const QString& posicion) {
    PosicionDataSet::Restaurar(*dtsInformeCentrosCostos, posicion);
}
