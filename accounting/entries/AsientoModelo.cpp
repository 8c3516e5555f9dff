/*
 * Implements the template editor window: it builds the concept box, the type combo, the lines grid
 * and the command buttons, and runs every read and write of one template through
 * trsAsientosModelo, a read-committed transaction that rolls back whatever ends it uncommitted.
 * NuevoModelo, or the build-from-entry command, runs a stored procedure in that transaction.
 * AbrirModelo then opens the header in edit, its lines and the lookup lists in the same
 * transaction. GuardarModelo posts and commits, while DescartarModelo and VolverAReposo roll back.
 * The window caption is shared state: AbrirModelo sets the editing caption only when it finds it
 * empty, and done and VolverAReposo empty it.
 */
#include "AsientoModelo.h"

#include "SeleccionarAsiento.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/CommandButtons.h"
#include "accounting/framework/EstilosGrilla.h"
#include "accounting/masterdata/Cuentas.h"
#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyShortcuts.h"
#include "platform/ui/LookupCombo.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

// Global handle to the editor; being a QPointer, it reads null once the editor is freed.
QPointer<TfrmAsientoModelo> frmAsientoModelo;

namespace {

// Object names of the grid columns, used to focus a column by name; the first two both edit
// REF_CUENTA.
const QString colCodigo = QStringLiteral("grdMovimientosDBTableViewCODIGO_CUENTA");
const QString colCuenta = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
const QString colLeyenda = QStringLiteral("grdMovimientosDBTableViewLEYENDA");
const QString colColumna = QStringLiteral("grdMovimientosDBTableViewCOLUMNA");

// captionNuevo is set by NuevoModelo; captionModificando is set by AbrirModelo only over an empty
// caption.
const QString captionNuevo = QStringLiteral("Agregando Asiento Modelo");
const QString captionModificando = QStringLiteral("Modificando Asiento Modelo");

// Both the main Return key and the keypad Enter key count as Enter.
bool esEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Runs an open that follows a save or discard inside the shown editor: when it fails the
// editor has nothing open any more, so it closes before the error reaches the user.
template <typename Open> void abrirOCerrar(TfrmAsientoModelo* editor, Open open) {
    try {
        open();
    } catch (...) {
        // done also empties the caption; the exception then goes on to the caller unchanged.
        editor->done(QDialog::Rejected);
        throw;
    }
}

} // namespace

TfrmAsientoModelo::TfrmAsientoModelo(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , lblConcepto(new QLabel(QStringLiteral("Concepto :"), this))
    , edtConcepto(new ui::DBTextEdit(this))
    , lblTipoAsiento(new QLabel(QStringLiteral("Tipo de Asiento :"), this))
    , cbxTipoAsiento(new ui::DBLookupCombo(this))
    , grdMovimientos(new ui::DBGrid(this))
    , gbxMovimientos(new QGroupBox(this))
    , Actions(new ui::ActionList(this))
    , trsAsientosModelo(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , dtsAsientosModelo(new db::DataSet(*trsAsientosModelo))
    , dtsMovimientos(new db::DataSet(*trsAsientosModelo))
    , dtsCuentasImputables(new db::DataSet(*trsAsientosModelo))
    , dtsTiposAsiento(new db::DataSet(*trsAsientosModelo))
    , dtsLookupDebeHaber(new db::DataSet(*trsAsientosModelo))
    , prcNuevoModelo(
          std::make_unique<db::StoredProc>(*trsAsientosModelo, QStringLiteral("NUEVO_MODELO")))
    , prcCrearDesdeAsiento(std::make_unique<db::StoredProc>(
          *trsAsientosModelo, QStringLiteral("CREAR_MODELO_DE_ASIENTO")))
    , srcAsientoModelo(new ui::DataSource(dtsAsientosModelo, this))
    , srcMovimientos(new ui::DataSource(dtsMovimientos, this)) {
    setObjectName(QStringLiteral("frmAsientoModelo"));
    // Work never committed is never kept: whatever ends the template's transaction undoes it.
    trsAsientosModelo->setEndAction(db::Transaction::EndAction::Rollback);
    trsAsientosModelo->setObjectName(QStringLiteral("trsAsientosModelo"));
    dtsAsientosModelo->setObjectName(QStringLiteral("dtsAsientosModelo"));
    dtsMovimientos->setObjectName(QStringLiteral("dtsMovimientos"));
    dtsCuentasImputables->setObjectName(QStringLiteral("dtsCuentasImputables"));
    dtsTiposAsiento->setObjectName(QStringLiteral("dtsTiposAsiento"));
    dtsLookupDebeHaber->setObjectName(QStringLiteral("dtsLookupDebeHaber"));
    srcAsientoModelo->setObjectName(QStringLiteral("srcAsientoModelo"));
    srcMovimientos->setObjectName(QStringLiteral("srcMovimientos"));

    // The header is only read and updated here: no insert or delete SQL is set, so header rows
    // come only from the two stored procedures.
    dtsAsientosModelo->setSelectSql(QStringLiteral("select * from ASIENTOS_MODELO\n"
                                                   "where ID_ASIENTO_MODELO = :ID_ASIENTO_MODELO"));
    dtsAsientosModelo->setModifySql(
        QStringLiteral("update ASIENTOS_MODELO set CONCEPTO = :CONCEPTO,\n"
                       "  ID_ASIENTO_MODELO = :ID_ASIENTO_MODELO, REF_EJERCICIO = :REF_EJERCICIO,\n"
                       "  REF_TIPO_ASIENTO = :REF_TIPO_ASIENTO\n"
                       "where ID_ASIENTO_MODELO = :OLD_ID_ASIENTO_MODELO"));
    // Every header post, including the one in GuardarModelo, first runs
    // dtsAsientosModeloBeforePost.
    connect(dtsAsientosModelo, &db::DataSet::beforePost, this,
            &TfrmAsientoModelo::dtsAsientosModeloBeforePost);

    dtsMovimientos->setSelectSql(QStringLiteral("select * from MOVIMIENTOS_MODELO\n"
                                                "where REF_ASIENTO_MODELO = :ID_ASIENTO_MODELO"));
    // Lines are inserted, updated and deleted row by row inside the template's transaction, so
    // none of it lasts unless GuardarModelo commits.
    dtsMovimientos->setInsertSql(QStringLiteral(
        "insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA,\n"
        "  LEYENDA, COLUMNA)\n"
        "values (:ID_MOVIMIENTO_MODELO, :REF_ASIENTO_MODELO, :REF_CUENTA, :LEYENDA, :COLUMNA)"));
    dtsMovimientos->setModifySql(QStringLiteral(
        "update MOVIMIENTOS_MODELO set ID_MOVIMIENTO_MODELO = :ID_MOVIMIENTO_MODELO,\n"
        "  REF_ASIENTO_MODELO = :REF_ASIENTO_MODELO, REF_CUENTA = :REF_CUENTA, LEYENDA = "
        ":LEYENDA,\n"
        "  COLUMNA = :COLUMNA\n"
        "where ID_MOVIMIENTO_MODELO = :OLD_ID_MOVIMIENTO_MODELO"));
    dtsMovimientos->setDeleteSql(QStringLiteral(
        "delete from MOVIMIENTOS_MODELO where ID_MOVIMIENTO_MODELO = :OLD_ID_MOVIMIENTO_MODELO"));
    // New lines take ID_MOVIMIENTO_MODELO from the generator GEN_MOVIMIENTOS_MODELO_ID.
    dtsMovimientos->setKeyGenerator(QStringLiteral("ID_MOVIMIENTO_MODELO"),
                                    QStringLiteral("GEN_MOVIMIENTOS_MODELO_ID"));
    // Each new line is linked to the open template by dtsMovimientosNewRecord.
    connect(dtsMovimientos, &db::DataSet::newRecord, this,
            &TfrmAsientoModelo::dtsMovimientosNewRecord);

    // Only imputable accounts of the year bound in AbrirEnTransaccion are offered, ordered by
    // code.
    dtsCuentasImputables->setSelectSql(QStringLiteral(
        "select ID_CUENTA, CODIGO, DESCRIPCION, LEYENDA_DEBE, LEYENDA_HABER from CUENTAS\n"
        "where REF_EJERCICIO = :ID_EJERCICIO and IMPUTABLE = 1\n"
        "order by CODIGO"));
    dtsTiposAsiento->setSelectSql(
        QStringLiteral("select ID_TIPO_ASIENTO, DESCRIPCION from TIPOS_ASIENTO\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO"));
    // The side lookup takes no parameter; AbrirEnTransaccion opens it last.
    dtsLookupDebeHaber->setSelectSql(QStringLiteral("select * from LOOKUP_DEBE_HABER"));

    // Header.
    lblConcepto->setObjectName(QStringLiteral("lblConcepto"));
    lblTipoAsiento->setObjectName(QStringLiteral("lblTipoAsiento"));
    edtConcepto->setObjectName(QStringLiteral("edtConcepto"));
    edtConcepto->setDataSource(srcAsientoModelo);
    edtConcepto->setDataField(QStringLiteral("CONCEPTO"));
    edtConcepto->setMaxLength(30);
    lblConcepto->setBuddy(edtConcepto);
    cbxTipoAsiento->setObjectName(QStringLiteral("cbxTipoAsiento"));
    cbxTipoAsiento->setDataSource(srcAsientoModelo);
    cbxTipoAsiento->setDataField(QStringLiteral("REF_TIPO_ASIENTO"));
    cbxTipoAsiento->setListSource(dtsTiposAsiento, QStringLiteral("ID_TIPO_ASIENTO"),
                                  QStringLiteral("DESCRIPCION"));
    cbxTipoAsiento->setDropDownColumns(
        {{QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 250}}, 250);
    lblTipoAsiento->setBuddy(cbxTipoAsiento);
    // Both header controls pass their keys through eventFilter, which handles Enter and the
    // arrows.
    for (QWidget* control :
         {static_cast<QWidget*>(edtConcepto), static_cast<QWidget*>(cbxTipoAsiento)})
        control->installEventFilter(this);

    // Lines.
    grdMovimientos->setObjectName(QStringLiteral("grdMovimientos"));
    // Both account columns share one lookup on the imputable accounts, keyed by ID_CUENTA with a
    // 300-pixel drop-down. porNombre differs only in showing DESCRIPCION, so picking in either
    // column sets the same REF_CUENTA.
    const ui::GridLookup porCodigo{
        dtsCuentasImputables,
        QStringLiteral("ID_CUENTA"),
        QStringLiteral("CODIGO"),
        {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 100},
         {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 250}},
        300};
    ui::GridLookup porNombre = porCodigo;
    porNombre.displayField = QStringLiteral("DESCRIPCION");
    const ui::GridLookup lado{dtsLookupDebeHaber,
                              QStringLiteral("ID"),
                              QStringLiteral("DESCRIPCION"),
                              {{QStringLiteral("Columna"), QStringLiteral("DESCRIPCION"), 120}},
                              120};
    grdMovimientos->setEditable(true);
    grdMovimientos->setColumns({
        {.caption = QStringLiteral("Código"),
         .field = QStringLiteral("REF_CUENTA"),
         .width = 85,
         .kind = ui::GridColumn::Kind::Lookup,
         .name = colCodigo,
         .lookup = porCodigo},
        {.caption = QStringLiteral("Cuenta"),
         .field = QStringLiteral("REF_CUENTA"),
         .width = 200,
         .kind = ui::GridColumn::Kind::Lookup,
         .name = colCuenta,
         .lookup = porNombre},
        {.caption = QStringLiteral("Leyenda"),
         .field = QStringLiteral("LEYENDA"),
         .width = 250,
         .name = colLeyenda},
        {.caption = QStringLiteral("Columna"),
         .field = QStringLiteral("COLUMNA"),
         .width = 90,
         .kind = ui::GridColumn::Kind::Lookup,
         .name = colColumna,
         .lookup = lado},
    });
    grdMovimientos->setDataSource(srcMovimientos);
    grdMovimientos->setFooterVisible(false);
    grdMovimientos->setAppending(true);
    AplicarEstilosGrilla(*grdMovimientos);
    // Entering the grid calls grdMovimientosEnter, which starts a first line on an empty template.
    connect(grdMovimientos, &ui::DBGrid::gridEnter, this, &TfrmAsientoModelo::grdMovimientosEnter);

    // Commands. The line buttons have no keys: F7 and F8 do nothing here.
    Actions->setObjectName(QStringLiteral("Actions"));
    gbxMovimientos->setObjectName(QStringLiteral("gbxMovimientos"));
    // One row per command. The action and button fields are references, so the loop below fills
    // the members named in each row. The two line buttons sit in gbxMovimientos; the rest sit on
    // the window itself.
    const struct {
        ui::Action*& action;
        ui::ActionButton*& button;
        QWidget* parent;
        const char* name;
        const char* buttonName;
        const char* hint;
        int key;
        QStyle::StandardPixmap picture;
        void (TfrmAsientoModelo::*handler)();
    } comandos[] = {
        {actCrearDesdeAsiento, btnCrearDesdeAsiento, this, "actCrearDesdeAsiento",
         "btnCrearDesdeAsiento", "Crear desde un asiento", 0, QStyle::SP_FileDialogContentsView,
         &TfrmAsientoModelo::actCrearDesdeAsientoExecute},
        {actPlanCuentas, btnPlanCuentas, this, "actPlanCuentas", "btnPlanCuentas", "Plan Cuentas",
         0, QStyle::SP_DirIcon, &TfrmAsientoModelo::actPlanCuentasExecute},
        {actAgregar, btnAgregar, gbxMovimientos, "actAgregar", "btnAgregar", "Agregar Movimiento",
         0, QStyle::SP_FileDialogNewFolder, &TfrmAsientoModelo::actAgregarExecute},
        {actEliminar, btnEliminar, gbxMovimientos, "actEliminar", "btnEliminar",
         "Eliminar movimiento", 0, QStyle::SP_TrashIcon, &TfrmAsientoModelo::actEliminarExecute},
        {actConfirmarYNuevo, btnConfirmarYNuevo, this, "actConfirmarYNuevo", "btnConfirmarYNuevo",
         "Confirmar y Nuevo", Qt::Key_F5, QStyle::SP_DialogSaveButton,
         &TfrmAsientoModelo::actConfirmarYNuevoExecute},
        {actConfirmar, btnConfirmar, this, "actConfirmar", "btnConfirmar", "Confirmar", Qt::Key_F6,
         QStyle::SP_DialogApplyButton, &TfrmAsientoModelo::actConfirmarExecute},
        {actCancelar, btnCancelar, this, "actCancelar", "btnCancelar", "Cancelar", Qt::Key_F12,
         QStyle::SP_DialogCancelButton, &TfrmAsientoModelo::actCancelarExecute},
    };
    for (const auto& c : comandos) {
        c.action = framework::addCommand(this, Actions, QString::fromLatin1(c.name),
                                         QString::fromUtf8(c.hint), c.key, c.picture);
        ui::connectCommand(c.action, this, c.handler);
        c.button =
            framework::makeCommandButton(c.parent, QString::fromLatin1(c.buttonName), c.action);
    }

    // Tab order runs through the header, then the grid, then the button column from top to bottom.
    setTabOrderChain({edtConcepto, cbxTipoAsiento, grdMovimientos, btnCrearDesdeAsiento,
                      btnPlanCuentas, btnAgregar, btnEliminar, btnConfirmarYNuevo, btnConfirmar,
                      btnCancelar});
    // The items exist with no lines: the help panel stays blank.
    for (const QWidget* control :
         {static_cast<QWidget*>(edtConcepto), static_cast<QWidget*>(cbxTipoAsiento),
          static_cast<QWidget*>(grdMovimientos), static_cast<QWidget*>(btnCrearDesdeAsiento),
          static_cast<QWidget*>(btnPlanCuentas), static_cast<QWidget*>(btnAgregar),
          static_cast<QWidget*>(btnEliminar), static_cast<QWidget*>(btnConfirmarYNuevo),
          static_cast<QWidget*>(btnConfirmar), static_cast<QWidget*>(btnCancelar)})
        mulHints.add(control->objectName());
    mulHints.add(QStringLiteral("form"));

    setClientSize(725, 540);
}

TfrmAsientoModelo::~TfrmAsientoModelo() {
    // Controls go before the rows they show, the rows before their transaction; a template
    // still open is rolled back.
    delete grdMovimientos;
    delete edtConcepto;
    delete cbxTipoAsiento;
    prcNuevoModelo.reset();
    prcCrearDesdeAsiento.reset();
    delete dtsMovimientos;
    delete dtsAsientosModelo;
    delete dtsCuentasImputables;
    delete dtsTiposAsiento;
    delete dtsLookupDebeHaber;
    delete trsAsientosModelo;
}

void TfrmAsientoModelo::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    // x is the left edge of the button column, 55 pixels in from the right. For example, a width
    // of 725 gives x 670 and a grid 650 wide.
    const int x = width() - 55;
    const int h = edtConcepto->sizeHint().height();
    // Both labels take the width of the wider one, so both fields start at the same x.
    const int labelWidth =
        qMax(lblConcepto->sizeHint().width(), lblTipoAsiento->sizeHint().width());
    lblConcepto->setGeometry(10, 10, labelWidth, h);
    edtConcepto->setGeometry(20 + labelWidth, 10, 300, h);
    lblTipoAsiento->setGeometry(10, 20 + h, labelWidth, h);
    cbxTipoAsiento->setGeometry(20 + labelWidth, 20 + h, 250, h);
    // The grid sits below the two header rows. With h 20 it starts at 70 and, in a window 540
    // high, is 390 high.
    const int top = 30 + 2 * h;
    grdMovimientos->setGeometry(10, top, x - 20, height() - 80 - top);

    btnCrearDesdeAsiento->move(x, 10);
    btnPlanCuentas->move(x, 60);
    // The frame of the two line buttons stands out of the button column on both sides.
    gbxMovimientos->setGeometry(x - 6, 106, 57, 112);
    // These positions are inside the group box: 6 pixels into a box placed at x - 6 puts the
    // buttons at x, in line with the rest of the column.
    btnAgregar->move(6, 10);
    btnEliminar->move(6, 60);
    btnConfirmarYNuevo->move(x, 230);
    btnConfirmar->move(x, 280);
    btnCancelar->move(x, 330);
}

// --- opening, saving, discarding ---------------------------------------------------------

int TfrmAsientoModelo::NuevoModelo() {
    // The caption is set first, so AbrirModelo finds it non-empty and keeps it.
    setWindowTitle(captionNuevo);
    try {
        // AbrirModelo finds this transaction active and reuses it, so the uncommitted new row is
        // visible to its selects.
        trsAsientosModelo->start();
        prcNuevoModelo->setInput(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
        prcNuevoModelo->execute();
        IdModelo = prcNuevoModelo->output(QStringLiteral("ID_ASIENTO_MODELO")).toInt();
    } catch (...) {
        // A failed procedure rolls back and empties the caption before the error is rethrown.
        VolverAReposo();
        throw;
    }
    // AbrirModelo does its own clean-up on failure, so no catch is needed here.
    AbrirModelo(IdModelo);
    return IdModelo;
}

void TfrmAsientoModelo::AbrirModelo(int idModelo) {
    // An empty caption means a plain open from the list. After NuevoModelo or a build from an
    // entry, the caption already set stays.
    if (windowTitle().isEmpty())
        setWindowTitle(captionModificando);
    IdModelo = idModelo;
    try {
        // The transaction of NuevoModelo or of a creation is reused; a plain open starts one here.
        if (!trsAsientosModelo->isActive())
            trsAsientosModelo->start();
        AbrirEnTransaccion(idModelo);
    } catch (...) {
        VolverAReposo();
        throw;
    }
}

void TfrmAsientoModelo::AbrirEnTransaccion(int idModelo) {
    // The header opens first, so a missing row throws before the lines or lookups open; the catch
    // in AbrirModelo then closes everything.
    dtsAsientosModelo->params().set(QStringLiteral("ID_ASIENTO_MODELO"), idModelo);
    dtsAsientosModelo->open();
    if (dtsAsientosModelo->isEmpty())
        throw os::Error(QStringLiteral("El asiento modelo que intenta abrir ya no existe (otro "
                                       "usuario lo eliminó)."));
    // In edit until saved or discarded; nothing is written yet.
    dtsAsientosModelo->edit();
    dtsMovimientos->params().set(QStringLiteral("ID_ASIENTO_MODELO"), idModelo);
    dtsMovimientos->open();
    // The lookup lists are bound to the current year on every open.
    for (db::DataSet* lista : {dtsCuentasImputables, dtsTiposAsiento}) {
        lista->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
        lista->open();
    }
    dtsLookupDebeHaber->open();
}

// Closes every data set the editor opens, leaving the transaction as it is.
void TfrmAsientoModelo::CerrarDatos() {
    for (db::DataSet* dataSet : {dtsAsientosModelo, dtsMovimientos, dtsCuentasImputables,
                                 dtsTiposAsiento, dtsLookupDebeHaber})
        dataSet->close();
}

void TfrmAsientoModelo::VolverAReposo() {
    // Passing false drops any text still in an open cell.
    grdMovimientos->closeCellEditor(false);
    CerrarDatos();
    if (trsAsientosModelo->isActive())
        trsAsientosModelo->rollback();
    // Emptied so that the next AbrirModelo sets the editing caption.
    setWindowTitle(QString());
}

bool TfrmAsientoModelo::GuardarModelo() {
    // A cell still open holds text typed since the last Enter: it counts, and a text the
    // cell refuses (already said) keeps the template open.
    if (!grdMovimientos->closeCellEditor(true))
        return false;
    // A line still in insert or edit goes in before the header.
    if (dtsMovimientos->isEditing())
        dtsMovimientos->post();
    // The header post runs dtsAsientosModeloBeforePost. A refused or failing post throws with the
    // transaction still running, so the template stays open.
    dtsAsientosModelo->post();
    trsAsientosModelo->commit();
    // The data sets close only after a successful commit.
    CerrarDatos();
    return true;
}

void TfrmAsientoModelo::DescartarModelo() {
    // Unlike VolverAReposo, this keeps the caption, which actCrearDesdeAsientoExecute relies on.
    grdMovimientos->closeCellEditor(false);
    CerrarDatos();
    // The check lets a discard run even when nothing is open.
    if (trsAsientosModelo->isActive())
        trsAsientosModelo->rollback();
}

void TfrmAsientoModelo::dtsAsientosModeloBeforePost() {
    // What is typed in the box counts, whichever handler of the post runs first.
    edtConcepto->link().updateRecord();
    // NUEVO_MODELO stores the empty text in the not-null column until a concept is typed:
    // a blank concept is a missing one, refused by the required-field check.
    db::Field& concepto = dtsAsientosModelo->field(QStringLiteral("CONCEPTO"));
    // For example, a concept of three spaces trims to empty and is cleared to null, while "Ventas"
    // is left as typed.
    if (!concepto.isNull() && concepto.asString().trimmed().isEmpty())
        concepto.clear();
}

void TfrmAsientoModelo::dtsMovimientosNewRecord() {
    // AbrirModelo sets IdModelo before the lines open, so every new line links to the open
    // template.
    dtsMovimientos->field(QStringLiteral("REF_ASIENTO_MODELO")).setValue(IdModelo);
}

// --- commands ----------------------------------------------------------------------------

void TfrmAsientoModelo::actConfirmarYNuevoExecute() {
    // A refused save returns with the template still open and the editor shown.
    if (!GuardarModelo())
        return;
    // If the next template cannot be created, the editor closes and the error goes on to the
    // caller.
    abrirOCerrar(this, [this] { NuevoModelo(); });
    edtConcepto->setFocus();
}

void TfrmAsientoModelo::actConfirmarExecute() {
    // The editor closes only once the template is saved; otherwise it stays open with the
    // template.
    if (GuardarModelo())
        done(QDialog::Accepted);
}

void TfrmAsientoModelo::actCancelarExecute() {
    // Discarding first means done closes an editor with nothing open.
    DescartarModelo();
    done(QDialog::Rejected);
}

void TfrmAsientoModelo::actCrearDesdeAsientoExecute() {
    // A new picker lists the entries as they are now; it replaces the one kept from before.
    delete m_seleccionarAsiento;
    m_seleccionarAsiento = new TfrmSeleccionarAsiento(this);
    // The global handle follows the picker now in use.
    frmSeleccionarAsiento = m_seleccionarAsiento;
    // A cancelled pick leaves the open template untouched.
    if (m_seleccionarAsiento->exec() != QDialog::Accepted)
        return;
    const int idAsiento = m_seleccionarAsiento->IdSeleccionado;
    // The open template is rolled back before the new one is built; its caption is kept for the
    // reopen.
    DescartarModelo();
    abrirOCerrar(this, [this, idAsiento] {
        try {
            // A fresh transaction is started, since DescartarModelo ended the previous one.
            trsAsientosModelo->start();
            prcCrearDesdeAsiento->setInput(QStringLiteral("ID_ASIENTO"), idAsiento);
            prcCrearDesdeAsiento->execute();
            IdModelo = prcCrearDesdeAsiento->output(QStringLiteral("ID_ASIENTO_MODELO")).toInt();
        } catch (...) {
            // VolverAReposo empties the caption; abrirOCerrar then closes the editor and rethrows.
            VolverAReposo();
            throw;
        }
        AbrirModelo(IdModelo); // the caption stays as it was
    });
}

void TfrmAsientoModelo::actPlanCuentasExecute() {
    frmCuentas = new TfrmCuentas(this); // frees itself when closed
    frmCuentas->exec();
    // Accounts added there can be chosen at once.
    dtsCuentasImputables->close();
    dtsCuentasImputables->open();
}

void TfrmAsientoModelo::actAgregarExecute() {
    // Does nothing when no template is open or when the open cell refuses its text.
    if (!dtsMovimientos->isOpen() || !grdMovimientos->closeCellEditor(true))
        return;
    dtsMovimientos->last(); // a line being typed is posted first
    dtsMovimientos->append();
    grdMovimientos->setFocus();
    // Typing starts in the account-name column of the new line.
    grdMovimientos->setFocusedColumn(colCuenta);
}

void TfrmAsientoModelo::actEliminarExecute() {
    if (!dtsMovimientos->isOpen())
        return;
    // Text in an open cell is dropped, not posted.
    grdMovimientos->closeCellEditor(false);
    if (dtsMovimientos->state() == db::DataSet::State::Insert) {
        dtsMovimientos->cancel(); // never stored: simply dropped
        return;
    }
    dtsMovimientos->cancel(); // changes to a line about to go need no post
    // An empty list has nothing to delete. The delete runs in the transaction, so discarding the
    // template undoes it.
    if (!dtsMovimientos->isEmpty())
        dtsMovimientos->remove();
}

// --- events ------------------------------------------------------------------------------

void TfrmAsientoModelo::FormShow() {
    TfrmBasicHelpForm::FormShow();
    // Focus starts in the concept box on every show.
    edtConcepto->setFocus();
}

void TfrmAsientoModelo::setVisible(bool visible) {
    TfrmBasicHelpForm::setVisible(visible);
    // Enter presses the button that has the focus, never one the dialog picked on showing.
    if (visible) {
        for (ui::ActionButton* button : findChildren<ui::ActionButton*>())
            button->setDefault(false);
    }
}

void TfrmAsientoModelo::grdMovimientosEnter() {
    // An empty template gets a first line as soon as the grid is entered; a closed data set is
    // left alone.
    if (dtsMovimientos->isOpen() && dtsMovimientos->isEmpty())
        dtsMovimientos->append();
}

bool TfrmAsientoModelo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == edtConcepto || watched == cbxTipoAsiento)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad one, such as Shift+Enter, passes the key on
        // unchanged; keypad Enter still counts as Enter.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return TfrmBasicHelpForm::eventFilter(watched, event);
        // Enter moves on from both controls. The arrows are handled only in the concept box, so in
        // the combo they go to the base filter.
        if (esEnter(key)) {
            focusNextChild();
            // Returning true consumes the key, so the control never sees it.
            return true;
        }
        if (watched == edtConcepto && key->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (watched == edtConcepto && key->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return TfrmBasicHelpForm::eventFilter(watched, event);
}

void TfrmAsientoModelo::keyPressEvent(QKeyEvent* event) {
    // Esc is no command of this window: it never drops a template being typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TfrmBasicHelpForm::keyPressEvent(event);
}

void TfrmAsientoModelo::reject() {
    // Closing by the frame (or Alt+F4) while a template is open discards it, as Cancelar does.
    if (trsAsientosModelo->isActive())
        DescartarModelo();
    done(QDialog::Rejected);
}

void TfrmAsientoModelo::done(int result) {
    // Every close passes here; the empty caption makes the next AbrirModelo set the editing
    // caption.
    setWindowTitle(QString());
    TfrmBasicHelpForm::done(result);
}
