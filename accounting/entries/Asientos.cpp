/*
 * Lists and maintains the journal entries of the current fiscal year. The constructor sets the
 * SQL, columns and hints and then calls FormCreate, which binds the year, makes sure the
 * program-wide entry editor frmAsiento exists and turns the edit commands off for a closed year.
 * Add and modify prepare that editor, show it modally and then re-read the list, placing it on the
 * entry the editor handled last. After a double click, a 10 ms timer puts the list back on that
 * same entry once more.
 */
#include "Asientos.h"

#include "Asiento.h"
#include "EdicionLineas.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/VentanasEnlazadas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QTimer>

// QPointer turns null when the form it points to is deleted, so code holding frmAsientos can test
// it before use.
QPointer<TfrmAsientos> frmAsientos;

TfrmAsientos::TfrmAsientos(QWidget* owner)
    : TfrmStandardABMForm(owner)
    , tmrBugDblClick(new QTimer(this)) {
    setObjectName(QStringLiteral("frmAsientos"));
    setWindowTitle(QStringLiteral("Registración de Asientos"));
    // The left outer join keeps entries that have no type; for those, TIPO_ASIENTO is null and the
    // cell shows empty. :ID_EJERCICIO is not filled here but in FormCreate.
    DataSet->setSelectSql(QStringLiteral(
        "select ASI.*, TPA.DESCRIPCION as TIPO_ASIENTO from ASIENTOS ASI\n"
        "left outer join TIPOS_ASIENTO TPA on ASI.REF_TIPO_ASIENTO = TPA.ID_TIPO_ASIENTO\n"
        "where ASI.REF_EJERCICIO = :ID_EJERCICIO\n"
        "order by NUMERO"));
    DataSet->setInsertSql(QStringLiteral(
        "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, "
        "FECHA,\n"
        "  CONCEPTO, ASIENTO_ESPECIAL)\n"
        "values (:ID_ASIENTO, :REF_EJERCICIO, :REF_TIPO_ASIENTO, :VALIDO, :NUMERO, :FECHA,\n"
        "  :CONCEPTO, :ASIENTO_ESPECIAL)"));
    // The row is found by OLD_ID_ASIENTO, the key as it was read, so the statement still finds the
    // row when ID_ASIENTO itself is part of what gets written.
    DataSet->setModifySql(QStringLiteral(
        "update ASIENTOS set ID_ASIENTO = :ID_ASIENTO, REF_EJERCICIO = :REF_EJERCICIO,\n"
        "  REF_TIPO_ASIENTO = :REF_TIPO_ASIENTO, VALIDO = :VALIDO, NUMERO = :NUMERO,\n"
        "  FECHA = :FECHA, CONCEPTO = :CONCEPTO, ASIENTO_ESPECIAL = :ASIENTO_ESPECIAL\n"
        "where ID_ASIENTO = :OLD_ID_ASIENTO"));
    DataSet->setDeleteSql(
        QStringLiteral("delete from ASIENTOS where ID_ASIENTO = :OLD_ID_ASIENTO"));
    grdGeneric->setSortable(true);
    grdGeneric->setColumns({
        {QStringLiteral("Número"), QStringLiteral("NUMERO"), 75, Qt::AlignCenter},
        {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 85, Qt::AlignCenter},
        {QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 250},
        {QStringLiteral("Tipo de Asiento"), QStringLiteral("TIPO_ASIENTO"), 150, Qt::AlignCenter},
    });
    tmrBugDblClick->setObjectName(QStringLiteral("tmrBugDblClick"));
    // The timer is started by each double click and stopped by its own handler, so each start
    // gives exactly one timeout about 10 ms later.
    tmrBugDblClick->setInterval(10);
    connect(tmrBugDblClick, &QTimer::timeout, this, &TfrmAsientos::tmrBugDblClickTimer);

    mulHints.add(QStringLiteral("grdGeneric"),
                 {QStringLiteral("Lista de Asientos del Ejercicio"),
                  QStringLiteral("Moverse <flecha_arriba> o <flecha_abajo>"),
                  QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]"),
                  QStringLiteral("Para cambiar la ordenación haga click en una columna.")});
    mulHints.add(QStringLiteral("btnAgregar"),
                 {QStringLiteral("Agrega un Asiento al Ejercicio [+] o [F5]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("btnModificar"),
                 {QStringLiteral("Modifica el Asiento seleccionado [*] o [F6]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("btnEliminar"),
                 {QStringLiteral("Elimina el Asiento seleccionado [-] o [F7]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("btnListar"),
                 {QStringLiteral("Informe de Diario [F8]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(QStringLiteral("btnCerrar"),
                 {QStringLiteral("Cerrar [F12] o [ESC]"),
                  QStringLiteral(
                      "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]"),
                  QStringLiteral("[SPACE] o [ENTER] ejecuta")});
    mulHints.add(
        QStringLiteral("form"),
        {QStringLiteral("Asientos del Ejercicio Actual"),
         QStringLiteral(
             "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]"),
         QStringLiteral("Cerrar [F12] o [ESC] - Actualizar (RED) [F10]")});

    setClientSize(660, 540);
    // FormCreate runs last, after the SQL, columns and hints it relies on are in place.
    FormCreate();
}

void TfrmAsientos::FormCreate() {
    // The parameter is set before the base step runs, so the select already has the year whatever
    // that step does with the data set.
    DataSet->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    TfrmStandardABMForm::FormCreate();
    // The editor is created only once, with the main window as its parent, and is shared by every
    // caller of frmAsiento. A form created later reuses it.
    if (!frmAsiento)
        frmAsiento = new TfrmAsiento(VentanaPrincipal());
    // Entries of a closed year are neither added, changed nor deleted from here.
    const db::DataSet* ejercicio = dtaSource->dtsEjercicio;
    // Every condition must hold for the year to count as closed. With no year loaded, or with
    // CERRADO at 0, cerrado is false and add, modify and delete stay enabled.
    const bool cerrado = ejercicio && ejercicio->isOpen() && !ejercicio->isEmpty() &&
                         ejercicio->value(QStringLiteral("CERRADO")).toInt() == 1;
    for (ui::Action* action : {actAgregar, actModificar, actEliminar})
        action->setEnabled(!cerrado);
}

void TfrmAsientos::LeerYUbicarAsientoActual() {
    // Close and open read the stored rows again, which brings in rows added or changed by the
    // editor.
    DataSet->close();
    DataSet->open();
    // Without the editor, the list stays on the row that open leaves it on.
    if (frmAsiento)
        DataSet->locate(QStringLiteral("ID_ASIENTO"), frmAsiento->AsientoActual());
}

void TfrmAsientos::actAgregarExecute() {
    frmAsiento->NuevoAsiento();
    frmAsiento->exec();
    LeerYUbicarAsientoActual();
    grdGeneric->setFocus();
}

void TfrmAsientos::actModificarExecute() {
    if (DataSet->isEmpty())
        return;
    // The first visible row is remembered so that the scroll position can be restored after the
    // list is re-read.
    const int arriba = grdGeneric->topRow();
    {
        // The entry may be gone or held by another user: the list shows what is stored now.
        const asientos::AlFallar releer([this] {
            const db::Value id = DataSet->value(QStringLiteral("ID_ASIENTO"));
            DataSet->close();
            DataSet->open();
            DataSet->locate(QStringLiteral("ID_ASIENTO"), id);
        });
        frmAsiento->AbrirAsiento(DataSet->value(QStringLiteral("ID_ASIENTO")).toInt());
    }
    frmAsiento->exec();
    LeerYUbicarAsientoActual();
    // The layout is brought up to date before the top row is set, so that setTopRow works on the
    // rows just read.
    grdGeneric->doItemsLayout();
    grdGeneric->setTopRow(arriba);
    grdGeneric->setFocus();
}

void TfrmAsientos::grdGenericDBTableViewDblClick() {
    TfrmStandardABMForm::grdGenericDBTableViewDblClick();
    // The base handler runs first; the timer then repeats the positioning once that handler has
    // finished.
    tmrBugDblClick->start();
}

void TfrmAsientos::tmrBugDblClickTimer() {
    // It is stopped first so that it fires only once per start. The locate is skipped if the
    // editor is gone or the list is closed.
    tmrBugDblClick->stop();
    if (frmAsiento && DataSet->isOpen())
        DataSet->locate(QStringLiteral("ID_ASIENTO"), frmAsiento->AsientoActual());
}
