/*
 * Lists the current company's fiscal years in the standard list window, with the SQL, key
 * generator and grid columns defined here. FormCreate sets the company parameter, runs the base
 * set-up, and registers a TfrmEjercicio as the editor. New rows get their starting values from
 * NuevoEjercicio. After an add the editor reports as confirmed, the user may make the new year
 * current: the transaction is committed with retaining first, then the data module selects it.
 */
#include "Ejercicios.h"

#include "Ejercicio.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MessageService.h"

// Global handle to the window; it becomes null when the window is destroyed.
QPointer<TfrmEjercicios> frmEjercicios;

namespace {
// Navigation line shared by most of the help texts below.
const QString N =
    QStringLiteral("Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]");
} // namespace

// A new year belongs to the given company, starts open with codes of 6 characters (within the
// editor's 2 to 8), and has both code checks on.
void NuevoEjercicio::aplicarValoresIniciales(db::DataSet& ejercicios, int idEmpresa) {
    ejercicios.field(QStringLiteral("REF_EMPRESA")).setValue(idEmpresa);
    ejercicios.field(QStringLiteral("CERRADO")).setValue(0);
    ejercicios.field(QStringLiteral("LONGITUD_CODIGO_CUENTAS")).setValue(6);
    ejercicios.field(QStringLiteral("VERIFICA_CODIGO_CUENTAS")).setValue(1);
    ejercicios.field(QStringLiteral("VERIFICA_DIGITOS_CUENTAS")).setValue(1);
}

// The SQL and columns are set up here, before FormCreate runs at the end.
TfrmEjercicios::TfrmEjercicios(QWidget* owner)
    : TfrmStandardABMForm(owner) {
    setObjectName(QStringLiteral("frmEjercicios"));
    setWindowTitle(QStringLiteral("Ejercicios"));
    // Only the current company's years are read; no order is requested.
    DataSet->setSelectSql(QStringLiteral("select * from EJERCICIOS\n"
                                         "where REF_EMPRESA = :ID_EMPRESA"));
    DataSet->setInsertSql(QStringLiteral(
        "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, "
        "CERRADO,\n"
        "  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)\n"
        "values (:ID_EJERCICIO, :REF_EMPRESA, :DESCRIPCION, :FECHA_INICIO, :FECHA_FIN, :CERRADO,\n"
        "  :VERIFICA_CODIGO_CUENTAS, :LONGITUD_CODIGO_CUENTAS, :VERIFICA_DIGITOS_CUENTAS)"));
    DataSet->setModifySql(QStringLiteral(
        "update EJERCICIOS set ID_EJERCICIO = :ID_EJERCICIO, REF_EMPRESA = :REF_EMPRESA,\n"
        "  DESCRIPCION = :DESCRIPCION, FECHA_INICIO = :FECHA_INICIO, FECHA_FIN = :FECHA_FIN, "
        "CERRADO = :CERRADO,\n"
        "  VERIFICA_CODIGO_CUENTAS = :VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS = "
        ":LONGITUD_CODIGO_CUENTAS,\n"
        "  VERIFICA_DIGITOS_CUENTAS = :VERIFICA_DIGITOS_CUENTAS\n"
        "where ID_EJERCICIO = :OLD_ID_EJERCICIO"));
    DataSet->setDeleteSql(
        QStringLiteral("delete from EJERCICIOS where ID_EJERCICIO = :OLD_ID_EJERCICIO"));
    DataSet->setRefreshSql(QStringLiteral(
        "select ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,\n"
        "  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS\n"
        "from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO"));
    // New rows take their ID_EJERCICIO from the GEN_EJERCICIOS_ID generator.
    DataSet->setKeyGenerator(QStringLiteral("ID_EJERCICIO"), QStringLiteral("GEN_EJERCICIOS_ID"));
    connect(DataSet, &db::DataSet::newRecord, this, &TfrmEjercicios::DataSetNewRecord);
    // CERRADO is shown as a check box column.
    grdGeneric->setColumns({
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 200},
        {QStringLiteral("Inicio"), QStringLiteral("FECHA_INICIO"), 80, Qt::AlignCenter},
        {QStringLiteral("Fin"), QStringLiteral("FECHA_FIN"), 80, Qt::AlignCenter},
        {QStringLiteral("Cerrado"), QStringLiteral("CERRADO"), 60, Qt::AlignCenter,
         ui::GridColumn::Kind::Check},
    });

    mulHints.add(QStringLiteral("grdGeneric"),
                 {QStringLiteral("Listado de Ejercicios de la Empresa Actual"),
                  QStringLiteral(
                      "Un ejercicio Cerrado no permite ni el alta ni la modificación de Asientos"),
                  QStringLiteral("Moverse <flecha_abajo> o <flecha_arriba>"),
                  QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]")});
    mulHints.add(
        QStringLiteral("btnAgregar"),
        {QStringLiteral("Agrega un Ejercicio [+] o [F5]"),
         QStringLiteral(
             "Luego de dar el alta del mismo es recomendable que seleccione el ejercicio e"),
         QStringLiteral(
             "inicie el proceso de Traslado de Datos para importar desde otros ejercicios"),
         N});
    mulHints.add(QStringLiteral("btnModificar"),
                 {QStringLiteral("Modificar Ejercicio seleccionado [*] o [F6]"), N});
    mulHints.add(
        QStringLiteral("btnEliminar"),
        {QStringLiteral("Eliminar Ejercicio seleccionado [-] o [F7]"),
         QStringLiteral(
             "IMPORTANTE: el proceso dará de baja todos los datos del ejercicio: Plan de"),
         QStringLiteral(
             "Cuentas, Centros de Costos, Asientos y etc. sin posibilidad de recuperación."),
         N});
    mulHints.add(QStringLiteral("btnListar"),
                 {QStringLiteral("Lista los Ejercicios de la Empresa actual [F8]"), N});
    mulHints.add(QStringLiteral("btnCerrar"), {QStringLiteral("Cerrar [F12] o [ESC]"), N});
    mulHints.add(
        QStringLiteral("form"),
        {QStringLiteral("Ejercicios de la Empresa actual"),
         QStringLiteral(
             "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]"),
         QStringLiteral("Cerrar [F12] o [ESC] - Actualizar (RED) [F10]")});

    FormCreate();
}

// The company parameter is set before the base FormCreate runs, so it is in place for whatever the
// base does with the dataset. The editor is then handed to the base as frmEdicion.
void TfrmEjercicios::FormCreate() {
    DataSet->params().set(QStringLiteral("ID_EMPRESA"), dtaSource->IdEmpresaActual);
    TfrmStandardABMForm::FormCreate();
    frmEjercicio = new TfrmEjercicio(this);
    frmEdicion = frmEjercicio;
}

void TfrmEjercicios::DataSetNewRecord() {
    NuevoEjercicio::aplicarValoresIniciales(*DataSet, dtaSource->IdEmpresaActual);
}

// Confirmado was cleared when the editor was shown, so a cancelled add returns here without asking
// anything.
void TfrmEjercicios::actAgregarExecute() {
    TfrmStandardABMForm::actAgregarExecute();
    if (!frmEjercicio->Confirmado)
        return;
    if (!ui::MessageService::question(
            nullptr, QStringLiteral("¿Desea seleccionar el ejercicido dado de alta como actual?")))
        return;
    // The data module reads the new year in its own transaction: it must be committed first.
    Transaction->commitRetaining();
    // The id is read from the dataset's current record, taken to be the year just added.
    dtaSource->SeleccionarEjercicio(DataSet->field(QStringLiteral("ID_EJERCICIO")).asInteger());
}
