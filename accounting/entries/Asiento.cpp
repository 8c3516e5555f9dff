/*
 * Implements the journal-entry editor dialog. It shows a header (date, concept, entry type and a
 * read-only number) above an editable grid of lines, each with a debit or credit amount and an
 * optional cost centre. A balance box appears only while the lines do not balance. Each entry
 * lives in its own transaction, trsAsiento: a stored procedure creates the entry, or an existing
 * one is opened. Its header is written at once with VALIDO 0, which locks it, and saving sets
 * VALIDO 1 and commits. A second transaction, trsLookup, reads the year's accounts, entry types
 * and cost centres while the window is shown. Key handling is split between an event filter for
 * the header, a key preview for the grid and per-cell handlers for Debe and Haber.
 */
#include "Asiento.h"

#include "EdicionLineas.h"
#include "SaldoAsiento.h"
#include "SeleccionarModelo.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/AnchoGrilla.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/VentanasEnlazadas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CellEditor.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/LookupCombo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <memory>
#include <optional>

// Guarded pointer to the editor; QPointer sets it to null when the dialog is destroyed.
QPointer<TfrmAsiento> frmAsiento;

namespace {

namespace campo = asientos::campo;

// Grid column names used to address cells. colCodigo and colCuenta both edit the line's account,
// one by code and one by description.
const QString colCodigo = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA");
const QString colCuenta = QStringLiteral("grdMovimientosDBTableViewREF_CUENTA2");
const QString colLeyenda = QStringLiteral("grdMovimientosDBTableViewLEYENDA");
const QString colDebe = QStringLiteral("grdMovimientosDBTableViewDEBE");
const QString colHaber = QStringLiteral("grdMovimientosDBTableViewHABER");
const QString colCentro = QStringLiteral("grdMovimientosDBTableViewREF_CENTRO_COSTO");

// Where the balance sits: a box as wide as the footer cells it covers to the left of Debe's,
// the caption a margin in from its left edge, the amount right-aligned before its right one.
constexpr int anchoSaldo = 250;
constexpr int margenSaldo = 8;
constexpr int anchoTituloSaldo = 60;
constexpr int anchoImporteSaldo = 100; // at least; 5 pixels in from the box's right edge

// Window titles for the three ways an entry is opened. An empty title goes with having no entry
// open, and AbrirAsiento only sets its title when the current one is empty.
const QString captionNuevo = QStringLiteral("Agregando Asiento..");
const QString captionModelo = QStringLiteral("Agregando Asiento a partir de Modelo..");
const QString captionModificando = QStringLiteral("Modificando Asiento..");

// Counts both the main Return key and the keypad Enter.
bool esEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A failure to open an entry because another program holds that entry: said in plain words
// before the database's own text. A close or a renumbering holding every entry reserved is
// not that, and keeps the error's own sentence.
bool esAsientoRetenido(const db::DatabaseError& error) {
    return (error.hasCode(db::codes::lockConflict) || error.hasCode(db::codes::deadlock) ||
            error.hasCode(db::codes::updateConflict)) &&
           !error.tableReservedElsewhere();
}

// A line's amount, and below it the sum of the entry's lines: as wide as the widest sum.
ui::GridColumn importe(const QString& caption, const QString& field, const QString& name) {
    ui::GridColumn column = TImportes::Columna(caption, field, 80, TImporte::Suma);
    column.name = name;
    // footerSum makes the grid total the column in its footer; UbicarSaldo places the balance
    // against the Debe footer cell.
    column.footerSum = true;
    return column;
}

// Two-decimal pattern with digit grouping and a leading minus for negatives. It uses the locale's
// decimal point and group separator, falling back to '.' when the locale has no group separator.
// For example, under a locale with ',' as decimal point and '.' as group separator, -1234.5 shows
// as -1.234,50.
db::DecimalFormat formatoSaldo() {
    const QLocale locale;
    const QString group = locale.groupSeparator();
    return db::DecimalFormat(QStringLiteral(",0.00;-,0.00"), locale.decimalPoint().at(0),
                             group.isEmpty() ? QChar(u'.') : group.at(0));
}

} // namespace

// The transactions, data sets and stored procedures are created without a Qt parent and the
// destructor deletes them in order. The widgets and data sources are children of the form.
TfrmAsiento::TfrmAsiento(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , edtFecha(new ui::DBDateEdit(this))
    , edtConcepto(new ui::DBTextEdit(this))
    , cbxTipoAsientoCodigo(new ui::DBLookupCombo(this))
    , cbxTipoAsiento(new ui::DBLookupCombo(this))
    , grdMovimientos(new ui::DBGrid(this))
    , edtNumero(new ui::DBTextEdit(this))
    , lblFecha(new QLabel(QStringLiteral("Fecha :"), this))
    , lblConcepto(new QLabel(QStringLiteral("Concepto :"), this))
    , lblTipoAsiento(new QLabel(QStringLiteral("Tipo de Asiento :"), this))
    , lblNumero(new QLabel(QStringLiteral("Número :"), this))
    , lblSaldoFondo(new QLabel(this))
    , lblSaldo(new QLabel(QStringLiteral("Saldo :"), this))
    , lblSaldoValue(new QLabel(this))
    , Actions(new ui::ActionList(this))
    , trsAsiento(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , trsLookup(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , dtsAsiento(new db::DataSet(*trsAsiento))
    , dtsMovimientos(new db::DataSet(*trsAsiento))
    , dtsCuentasImputables(new db::DataSet(*trsLookup))
    , dtsTiposAsiento(new db::DataSet(*trsLookup))
    , dtsCentrosCostos(new db::DataSet(*trsLookup))
    , prcNuevoAsiento(
          std::make_unique<db::StoredProc>(*trsAsiento, QStringLiteral("NUEVO_ASIENTO")))
    , prcNuevoDesdeModelo(
          std::make_unique<db::StoredProc>(*trsAsiento, QStringLiteral("CREAR_ASIENTO_DE_MODELO")))
    , srcAsiento(new ui::DataSource(dtsAsiento, this))
    , srcMovimientos(new ui::DataSource(dtsMovimientos, this))
    , srcCuentasImputables(new ui::DataSource(dtsCuentasImputables, this))
    , srcTiposAsiento(new ui::DataSource(dtsTiposAsiento, this))
    , srcCentrosCostos(new ui::DataSource(dtsCentrosCostos, this))
    , m_keyPressPreview(
          new ui::KeyPressPreview(this, [this](ui::PreviewedKey& key) { FormKeyPress(key); })) {
    setObjectName(QStringLiteral("frmAsiento"));
    // PrepararAyudas keys its hints by the object names that PrepararCabecera and PrepararComandos
    // set, and resizeEvent places the buttons PrepararComandos creates.
    PrepararDatos();
    PrepararCabecera();
    PrepararLineas();
    PrepararSaldo();
    PrepararComandos();
    PrepararAyudas();
    // Wide enough for every column of the lines grid, the cost centre's included.
    setClientSize(910, 540);
}

// Sets each data set's SQL, the key generators and the signal wiring. The lines follow the header
// through the :ID_ASIENTO parameter that AbrirEnTransaccion sets.
void TfrmAsiento::PrepararDatos() {
    // Work never committed is never kept: whatever ends the entry's transaction rolls it back.
    trsAsiento->setEndAction(db::Transaction::EndAction::Rollback);
    trsAsiento->setObjectName(QStringLiteral("trsAsiento"));
    trsLookup->setObjectName(QStringLiteral("trsLookup"));
    dtsAsiento->setObjectName(QStringLiteral("dtsAsiento"));
    dtsMovimientos->setObjectName(QStringLiteral("dtsMovimientos"));
    dtsCuentasImputables->setObjectName(QStringLiteral("dtsCuentasImputables"));
    dtsTiposAsiento->setObjectName(QStringLiteral("dtsTiposAsiento"));
    dtsCentrosCostos->setObjectName(QStringLiteral("dtsCentrosCostos"));
    srcAsiento->setObjectName(QStringLiteral("srcAsiento"));
    srcMovimientos->setObjectName(QStringLiteral("srcMovimientos"));
    srcCuentasImputables->setObjectName(QStringLiteral("srcCuentasImputables"));
    srcTiposAsiento->setObjectName(QStringLiteral("srcTiposAsiento"));
    srcCentrosCostos->setObjectName(QStringLiteral("srcCentrosCostos"));

    dtsAsiento->setSelectSql(QStringLiteral("select * from ASIENTOS\n"
                                            "where ID_ASIENTO = :ID_ASIENTO"));
    // The update writes every header column, the id included, keyed by the old id.
    dtsAsiento->setModifySql(QStringLiteral(
        "update ASIENTOS set CONCEPTO = :CONCEPTO, FECHA = :FECHA, ID_ASIENTO = :ID_ASIENTO,\n"
        "  NUMERO = :NUMERO, REF_EJERCICIO = :REF_EJERCICIO, REF_TIPO_ASIENTO = "
        ":REF_TIPO_ASIENTO,\n"
        "  VALIDO = :VALIDO\n"
        "where ID_ASIENTO = :OLD_ID_ASIENTO"));
    dtsAsiento->setRefreshSql(QStringLiteral(
        "select CONCEPTO, FECHA, ID_ASIENTO, NUMERO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO\n"
        "from ASIENTOS where ID_ASIENTO = :ID_ASIENTO"));
    dtsAsiento->setKeyGenerator(QStringLiteral("ID_ASIENTO"), QStringLiteral("GEN_ASIENTOS_ID"));

    dtsMovimientos->setSelectSql(QStringLiteral("select * from MOVIMIENTOS_ASIENTO\n"
                                                "where REF_ASIENTO = :ID_ASIENTO"));
    dtsMovimientos->setInsertSql(QStringLiteral(
        "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, "
        "HABER,\n"
        "  REF_CENTRO_COSTO)\n"
        "values (:ID_MOVIMIENTO, :REF_ASIENTO, :REF_CUENTA, :LEYENDA, :DEBE, :HABER, "
        ":REF_CENTRO_COSTO)"));
    dtsMovimientos->setModifySql(QStringLiteral(
        "update MOVIMIENTOS_ASIENTO set ID_MOVIMIENTO = :ID_MOVIMIENTO, REF_ASIENTO = "
        ":REF_ASIENTO,\n"
        "  REF_CUENTA = :REF_CUENTA, LEYENDA = :LEYENDA, DEBE = :DEBE, HABER = :HABER,\n"
        "  REF_CENTRO_COSTO = :REF_CENTRO_COSTO\n"
        "where ID_MOVIMIENTO = :OLD_ID_MOVIMIENTO"));
    dtsMovimientos->setDeleteSql(
        QStringLiteral("delete from MOVIMIENTOS_ASIENTO where ID_MOVIMIENTO = :OLD_ID_MOVIMIENTO"));
    dtsMovimientos->setRefreshSql(QStringLiteral(
        "select ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO\n"
        "from MOVIMIENTOS_ASIENTO where ID_MOVIMIENTO = :ID_MOVIMIENTO"));
    // Each new line takes its id from the generator; dtsMovimientosNewRecord fills REF_ASIENTO.
    dtsMovimientos->setKeyGenerator(QStringLiteral("ID_MOVIMIENTO"),
                                    QStringLiteral("GEN_MOVIMIENTOS_ASIENTO_ID"));
    connect(dtsMovimientos, &db::DataSet::newRecord, this, &TfrmAsiento::dtsMovimientosNewRecord);
    connect(dtsMovimientos, &db::DataSet::beforePost, this, &TfrmAsiento::dtsMovimientosBeforePost);
    connect(dtsMovimientos, &db::DataSet::afterPost, this, &TfrmAsiento::dtsMovimientosAfterPost);
    // The balance is recomputed after open and after delete here, and after post in
    // dtsMovimientosAfterPost.
    connect(dtsMovimientos, &db::DataSet::afterOpen, this, [this] { CalcularSaldo(); });
    connect(dtsMovimientos, &db::DataSet::afterDelete, this, [this] { CalcularSaldo(); });
    // One handler dispatches by field name. A Leyenda change remembers the text for the next line.
    // A Cuenta change drops a cost centre the new account does not take. A change to either amount
    // marks the line for the template flow in grdMovimientosDBTableViewFocusedItemChanged.
    connect(dtsMovimientos, &db::DataSet::fieldChanged, this, [this](db::Field* field) {
        if (field->name() == campo::Leyenda)
            dtsMovimientosLEYENDAChange();
        else if (field->name() == campo::Cuenta)
            dtsMovimientosREF_CUENTAChange();
        else if (field->name() == campo::Debe || field->name() == campo::Haber)
            m_importeModificado = true;
    });

    // Only imputable accounts of the current year are offered, ordered by code. The two legend
    // columns feed HaberExit, and APERTURA_CENTRO_COSTOS feeds LeerCuentasConCentros.
    dtsCuentasImputables->setSelectSql(
        QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION, LEYENDA_DEBE, LEYENDA_HABER, "
                       "APERTURA_CENTRO_COSTOS\n"
                       "from CUENTAS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO and IMPUTABLE = 1\n"
                       "order by CODIGO"));
    dtsTiposAsiento->setSelectSql(QStringLiteral("select * from TIPOS_ASIENTO\n"
                                                 "where REF_EJERCICIO = :ID_EJERCICIO"));
    dtsCentrosCostos->setSelectSql(
        QStringLiteral("select ID_CENTRO_COSTO, DESCRIPCION from CENTROS_COSTOS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO\n"
                       "order by ID_CENTRO_COSTO"));
    // The set of accounts that take cost centres is rebuilt whenever the account list opens, so it
    // follows the year set in FormShow.
    connect(dtsCuentasImputables, &db::DataSet::afterOpen, this,
            &TfrmAsiento::LeerCuentasConCentros);
}

void TfrmAsiento::PrepararCabecera() {
    // Object names come from one table, and the hint table in PrepararAyudas uses the same strings
    // as its keys.
    const struct {
        QWidget* control;
        const char* name;
    } nombres[] = {{edtFecha, "edtFecha"},
                   {edtConcepto, "edtConcepto"},
                   {cbxTipoAsientoCodigo, "cbxTipoAsientoCodigo"},
                   {cbxTipoAsiento, "cbxTipoAsiento"},
                   {grdMovimientos, "grdMovimientos"},
                   {edtNumero, "edtNumero"},
                   {lblFecha, "lblFecha"},
                   {lblConcepto, "lblConcepto"},
                   {lblTipoAsiento, "lblTipoAsiento"},
                   {lblNumero, "lblNumero"},
                   {lblSaldoFondo, "lblSaldoFondo"},
                   {lblSaldo, "lblSaldo"},
                   {lblSaldoValue, "lblSaldoValue"}};
    for (const auto& n : nombres)
        n.control->setObjectName(QString::fromLatin1(n.name));
    edtFecha->setDataSource(srcAsiento);
    edtFecha->setDataField(QStringLiteral("FECHA"));
    edtFecha->setAlignment(Qt::AlignCenter);
    edtConcepto->setDataSource(srcAsiento);
    edtConcepto->setDataField(QStringLiteral("CONCEPTO"));
    // Matches the length of 30 that the concept's hint announces.
    edtConcepto->setMaxLength(30);
    const QList<ui::LookupListColumn> columnasTipo{
        {QStringLiteral("Código"), QStringLiteral("CODIGO"), 40},
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 150}};
    // Both combos edit the same REF_TIPO_ASIENTO field and share one drop-down layout. One shows
    // the type's code and the other its description, so a choice made in either shows in both.
    for (ui::DBLookupCombo* tipo : {cbxTipoAsientoCodigo, cbxTipoAsiento}) {
        tipo->setDataSource(srcAsiento);
        tipo->setDataField(QStringLiteral("REF_TIPO_ASIENTO"));
        tipo->setDropDownColumns(columnasTipo, 190);
    }
    cbxTipoAsientoCodigo->setListSource(dtsTiposAsiento, QStringLiteral("ID_TIPO_ASIENTO"),
                                        QStringLiteral("CODIGO"));
    cbxTipoAsiento->setListSource(dtsTiposAsiento, QStringLiteral("ID_TIPO_ASIENTO"),
                                  QStringLiteral("DESCRIPCION"));
    edtNumero->setDataSource(srcAsiento);
    edtNumero->setDataField(QStringLiteral("NUMERO"));
    // The number comes from the stored row. It is shown grey, cannot be edited and never takes the
    // focus.
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    edtNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette plata = edtNumero->palette();
    plata.setColor(QPalette::Base, QColor(192, 192, 192));
    edtNumero->setPalette(plata);
}

void TfrmAsiento::PrepararLineas() {
    grdMovimientos->setEditable(true);
    // While the grid has the focus every cell opens its editor as it gets the focus, so
    // Enter and Space always reach the cell rules below (see grdMovimientosEnter/Exit).
    grdMovimientos->setSortable(true);
    // The code and description columns for the account come from the shared asientos helpers, with
    // the widths given for code, description and drop-down list.
    QList<ui::GridColumn> columnas =
        asientos::ColumnasCuenta(dtsCuentasImputables, colCodigo, colCuenta,
                                 {.codigo = 80, .descripcion = 220, .lista = 350}, Qt::AlignCenter);
    columnas << asientos::ColumnaLeyenda(colLeyenda);
    // The cost-centre cell is editable only in rows whose account opens by cost centres, as
    // LineaConCentroCosto decides, and its drop-down lists the year's centres.
    columnas << QList<ui::GridColumn>{
        importe(QStringLiteral("Debe"), campo::Debe, colDebe),
        importe(QStringLiteral("Haber"), campo::Haber, colHaber),
        {.caption = QStringLiteral("Centro de Costo"),
         .field = campo::CentroCosto,
         .width = 120,
         .kind = ui::GridColumn::Kind::Lookup,
         .name = colCentro,
         .lookup = {dtsCentrosCostos,
                    QStringLiteral("ID_CENTRO_COSTO"),
                    QStringLiteral("DESCRIPCION"),
                    {{QStringLiteral("Código"), QStringLiteral("ID_CENTRO_COSTO"), 60},
                     {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 200}},
                    280},
         .editableInRow = [this](int fila) { return LineaConCentroCosto(fila); }},
    };
    grdMovimientos->setColumns(columnas);
    asientos::MostrarLineas(grdMovimientos, srcMovimientos, true);
    connect(grdMovimientos, &ui::DBGrid::gridEnter, this, &TfrmAsiento::grdMovimientosEnter);
    connect(grdMovimientos, &ui::DBGrid::gridExit, this, &TfrmAsiento::grdMovimientosExit);
    connect(grdMovimientos, &ui::DBGrid::cellEditorPrepared, this,
            &TfrmAsiento::grdMovimientosDBTableViewInitEdit);
    connect(grdMovimientos, &ui::DBGrid::focusedColumnChanged, this,
            [this](const QString& current, const QString&) {
                grdMovimientosDBTableViewFocusedItemChanged(current);
            });
    // Resizing any column moves the Debe footer cell, so the balance box is placed again.
    connect(grdMovimientos->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TfrmAsiento::UbicarSaldo);
}

// The balance labels start hidden; MostrarSaldo shows them only while the entry does not balance,
// with the amount in red.
void TfrmAsiento::PrepararSaldo() {
    lblSaldoFondo->setFrameShape(QFrame::Box);
    lblSaldoFondo->setAutoFillBackground(true);
    lblSaldo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSaldoValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette rojo = lblSaldoValue->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    lblSaldoValue->setPalette(rojo);
    for (QLabel* label : {lblSaldoFondo, lblSaldo, lblSaldoValue})
        label->hide();
}

void TfrmAsiento::PrepararComandos() {
    Actions->setObjectName(QStringLiteral("Actions"));
    // Each row gives the action and button members to fill, their object names, caption, shortcut
    // key, standard icon and handler. The command keys run from F5 to F12.
    asientos::AgregarComandos<TfrmAsiento>(
        this, Actions,
        {
            {actAgregarModelo, btnAgregarModelo, this, "actAgregarModelo", "btnAgregarModelo",
             "Nuevo asiento desde Modelo", Qt::Key_F9, QStyle::SP_FileDialogContentsView,
             &TfrmAsiento::actAgregarModeloExecute},
            {actPlanCuentas, btnPlanCuentas, this, "actPlanCuentas", "btnPlanCuentas",
             "Plan Cuentas", Qt::Key_F10, QStyle::SP_DirIcon, &TfrmAsiento::actPlanCuentasExecute},
            {actMayorCuenta, btnMayorCuenta, this, "actMayorCuenta", "btnMayorCuenta",
             "Mayor de Cuenta", Qt::Key_F11, QStyle::SP_FileDialogDetailedView,
             &TfrmAsiento::actMayorCuentaExecute},
            {actAgregar, btnAgregar, this, "actAgregar", "btnAgregar", "Agregar Movimiento",
             Qt::Key_F7, QStyle::SP_FileDialogNewFolder, &TfrmAsiento::actAgregarExecute},
            {actEliminar, btnEliminar, this, "actEliminar", "btnEliminar", "Eliminar movimiento",
             Qt::Key_F8, QStyle::SP_TrashIcon, &TfrmAsiento::actEliminarExecute},
            {actConfirmarYNuevo, btnConfirmarYNuevo, this, "actConfirmarYNuevo",
             "btnConfirmarYNuevo", "Confirmar y Nuevo", Qt::Key_F5, QStyle::SP_DialogSaveButton,
             &TfrmAsiento::actConfirmarYNuevoExecute},
            {actConfirmar, btnConfirmar, this, "actConfirmar", "btnConfirmar", "Confirmar",
             Qt::Key_F6, QStyle::SP_DialogApplyButton, &TfrmAsiento::actConfirmarExecute},
            {actCancelar, btnCancelar, this, "actCancelar", "btnCancelar", "Cancelar", Qt::Key_F12,
             QStyle::SP_DialogCancelButton, &TfrmAsiento::actCancelarExecute},
        });
    for (QWidget* button : {btnAgregarModelo, btnPlanCuentas, btnMayorCuenta, btnAgregar,
                            btnEliminar, btnConfirmarYNuevo, btnConfirmar, btnCancelar})
        bindHint(button);

    // The four header controls use this form as their event filter, which adds Enter and arrow
    // navigation in eventFilter.
    for (QWidget* control :
         {static_cast<QWidget*>(edtFecha), static_cast<QWidget*>(edtConcepto),
          static_cast<QWidget*>(cbxTipoAsientoCodigo), static_cast<QWidget*>(cbxTipoAsiento)}) {
        bindHint(control);
        control->installEventFilter(this);
    }
    // Focus runs from the header to the grid, then through the buttons, with the number last.
    setTabOrderChain({edtFecha, edtConcepto, cbxTipoAsientoCodigo, cbxTipoAsiento, grdMovimientos,
                      btnAgregarModelo, btnPlanCuentas, btnMayorCuenta, btnAgregar, btnEliminar,
                      btnConfirmarYNuevo, btnConfirmar, btnCancelar, edtNumero});
}

void TfrmAsiento::PrepararAyudas() {
    // Each entry is keyed by a control's object name, or by "form" for the window as a whole, and
    // holds the help lines shown for it.
    addHints({
        {"edtFecha",
         {QStringLiteral("Fecha del Asiento (obligatorio) - Continúa [ENTER]"),
          QStringLiteral("La misma debe estár comprendida entre la fecha de inicio y fin del "
                         "Ejercicio actual"),
          QStringLiteral("Abrir Calendario [F4] - Siguiente <flecha_abajo> o [TAB] - Anterior "
                         "<flecha_arriba> o [SHIFT+TAB]")}},
        {"edtConcepto",
         {QStringLiteral("Concepto del Asiento (30) (obligatorio) - Continúa [ENTER]"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"cbxTipoAsientoCodigo",
         {QStringLiteral("Código del Tipo de Asiento (opcional) - Continúa [ENTER]"),
          QStringLiteral("Ingrese el código numérico del Tipo de Asiento"),
          QStringLiteral("Listar códigos [F4] - Siguiente <flecha_abajo> o [TAB] - "
                         "Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"cbxTipoAsiento",
         {QStringLiteral("Descripción del Tipo de Asiento (opcional) - Continúa [ENTER]"),
          QStringLiteral("Para buscar ingrese las primeras letras del Tipo de Asiento"),
          QStringLiteral("Listar Tipos de Asiento [F4] - Siguiente <flecha_abajo> o [TAB] "
                         "- Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"grdMovimientos",
         {QStringLiteral("Movimientos del Asiento - Agregar Movimiento [F7] o [ENTER] en la última "
                         "fila y columna - Eliminar Movimiento seleccionado [F8]"),
          QStringLiteral("La cuenta y el importe son obligatrorios - En Debe/Haber [SPACE] "
                         "intercambia valores"),
          QStringLiteral(
              "Moverse por la grilla [ESC] y luego flechas de direccionamiento - [Click] "
              "en cabezal ordena por esa columna"),
          QStringLiteral(
              "[ENTER] próxima columna - [F4] Abre lista de Cuentas - [F10] Abre el Plan "
              "de Cuentas - [F11] Mayor de Cuenta")}},
        {"btnAgregarModelo",
         {QStringLiteral("Agrega un Asiento a partir de un Modelo [F9]"),
          QStringLiteral(
              "IMPORTANTE: El Asiento actual se cancelará y sobreescribirá con el Modelo "
              "- [SPACE] o [ENTER] ejecuta"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"btnPlanCuentas",
         {QStringLiteral("Abre el Plan de Cuentas [F10] "),
          QStringLiteral("[SPACE] o [ENTER] ejecuta"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"btnMayorCuenta",
         {QStringLiteral("Presenta el Mayor de la Cuenta que se encuentra asignada al Movimiento "
                         "seleccionado [F11] "),
          QStringLiteral("[SPACE] o [ENTER] ejecuta"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"btnAgregar",
         {QStringLiteral("Agregar un Movimiento al Asiento [F7]"),
          QStringLiteral("[SPACE] o [ENTER] ejecuta"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"btnEliminar",
         {QStringLiteral("Elimina el Movimiento seleccionado del Asiento [F8]"),
          QStringLiteral("[SPACE] o [ENTER] ejecuta"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"btnConfirmarYNuevo",
         {QStringLiteral("Confirma el Asiento y agrega uno nuevo [F5]"),
          QStringLiteral("El asiento tiene que estar saldado y los datos obligatorios cargados"),
          QStringLiteral("[SPACE] o [ENTER] ejecuta - Siguiente <flecha_abajo> o [TAB] - Anterior "
                         "<flecha_arriba> o [SHIFT+TAB]")}},
        {"btnConfirmar",
         {QStringLiteral("Confirma el Asiento y Cierra [F6]"),
          QStringLiteral("El asiento tiene que estar saldado y los datos obligatorios cargados"),
          QStringLiteral("[SPACE] o [ENTER] ejecuta - Siguiente <flecha_abajo> o [TAB] - Anterior "
                         "<flecha_arriba> o [SHIFT+TAB]")}},
        {"btnCancelar",
         {QStringLiteral("Cancela el Asiento y Cierra [F12]"),
          QStringLiteral("[SPACE] o [ENTER] ejecuta - Siguiente <flecha_abajo> o [TAB] - "
                         "Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"edtNumero",
         {QStringLiteral("Numero del Asiento (no editable)"),
          QStringLiteral(
              "Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]")}},
        {"form",
         {QStringLiteral("Editor de Asiento"),
          QStringLiteral("Confirmar y Nuevo [F5] - Confirmar [F6] - Cancelar [F12] o [ESC]"),
          QStringLiteral("Agregar un Movimiento [F7] - Eliminar Movimiento seleccionado [F8]"),
          QStringLiteral(
              "Agregar desde Modelo [F9] - Abrir Plan de Cuentas [F10] - Mayor de Cuenta "
              "seleccionada [F11]")}},
    });
}

TfrmAsiento::~TfrmAsiento() {
    // Controls go before the rows they show, the rows before their transactions; an entry
    // still open is rolled back.
    delete grdMovimientos;
    for (QWidget* control :
         {static_cast<QWidget*>(edtFecha), static_cast<QWidget*>(edtConcepto),
          static_cast<QWidget*>(cbxTipoAsientoCodigo), static_cast<QWidget*>(cbxTipoAsiento),
          static_cast<QWidget*>(edtNumero)})
        delete control;
    // The stored procedures work in trsAsiento, so they go before it.
    prcNuevoAsiento.reset();
    prcNuevoDesdeModelo.reset();
    delete dtsMovimientos;
    delete dtsAsiento;
    delete dtsCuentasImputables;
    delete dtsTiposAsiento;
    delete dtsCentrosCostos;
    delete trsAsiento;
    delete trsLookup;
}

// Lays the form out by hand. The command buttons form a column 55 pixels in from the right edge,
// 50 pixels apart, and the header takes two rows as high as the date edit. The grid fills the rest
// down to an 80-pixel bottom margin. For example, at 910×540 with h = 22, the buttons sit at x =
// 855, and the grid starts at y = 74 and is 835 wide and 386 high.
void TfrmAsiento::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    const int x = width() - 55;
    int y = 10;
    for (QWidget* button : {btnAgregarModelo, btnPlanCuentas, btnMayorCuenta, btnAgregar,
                            btnEliminar, btnConfirmarYNuevo, btnConfirmar, btnCancelar}) {
        button->move(x, y);
        y += 50;
    }
    const int h = edtFecha->sizeHint().height();
    lblFecha->setGeometry(10, 10, 60, h);
    edtFecha->setGeometry(75, 10, 90, h);
    lblConcepto->setGeometry(185, 10, 75, h);
    edtConcepto->setGeometry(265, 10, 300, h);
    lblNumero->setGeometry(x - 175, 20 + h, 65, h);
    edtNumero->setGeometry(x - 105, 20 + h, 95, h);
    lblTipoAsiento->setGeometry(10, 20 + h, 110, h);
    cbxTipoAsientoCodigo->setGeometry(125, 20 + h, 70, h);
    cbxTipoAsiento->setGeometry(200, 20 + h, 230, h);
    const int top = 30 + 2 * h;
    grdMovimientos->setGeometry(10, top, x - 20, height() - 80 - top);
    // The balance box follows the Debe footer cell, which moves with the grid.
    UbicarSaldo();
}

// --- opening, saving, discarding ---------------------------------------------------------

bool TfrmAsiento::HayAsientoAbierto() const {
    // An open header data set is what counts as an open entry; GuardarAsiento closes it when the
    // entry is saved.
    return dtsAsiento->isOpen();
}

// Refuses while another entry is open. Otherwise it creates an entry for the current year through
// NUEVO_ASIENTO and opens it in trsAsiento.
void TfrmAsiento::NuevoAsiento() {
    RechazarSiHayAsientoAbierto();
    // m_desdeModelo decides whether untouched template lines are purged on save and how the focus
    // moves between amount cells.
    m_desdeModelo = false;
    setWindowTitle(captionNuevo);
    CrearEnTransaccion(*prcNuevoAsiento, QStringLiteral("ID_EJERCICIO"),
                       dtaSource->IdEjercicioActual);
}

void TfrmAsiento::NuevoAsientoDesdeModelo(int idAsientoModelo) {
    RechazarSiHayAsientoAbierto();
    m_desdeModelo = true;
    setWindowTitle(captionModelo);
    CrearEnTransaccion(*prcNuevoDesdeModelo, QStringLiteral("ID_ASIENTO_MODELO"), idAsientoModelo);
}

void TfrmAsiento::RechazarSiHayAsientoAbierto() {
    if (HayAsientoAbierto())
        asientos::Rechazar(this, asientos::Rechazo::Apertura,
                           QStringLiteral("El editor de asientos ya tiene un asiento abierto: "
                                          "confírmelo o cancélelo antes de agregar otro."));
}

void TfrmAsiento::CrearEnTransaccion(db::StoredProc& procedimiento, const QString& entrada,
                                     const db::Value& valor) {
    const asientos::AlFallar reposo([this] { VolverAReposo(); });
    // The id from the procedure's ID_ASIENTO output is kept in IdAsiento, which
    // dtsMovimientosNewRecord puts on every new line.
    IdAsiento = asientos::CrearEnTransaccion(*trsAsiento, procedimiento, entrada, valor,
                                             QStringLiteral("ID_ASIENTO"));
    AbrirEnTransaccion(IdAsiento);
}

void TfrmAsiento::AbrirAsiento(int idAsiento) {
    // One editor, one entry: another entry is neither switched to nor saved on the way.
    if (HayAsientoAbierto())
        asientos::Rechazar(
            this, asientos::Rechazo::Apertura,
            QStringLiteral("El editor de asientos ya tiene abierto el asiento número "
                           "%1: confírmelo o cancélelo antes de abrir otro.")
                .arg(dtsAsiento->value(QStringLiteral("NUMERO")).toString()));
    // The title is set only when it is empty, so a title given before opening is kept.
    if (windowTitle().isEmpty())
        setWindowTitle(captionModificando);
    IdAsiento = idAsiento;
    const asientos::AlFallar reposo([this] { VolverAReposo(); });
    // An already running trsAsiento is reused rather than started again.
    if (!trsAsiento->isActive())
        trsAsiento->start();
    AbrirEnTransaccion(idAsiento);
}

// Loads the header and writes it at once with VALIDO 0, so the row stays locked in trsAsiento for
// as long as the entry is edited. It then puts the header back into edit and loads the lines. An
// entry whose VALIDO is still 0 has not been confirmed; GuardarAsiento sets it to 1.
void TfrmAsiento::AbrirEnTransaccion(int idAsiento) {
    dtsAsiento->params().set(QStringLiteral("ID_ASIENTO"), idAsiento);
    dtsAsiento->open();
    if (dtsAsiento->isEmpty())
        asientos::Rechazar(this, asientos::Rechazo::Apertura,
                           QStringLiteral("El asiento que intenta abrir ya no existe (otro usuario "
                                          "lo eliminó): no se abrió ni se creó ningún asiento."));
    try {
        dtsAsiento->edit();
        dtsAsiento->field(QStringLiteral("VALIDO")).setValue(0);
        dtsAsiento->post(); // the header row is now written, and locked, in trsAsiento
    } catch (const db::DatabaseError& error) {
        // Any other database error propagates with its own text.
        if (!esAsientoRetenido(error))
            throw;
        // A held entry is reported with a plain sentence before the database's own text.
        throw error.withSentence(QStringLiteral("Otro usuario está modificando este asiento: "
                                                "no se puede abrir hasta que él lo confirme o "
                                                "lo cancele."));
    }
    // Back in edit, so the date, concept and type controls can change the header; only
    // GuardarAsiento posts it again.
    dtsAsiento->edit();
    dtsMovimientos->params().set(QStringLiteral("ID_ASIENTO"), idAsiento);
    dtsMovimientos->open();
}

// Discards the lines and the header in trsAsiento and resets the per-entry state. The balance is
// shown as zero, which hides the balance box and sets m_saldado.
void TfrmAsiento::VolverAReposo() {
    asientos::DescartarEnTransaccion({dtsMovimientos, dtsAsiento}, *trsAsiento);
    setWindowTitle(QString());
    m_desdeModelo = false;
    m_ultimaLeyenda.clear();
    MostrarSaldo(db::Decimal::fromInteger(0, 2));
}

bool TfrmAsiento::LineaEnEdicion() const {
    return dtsMovimientos->isEditing();
}

// Returns false at once when no entry is open. Otherwise it settles the current line, purges
// untouched template lines, checks the balance, marks the entry valid and commits.
bool TfrmAsiento::GuardarAsiento() {
    if (!HayAsientoAbierto())
        return false;
    // What is typed in a cell goes into its line first; text the cell refuses stops here.
    if (!grdMovimientos->closeCellEditor(true))
        return false;
    if (dtsMovimientos->state() == db::DataSet::State::Insert) {
        // A line started and left untouched holds nothing to keep.
        bool vacia = true;
        // A line counts as untouched when its account, legend, Debe and Haber are all null; the
        // cost centre is not checked.
        for (const QString& nombre : {campo::Cuenta, campo::Leyenda, campo::Debe, campo::Haber})
            vacia = vacia && dtsMovimientos->field(nombre).isNull();
        if (vacia)
            dtsMovimientos->cancel();
    }
    // Posting runs dtsMovimientosBeforePost, whose InputError propagates out of GuardarAsiento
    // with the line still in edit.
    if (LineaEnEdicion())
        dtsMovimientos->post();
    // Purging comes after the post, so a line just typed is judged by its final amounts. It
    // recomputes the balance that m_saldado then holds.
    if (m_desdeModelo)
        PurgarLineasDeModelo();
    // m_saldado holds the result of the last CalcularSaldo or MostrarSaldo. A refusal leaves the
    // entry open to be corrected.
    if (!m_saldado) {
        return asientos::Rechazar(this, asientos::Rechazo::Informacion,
                                  QStringLiteral("Error: El asiento no balancea"));
    }
    // VALIDO 1 marks the entry as confirmed; the header and lines are then closed before the
    // commit.
    dtsAsiento->field(QStringLiteral("VALIDO")).setValue(1);
    dtsAsiento->post();
    dtsAsiento->close();
    dtsMovimientos->close();
    try {
        trsAsiento->commit();
    } catch (const db::DatabaseError& error) {
        if (!error.connectionLost())
            throw;
        // The entry's transaction is gone with the connection: the editor holds nothing
        // more, and the user must not type again an entry that may be stored.
        VolverAReposo();
        // A known commit result is rethrown as it is. Only an unknown result, where the entry may
        // or may not be stored, gets the lost-connection sentence.
        if (error.commitResult() != db::DatabaseError::CommitResult::Unknown)
            throw;
        throw error.withSentence(ui::ErrorMessages::lostConnection(
            QStringLiteral("el asiento puede haber quedado guardado"),
            QStringLiteral("búsquelo en la lista antes de cargarlo otra vez")));
    }
    // The same reset as VolverAReposo, without the discard: the commit has already ended the
    // transaction.
    setWindowTitle(QString());
    m_desdeModelo = false;
    m_ultimaLeyenda.clear();
    return true;
}

// Walks the lines from the first and removes every template line still untouched. After a remove,
// the same index holds the next line, so the walk stays on that index. For example, with rows A, B
// and C where only B is untouched: A is kept and the walk moves to index 1. B is removed, C takes
// index 1 and is checked there, and then 1 + 1 ≥ 2 ends the walk.
void TfrmAsiento::PurgarLineasDeModelo() {
    // Only the lines still as the template left them: 0 on one side, nothing on the other.
    {
        dtsMovimientos->disableControls();
        // The scope guard turns the controls back on even if a remove throws.
        const auto habilitar = qScopeGuard([this] { dtsMovimientos->enableControls(); });
        dtsMovimientos->first();
        // The walk also stops on an empty set or when there is no current row.
        while (!dtsMovimientos->isEmpty() && dtsMovimientos->currentRow() >= 0) {
            if (asientos::LineaDeModeloSinImporte(dtsMovimientos->value(campo::Debe),
                                                  dtsMovimientos->value(campo::Haber))) {
                const int fila = dtsMovimientos->currentRow();
                dtsMovimientos->remove();
                // Removing the last row leaves the index past the end, so the walk stops.
                if (fila >= dtsMovimientos->recordCount())
                    break;
                dtsMovimientos->setCurrentRow(fila);
                continue;
            }
            if (dtsMovimientos->currentRow() + 1 >= dtsMovimientos->recordCount())
                break;
            dtsMovimientos->next();
        }
    }
    // Recomputed once after the walk; afterDelete has also recomputed it after each remove.
    CalcularSaldo();
}

void TfrmAsiento::DescartarAsiento() {
    VolverAReposo();
}

// Sums the lines through SaldoAsiento, shows the result and returns the same value.
db::Decimal TfrmAsiento::CalcularSaldo() {
    const db::Decimal saldo = asientos::SaldoAsiento::DeLineas(*dtsMovimientos);
    MostrarSaldo(saldo);
    return saldo;
}

// A zero balance hides the box and sets m_saldado, which GuardarAsiento, dtsMovimientosAfterPost
// and EnfocarTrasRechazo read.
void TfrmAsiento::MostrarSaldo(const db::Decimal& saldo) {
    m_saldado = saldo.isZero();
    lblSaldoValue->setText(formatoSaldo().format(saldo));
    for (QLabel* label : {lblSaldoFondo, lblSaldo, lblSaldoValue})
        label->setVisible(!m_saldado);
    UbicarSaldo();
}

// Places the box in form coordinates so its right edge meets the left edge of the Debe footer
// cell. The amount label is at least 100 pixels wide, wider when the widest sum needs it, and the
// box is at least 250. For example, with a 100-pixel amount, 8 + 60 + 100 + 5 = 173, so the box
// stays 250 wide.
void TfrmAsiento::UbicarSaldo() {
    const QRect debe = grdMovimientos->footerCellRect(colDebe);
    // A null rectangle means the footer cell is not laid out yet; the next resize or column resize
    // places the box.
    if (debe.isNull())
        return;
    const QPoint origen = grdMovimientos->mapTo(this, debe.topLeft());
    // The balance shows whole whatever the entry's sums: as wide as the widest one.
    const QString masAncho = TImportes::TextoGrilla(TImporte::Suma, QStringLiteral(",0.00;-,0.00"));
    const int importe =
        std::max(anchoImporteSaldo, lblSaldoValue->fontMetrics().horizontalAdvance(masAncho) +
                                        2 * lblSaldoValue->margin() + 2);
    const int ancho = std::max(anchoSaldo, margenSaldo + anchoTituloSaldo + importe + 5);
    const QRect fondo(origen.x() - ancho, origen.y(), ancho, debe.height());
    lblSaldoFondo->setGeometry(fondo);
    lblSaldo->setGeometry(fondo.left() + margenSaldo, fondo.top(), anchoTituloSaldo,
                          fondo.height());
    lblSaldoValue->setGeometry(fondo.right() - importe - 5, fondo.top(), importe, fondo.height());
    // Raised so they paint over the grid's footer cells they cover.
    for (QLabel* label : {lblSaldoFondo, lblSaldo, lblSaldoValue})
        label->raise();
}

// --- window ---------------------------------------------------------------------------------

void TfrmAsiento::FormShow() {
    TfrmBasicHelpForm::FormShow();
    // The lookups are reread at each showing for the year current then; trsLookup is started only
    // if it is not already running.
    if (!trsLookup->isActive())
        trsLookup->start();
    dtsCuentasImputables->params().set(QStringLiteral("ID_EJERCICIO"),
                                       dtaSource->IdEjercicioActual);
    dtsTiposAsiento->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsCentrosCostos->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsCuentasImputables->open();
    dtsTiposAsiento->open();
    dtsCentrosCostos->open();
    // Every column of the lines in sight, the amounts whole: the legend gives way.
    AmpliarParaGrilla(*this, *grdMovimientos, colLeyenda);
    EnfocarFecha();
}

// Closes the lookups and commits their read-only transaction, so a hidden editor holds no
// transaction for them.
void TfrmAsiento::FormHide() {
    TfrmBasicHelpForm::FormHide();
    dtsCuentasImputables->close();
    dtsTiposAsiento->close();
    dtsCentrosCostos->close();
    try {
        if (trsLookup->isActive())
            trsLookup->commit();
    } catch (const db::DatabaseError& error) {
        // The lookups only read: a connection gone by now loses nothing of them, and the
        // user has been told of it by the command that met it.
        if (!error.connectionLost())
            throw;
    }
}

// An open entry is discarded, never saved, and closing is never refused.
bool TfrmAsiento::FormCloseQuery() {
    // The check is on the transaction rather than the header, so an entry whose header never
    // opened is discarded too.
    if (trsAsiento->isActive())
        DescartarAsiento();
    return true;
}

// Discards any open entry, then ends the dialog as rejected.
void TfrmAsiento::reject() {
    FormCloseQuery();
    QDialog::done(QDialog::Rejected);
}

void TfrmAsiento::keyPressEvent(QKeyEvent* event) {
    // Esc never discards an entry: only Cancelar [F12] does. Inside the grid and the
    // lookup boxes it abandons the cell's edit or the drop-down, as there.
    if (!asientos::IgnorarEscape(event))
        TfrmBasicHelpForm::keyPressEvent(event);
}

void TfrmAsiento::EnfocarFecha() {
    edtFecha->setFocus(Qt::OtherFocusReason);
}

bool TfrmAsiento::GuardarDesdeComando() {
    // A cell that refuses what was typed in it keeps the focus, with the text, to mend it.
    if (HayAsientoAbierto() && !grdMovimientos->closeCellEditor(true))
        return false;
    {
        // On an error, before the error box, which gives the focus back to it.
        const asientos::AlFallar enfocar([this] { EnfocarTrasRechazo(); });
        if (GuardarAsiento())
            return true;
    }
    // Reached when GuardarAsiento returned false without throwing, so the focus is moved here
    // instead.
    EnfocarTrasRechazo();
    return false;
}

void TfrmAsiento::EnfocarTrasRechazo() {
    // The grid's current cell keeps its editor open: typing there after a refusal would
    // silently replace a line already typed. Only the line at fault keeps the focus.
    if (!HayAsientoAbierto() || LineaEnEdicion())
        return; // the line whose post was refused, still being typed
    if (m_saldado) {
        // The lines balance: what was refused is the header. Typing replaces its date.
        EnfocarFecha();
        edtFecha->setCursorPosition(0);
    } else
        btnAgregar->setFocus(Qt::OtherFocusReason); // a new line only when the user asks
}

void TfrmAsiento::actConfirmarYNuevoExecute() {
    // A failed save keeps the entry and returns before a new one is started.
    if (!GuardarDesdeComando())
        return;
    asientos::AbrirOCerrar(this, [this] { NuevoAsiento(); });
    EnfocarFecha();
}

void TfrmAsiento::actConfirmarExecute() {
    if (GuardarDesdeComando())
        QDialog::done(QDialog::Accepted);
}

void TfrmAsiento::actCancelarExecute() {
    DescartarAsiento();
    QDialog::done(QDialog::Rejected);
}

void TfrmAsiento::actAgregarModeloExecute() {
    // The picker is freed on return. The open entry is discarded only after a template is picked,
    // so cancelling the picker keeps it.
    const std::unique_ptr<TfrmSeleccionarModelo> picker(new TfrmSeleccionarModelo(this));
    if (picker->exec() != QDialog::Accepted)
        return;
    const int modelo = picker->IdSeleccionado;
    DescartarAsiento();
    asientos::AbrirOCerrar(this, [this, modelo] { NuevoAsientoDesdeModelo(modelo); });
    EnfocarFecha();
}

void TfrmAsiento::actPlanCuentasExecute() {
    // The chart of accounts opens over the same imputable accounts the grid's account columns
    // list.
    asientos::AbrirPlanCuentas(this, dtsCuentasImputables);
}

void TfrmAsiento::actMayorCuentaExecute() {
    // Every account of the year, the focused line's one (0 for a line without one) focused;
    // no filter dialog. The ledger frees itself when closed.
    const int cuenta = dtsMovimientos->isOpen() && dtsMovimientos->currentRow() >= 0
                           ? dtsMovimientos->value(campo::Cuenta).toInt()
                           : 0;
    MostrarMayorCuentas(this, cuenta);
}

// --- the lines grid ---------------------------------------------------------------------------

void TfrmAsiento::EnfocarCelda(const QString& columna) {
    grdMovimientos->setFocusedColumn(columna);
}

// A line in edit that lacks an account, or has neither amount, is dropped. A line with an account
// and an amount is left for the caller to post.
void TfrmAsiento::CancelarLineaIncompleta() {
    if (!LineaEnEdicion())
        return;
    const bool sinCuenta = dtsMovimientos->field(campo::Cuenta).isNull();
    const bool sinImporte =
        dtsMovimientos->field(campo::Debe).isNull() && dtsMovimientos->field(campo::Haber).isNull();
    if (sinCuenta || sinImporte)
        dtsMovimientos->cancel();
}

void TfrmAsiento::actAgregarExecute() {
    // Does nothing while no entry is open.
    if (!dtsMovimientos->isOpen())
        return;
    btnAgregar->setFocus(Qt::OtherFocusReason); // the leaving rule runs on the line typed
    CancelarLineaIncompleta();
    asientos::AgregarLinea(grdMovimientos, dtsMovimientos, colCodigo);
}

void TfrmAsiento::actEliminarExecute() {
    asientos::EliminarLinea(grdMovimientos, dtsMovimientos);
}

// On entering the grid, an entry with no lines gets a blank one. In a template entry, the focus
// goes to the amount cell the current line already holds. Appending and always-open editors stay
// on while the grid has the focus.
void TfrmAsiento::grdMovimientosEnter() {
    if (!dtsMovimientos->isOpen())
        return;
    if (dtsMovimientos->isEmpty())
        dtsMovimientos->append();
    if (m_desdeModelo && !dtsMovimientos->isEmpty()) {
        if (!dtsMovimientos->field(campo::Debe).isNull())
            EnfocarCelda(colDebe);
        else if (!dtsMovimientos->field(campo::Haber).isNull())
            EnfocarCelda(colHaber);
    }
    grdMovimientos->setAppending(true);
    grdMovimientos->setAlwaysShowEditor(true);
    MostrarAyuda(grdMovimientos);
}

void TfrmAsiento::grdMovimientosExit() {
    // A grid without the focus opens no editor, whatever its current cell does meanwhile.
    grdMovimientos->setAlwaysShowEditor(false);
    if (dtsMovimientos->isOpen())
        CancelarLineaIncompleta();
    OnExitClear(grdMovimientos);
}

// The column of the open cell editor, or the focused column when no editor is open.
QString TfrmAsiento::ColumnaEditada() const {
    if (ui::CellEditor* editor = grdMovimientos->cellEditor())
        return editor->columnName();
    return grdMovimientos->focusedColumnName();
}

// For the amount cells, wraps the grid's own key handler: this form's handler runs first, and only
// keys it does not take reach the grid's. Haber also runs HaberExit before the grid's exit
// handling.
void TfrmAsiento::grdMovimientosDBTableViewInitEdit(ui::CellEditor* editor) {
    const QString columna = editor->columnName();
    if (columna == colDebe || columna == colHaber) {
        const ui::CellEditor::KeyDownHandler teclasGrilla = editor->keyDownHandler();
        editor->setKeyDownHandler([this, editor, teclasGrilla](QKeyEvent* event) {
            return DebeHaberKeyDown(editor, event) || teclasGrilla(event);
        });
        if (columna == colHaber) {
            const ui::CellEditor::ExitHandler salidaGrilla = editor->exitHandler();
            editor->setExitHandler([this, salidaGrilla] {
                HaberExit();
                salidaGrilla();
            });
        }
        m_editorImporte = editor;
        return;
    }
    // A new line is offered the legend typed last; an existing line keeps its own.
    if (columna == colLeyenda && dtsMovimientos->state() == db::DataSet::State::Insert &&
        dtsMovimientos->field(campo::Leyenda).asString().isEmpty() && !m_ultimaLeyenda.isEmpty())
        dtsMovimientos->field(campo::Leyenda).setValue(m_ultimaLeyenda);
}

// Returns true when the key is handled here and must not reach the grid.
bool TfrmAsiento::DebeHaberKeyDown(ui::CellEditor* editor, QKeyEvent* event) {
    const bool enDebe = editor->columnName() == colDebe;
    const QString titulo = enDebe ? QStringLiteral("Debe") : QStringLiteral("Haber");
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an empty Haber cell, on a line with no Debe either, sends the focus back to
        // Debe instead of leaving the line.
        if (!enDebe && dtsMovimientos->field(campo::Debe).isNull() &&
            editor->text().trimmed().isEmpty()) {
            EnfocarCelda(colDebe);
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Enter and the vertical moves are refused while the typed text is out of range, so the
        // cell cannot be left holding it.
        if (const QString fuera = asientos::ImporteFueraDeRango(titulo, editor->text());
            !fuera.isEmpty()) {
            asientos::Rechazar(this, asientos::Rechazo::Error, fuera);
            return true; // the cell keeps what was typed
        }
        return false;
    case Qt::Key_Space: {
        // Only a bare Space, or one from the keypad, swaps; with any other modifier the key goes
        // on to the grid.
        if (event->modifiers() & ~Qt::KeypadModifier)
            return false;
        const QString typed = editor->text().trimmed();
        std::optional<db::Decimal> escrito;
        // Parsed with 2 decimals and ',' as the decimal point; FormKeyPress has already turned a
        // typed '.' into ','.
        if (!typed.isEmpty()) {
            escrito = db::Decimal::parse(typed, 2, u',');
            if (!escrito)
                return false; // the grid refuses the text when the cell is left
        }
        // The cell's own edit is dropped: the amounts are set here.
        grdMovimientos->closeCellEditor(false);
        if (!dtsMovimientos->isEditing())
            dtsMovimientos->edit();
        db::Field& debe = dtsMovimientos->field(campo::Debe);
        db::Field& haber = dtsMovimientos->field(campo::Haber);
        // With text typed, the amount moves to the other side and the focus follows it: typing
        // 150,00 in Debe and pressing Space leaves Haber at 150,00 and Debe empty. With nothing
        // typed, an amount already on the other side is pulled into this cell and the focus stays.
        if (escrito) {
            if (enDebe) {
                haber.setValue(*escrito);
                debe.clear();
                EnfocarCelda(colHaber);
            } else {
                debe.setValue(*escrito);
                haber.clear();
                EnfocarCelda(colDebe);
            }
        } else if (enDebe && !haber.isNull()) {
            debe.setValue(haber.value());
            haber.clear();
        } else if (!enDebe && !debe.isNull()) {
            haber.setValue(debe.value());
            debe.clear();
        }
        return true;
    }
    default:
        return false;
    }
}

// When the line has no legend yet, fills it with the account's usual debit or credit legend,
// chosen by which amount is set. m_cargandoLeyenda is true meanwhile, so
// dtsMovimientosLEYENDAChange does not take that legend as the last one the user typed.
void TfrmAsiento::HaberExit() {
    if (dtsMovimientos->isEditing() && dtsMovimientos->field(campo::Leyenda).asString().isEmpty()) {
        const db::Value cuenta = dtsMovimientos->value(campo::Cuenta);
        if (!cuenta.isNull() && dtsCuentasImputables->isOpen() &&
            dtsCuentasImputables->locate(QStringLiteral("ID_CUENTA"), cuenta)) {
            const QScopedValueRollback<bool> cargando(m_cargandoLeyenda, true);
            const auto cargar = [this](const char* habitual) {
                const db::Value leyenda =
                    dtsCuentasImputables->value(QString::fromLatin1(habitual));
                if (!leyenda.toString().isEmpty())
                    dtsMovimientos->field(campo::Leyenda).setValue(leyenda);
            };
            if (!dtsMovimientos->field(campo::Debe).isNull())
                cargar("LEYENDA_DEBE");
            else if (!dtsMovimientos->field(campo::Haber).isNull())
                cargar("LEYENDA_HABER");
        }
    }
    // In a template entry, records the exit so the next focus change can skip to the next line's
    // amount.
    if (m_desdeModelo)
        m_salioDeHaber = true;
}

// In a template entry, after leaving Haber with an amount changed, reaching a code cell whose line
// already has an account jumps straight to that line's amount. The jump happens at most once per
// exit, since both flags are cleared.
void TfrmAsiento::grdMovimientosDBTableViewFocusedItemChanged(const QString& current) {
    if (current == colCodigo && m_desdeModelo && m_salioDeHaber && m_importeModificado &&
        dtsMovimientos->isOpen() && dtsMovimientos->currentRow() >= 0 &&
        !dtsMovimientos->field(campo::Cuenta).isNull()) {
        m_salioDeHaber = false;
        if (!dtsMovimientos->field(campo::Debe).isNull())
            EnfocarCelda(colDebe);
        else if (!dtsMovimientos->field(campo::Haber).isNull())
            EnfocarCelda(colHaber);
        m_importeModificado = false;
    }
    // A line's cost centre is typed after its amount: leaving it for the next line still
    // counts as leaving Haber.
    if (current != colCentro)
        m_salioDeHaber = false;
}

// Previews every key for the form but acts only on keys bound for the grid or a widget inside it.
void TfrmAsiento::FormKeyPress(ui::PreviewedKey& key) {
    const bool enGrilla = key.receiver() == grdMovimientos ||
                          (key.receiver() && grdMovimientos->isAncestorOf(key.receiver()));
    if (!enGrilla)
        return;
    const QString columna = ColumnaEditada();
    const bool enImporte = columna == colDebe || columna == colHaber;
    // In the amount columns, a typed point becomes the decimal comma that the amount parsing
    // expects.
    if (key.text() == QLatin1String(".") && enImporte) {
        key.replace(Qt::Key_Comma, QStringLiteral(","));
        return;
    }
    // Enter in an empty Haber editor, on a line with neither amount, goes back to Debe and is
    // consumed.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && columna == colHaber &&
        grdMovimientos->cellEditor() && grdMovimientos->cellEditor()->text().trimmed().isEmpty() &&
        dtsMovimientos->isOpen() && dtsMovimientos->field(campo::Debe).isNull() &&
        dtsMovimientos->field(campo::Haber).isNull()) {
        EnfocarCelda(colDebe);
        key.consume();
    }
}

// Enter, with no modifier but the keypad's, moves on. From the type description it goes into the
// grid; from the other header controls it goes to the next one in focus order.
bool TfrmAsiento::NextKeyPress(QWidget* control, QKeyEvent* event) {
    if (!esEnter(event) || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (control == cbxTipoAsiento)
        grdMovimientos->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
    return true;
}

// eventFilter calls this only for the date and concept, so the combos keep their arrow keys for
// their lists.
bool TfrmAsiento::NavigationKeyDown(QWidget* control, QKeyEvent* event) {
    Q_UNUSED(control);
    if (event->modifiers() != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_Up)
        return focusPreviousChild();
    if (event->key() == Qt::Key_Down)
        return focusNextChild();
    return false;
}

// Only key presses on the four header controls are handled here; everything else goes to the base
// filter.
bool TfrmAsiento::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool cabecera = control == edtFecha || control == edtConcepto;
        if (control && (cabecera || control == cbxTipoAsientoCodigo || control == cbxTipoAsiento)) {
            if (NextKeyPress(control, key))
                return true;
            if (cabecera && NavigationKeyDown(control, key))
                return true;
        }
    }
    return TfrmBasicHelpForm::eventFilter(watched, event);
}

// Every new line belongs to the open entry, whose id CrearEnTransaccion or AbrirAsiento stored.
void TfrmAsiento::dtsMovimientosNewRecord() {
    dtsMovimientos->field(QStringLiteral("REF_ASIENTO")).setValue(IdAsiento);
}

// Refuses a line with amounts on both sides or with an amount out of range; the InputError
// propagates out of the post.
void TfrmAsiento::dtsMovimientosBeforePost() {
    const db::Value debe = dtsMovimientos->field(campo::Debe).value();
    const db::Value haber = dtsMovimientos->field(campo::Haber).value();
    for (const QString& mensaje : {asientos::ImporteEnAmbosLados(debe, haber),
                                   asientos::ImporteFueraDeRango(QStringLiteral("Debe"), debe),
                                   asientos::ImporteFueraDeRango(QStringLiteral("Haber"), haber)}) {
        if (!mensaje.isEmpty())
            throw ui::InputError(mensaje);
    }
}

// Once the lines balance in an entry not made from a template, appending stops and the focus goes
// to Confirmar y Nuevo.
void TfrmAsiento::dtsMovimientosAfterPost() {
    CalcularSaldo();
    if (m_saldado && !m_desdeModelo) {
        grdMovimientos->setAppending(false);
        btnConfirmarYNuevo->setFocus(Qt::OtherFocusReason);
    }
}

// Remembers the last non-empty legend, which grdMovimientosDBTableViewInitEdit offers to the next
// new line. Legends loaded by HaberExit are skipped.
void TfrmAsiento::dtsMovimientosLEYENDAChange() {
    if (m_cargandoLeyenda)
        return;
    const QString leyenda = dtsMovimientos->field(campo::Leyenda).asString();
    if (!leyenda.isEmpty())
        m_ultimaLeyenda = leyenda;
}

// Rebuilds the set of account ids whose APERTURA_CENTRO_COSTOS is 1, reading each row by column
// index.
void TfrmAsiento::LeerCuentasConCentros() {
    m_cuentasConCentros.clear();
    const int cuenta = dtsCuentasImputables->field(QStringLiteral("ID_CUENTA")).index();
    const int apertura =
        dtsCuentasImputables->field(QStringLiteral("APERTURA_CENTRO_COSTOS")).index();
    for (int fila = 0; fila < dtsCuentasImputables->recordCount(); ++fila) {
        if (dtsCuentasImputables->valueAt(fila, apertura).toInt() == 1)
            m_cuentasConCentros.insert(dtsCuentasImputables->valueAt(fila, cuenta).toInt());
    }
}

// A closed data set, a row out of range or a line without an account all give false, so the
// cost-centre cell is read-only there.
bool TfrmAsiento::LineaConCentroCosto(int fila) const {
    if (!dtsMovimientos->isOpen() || fila < 0 || fila >= dtsMovimientos->recordCount())
        return false;
    const db::Value cuenta =
        dtsMovimientos->valueAt(fila, dtsMovimientos->field(campo::Cuenta).index());
    return !cuenta.isNull() && m_cuentasConCentros.contains(cuenta.toInt());
}

void TfrmAsiento::dtsMovimientosREF_CUENTAChange() {
    // A centre stays only on a line the user can still see it on, so the database never
    // refuses a line for a centre its account does not take.
    db::Field& centro = dtsMovimientos->field(campo::CentroCosto);
    // Runs after REF_CUENTA has changed, so the check uses the new account.
    if (!centro.isNull() && !LineaConCentroCosto(dtsMovimientos->currentRow()))
        centro.clear();
}
