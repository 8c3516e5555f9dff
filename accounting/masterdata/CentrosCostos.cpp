/*
 * Implements the cost-centre list window, a TfrmStandardABMForm whose data set reads and writes
 * the CENTROS_COSTOS rows of the current fiscal year. New keys are taken from a generator. The
 * constructor sets the SQL, the grid column and the help items, then calls FormCreate. FormCreate
 * binds the year parameter, runs the base setup and creates the TfrmCentroCosto editor used for
 * adding and modifying rows.
 */
#include "CentrosCostos.h"

#include "CentroCosto.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmCentrosCostos> frmCentrosCostos;

TfrmCentrosCostos::TfrmCentrosCostos(QWidget* owner)
    : TfrmStandardABMForm(owner) {
    setObjectName(QStringLiteral("frmCentrosCostos"));
    setWindowTitle(QStringLiteral("Centros de Costo"));
    DataSet->setSelectSql(QStringLiteral("select * from CENTROS_COSTOS\n"
                                         "where REF_EJERCICIO = :ID_EJERCICIO"));
    DataSet->setInsertSql(
        QStringLiteral("insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION)\n"
                       "values (:ID_CENTRO_COSTO, :REF_EJERCICIO, :DESCRIPCION)"));
    // The WHERE clause uses OLD_ID_CENTRO_COSTO, so the row is found by its key as it was before
    // the edit.
    DataSet->setModifySql(
        QStringLiteral("update CENTROS_COSTOS set ID_CENTRO_COSTO = :ID_CENTRO_COSTO,\n"
                       "  REF_EJERCICIO = :REF_EJERCICIO, DESCRIPCION = :DESCRIPCION\n"
                       "where ID_CENTRO_COSTO = :OLD_ID_CENTRO_COSTO"));
    DataSet->setDeleteSql(
        QStringLiteral("delete from CENTROS_COSTOS where ID_CENTRO_COSTO = :OLD_ID_CENTRO_COSTO"));
    DataSet->setRefreshSql(
        QStringLiteral("select ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION from CENTROS_COSTOS\n"
                       "where ID_CENTRO_COSTO = :ID_CENTRO_COSTO"));
    // Names the generator that supplies ID_CENTRO_COSTO values.
    DataSet->setKeyGenerator(QStringLiteral("ID_CENTRO_COSTO"),
                             QStringLiteral("GEN_CENTROS_COSTOS_ID"));
    connect(DataSet, &db::DataSet::newRecord, this, &TfrmCentrosCostos::DataSetNewRecord);
    grdGeneric->setColumns({{QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 350}});
    // No help texts: the items are empty.
    for (const QString& item :
         {QStringLiteral("grdGeneric"), QStringLiteral("btnAgregar"),
          QStringLiteral("btnModificar"), QStringLiteral("btnEliminar"),
          QStringLiteral("btnListar"), QStringLiteral("btnCerrar"), QStringLiteral("form")})
        mulHints.add(item);

    // Called last so the SQL and the newRecord connection already exist when FormCreate runs.
    FormCreate();
}

void TfrmCentrosCostos::FormCreate() {
    // Bound before the base FormCreate runs, so the select only sees rows of the current year.
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardABMForm::FormCreate();
    frmCentroCosto = new TfrmCentroCosto(this);
    // frmEdicion is the editor the base window uses; the new editor is a child of this window.
    frmEdicion = frmCentroCosto;
}

void TfrmCentrosCostos::DataSetNewRecord() {
    // A new row gets the current year, so it matches the select's filter.
    DataSet->field(QStringLiteral("REF_EJERCICIO")).setValue(dtaSource->IdEjercicioActual);
}
