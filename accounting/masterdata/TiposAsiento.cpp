/*
 * Edits the entry types of the current fiscal year directly in the grid of the standard
 * add/modify/delete window. The select is bound to the current year in FormCreate. Each new row
 * gets the same year in REF_EJERCICIO through the data set's newRecord signal, so the rows read
 * and the rows written share one year. Add and modify are overridden to put the data set in append
 * or edit state and focus the code column of the grid.
 */
#include "TiposAsiento.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

QPointer<TfrmTiposAsiento> frmTiposAsiento;

TfrmTiposAsiento::TfrmTiposAsiento(QWidget* owner)
    : TfrmStandardABMForm(owner) {
    setObjectName(QStringLiteral("frmTiposAsiento"));
    setWindowTitle(QStringLiteral("Tipos de Asiento"));
    DataSet->setSelectSql(
        QStringLiteral("select * from TIPOS_ASIENTO where REF_EJERCICIO = :ID_EJERCICIO"));
    DataSet->setInsertSql(QStringLiteral(
        "insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION)\n"
        "values (:ID_TIPO_ASIENTO, :REF_EJERCICIO, :CODIGO, :DESCRIPCION)"));
    DataSet->setModifySql(QStringLiteral(
        "update TIPOS_ASIENTO set ID_TIPO_ASIENTO = :ID_TIPO_ASIENTO,\n"
        "  REF_EJERCICIO = :REF_EJERCICIO, CODIGO = :CODIGO, DESCRIPCION = :DESCRIPCION\n"
        "where ID_TIPO_ASIENTO = :OLD_ID_TIPO_ASIENTO"));
    DataSet->setDeleteSql(
        QStringLiteral("delete from TIPOS_ASIENTO where ID_TIPO_ASIENTO = :OLD_ID_TIPO_ASIENTO"));
    DataSet->setRefreshSql(
        QStringLiteral("select ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION\n"
                       "from TIPOS_ASIENTO where ID_TIPO_ASIENTO = :ID_TIPO_ASIENTO"));
    DataSet->setKeyGenerator(QStringLiteral("ID_TIPO_ASIENTO"),
                             QStringLiteral("GEN_TIPOS_ASIENTO_ID"));
    // Fills the year of each row as it is created, because the insert statement writes
    // REF_EJERCICIO from that field.
    connect(DataSet, &db::DataSet::newRecord, this, &TfrmTiposAsiento::DataSetNewRecord);
    grdGeneric->setEditable(true);
    grdGeneric->setIdleEscapeToWindow(true);
    grdGeneric->setColumns({
        {QStringLiteral("Código"), QStringLiteral("CODIGO"), 75, Qt::AlignCenter},
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 280},
    });
    for (const QString& item :
         {QStringLiteral("grdGeneric"), QStringLiteral("btnAgregar"),
          QStringLiteral("btnModificar"), QStringLiteral("btnEliminar"),
          QStringLiteral("btnListar"), QStringLiteral("btnCerrar"), QStringLiteral("form")})
        mulHints.add(item);

    FormCreate();
}

void TfrmTiposAsiento::FormCreate() {
    // The year is read from the data module on each FormCreate, before the base set-up runs.
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardABMForm::FormCreate();
}

void TfrmTiposAsiento::DataSetNewRecord() {
    DataSet->field(QStringLiteral("REF_EJERCICIO")).setValue(dtaSource->IdEjercicioActual);
}

void TfrmTiposAsiento::actAgregarExecute() {
    // Goes to the last row before appending, so the new row sits at the end of the grid.
    DataSet->last();
    DataSet->append();
    grdGeneric->setFocus();
    grdGeneric->setFocusedColumn(QStringLiteral("CODIGO"));
}

void TfrmTiposAsiento::actModificarExecute() {
    // With no rows there is nothing to edit, so the call does nothing.
    if (DataSet->isEmpty())
        return;
    DataSet->edit();
    grdGeneric->setFocus();
    grdGeneric->setFocusedColumn(QStringLiteral("CODIGO"));
}
