/*
 * Runs the general ledger window: a master-detail grid of accounts and their movements, both read
 * from server procedures inside one snapshot transaction the window owns. Consultar does all the
 * reading. It starts the transaction when needed, refills an id-to-code/description cache, reopens
 * the two report data sets with the same filter parameters, then focuses or expands rows and
 * replaces the report host and export dialog. Going to an entry looks up the movement's entry id,
 * opens the entry editor modally, then rolls back and queries again. MostrarMayorCuenta copies
 * another report window's filters into a new ledger limited to one account.
 */
#include "Mayor.h"

#include "InformeMayores.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/CursorEspera.h"
#include "accounting/framework/EstilosGrilla.h"
#include "accounting/framework/ImagenesComando.h"
#include "accounting/framework/Importes.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Action.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MasterDetailGrid.h"
#include "platform/ui/MessageService.h"

// The destructor resets this pointer only when it points at the window being destroyed, so a
// different ledger stored here is left alone.
QPointer<TfrmMayor> frmMayor;

// MostrarMayorCuenta shows this and creates no window when the source report filters by entry
// number.
const QString MensajeMayorSinNumeros =
    QStringLiteral("El Informe Mayor solamente permite filtrar por rango de fechas los Asientos "
                   "y no por número.\r\nNo filtre por número para ver el Mayor correlativo.");
const QString MensajeSeleccionarMovimiento =
    QStringLiteral("Debe seleccionar un movimiento para ir al Asiento.");
// actIrAsientoExecute shows this when the current year's CERRADO field equals 1.
const QString MensajeEjercicioCerrado =
    QStringLiteral("El Ejercicio está cerrado: sus Asientos no pueden modificarse.");
const QString MensajeEditorAbierto =
    QStringLiteral("El Editor de Asientos ya está abierto: ciérrelo antes de ir a otro Asiento.");

namespace {

// Movements are read in steps, so that the first accounts show while the rest of a long
// year is still to come.
constexpr int PasoMovimientos = 2000;

} // namespace

// All three data sets read through trsMayor, so the lookup, the accounts and the movements come
// from one snapshot; every object is created with the window as its parent.
TfrmMayor::TfrmMayor(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsMayor(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsCuentasLookup(new db::DataSet(*trsMayor, this))
    , dtsMayorCuentas(new db::DataSet(*trsMayor, this))
    , dtsMayorMovimientos(new db::DataSet(*trsMayor, this))
    , srcMayorCuentas(new ui::DataSource(dtsMayorCuentas, this))
    , srcMayorMovimientos(new ui::DataSource(dtsMayorMovimientos, this))
    , grdMayor(new ui::MasterDetailGrid(this)) {
    setObjectName(QStringLiteral("frmMayor"));
    setWindowTitle(QStringLiteral("Mayores de Cuentas"));
    trsMayor->setObjectName(QStringLiteral("trsMayor"));
    dtsCuentasLookup->setObjectName(QStringLiteral("dtsCuentasLookup"));
    dtsMayorCuentas->setObjectName(QStringLiteral("dtsMayorCuentas"));
    dtsMayorMovimientos->setObjectName(QStringLiteral("dtsMayorMovimientos"));
    srcMayorCuentas->setObjectName(QStringLiteral("srcMayorCuentas"));
    srcMayorMovimientos->setObjectName(QStringLiteral("srcMayorMovimientos"));
    grdMayor->setObjectName(QStringLiteral("grdMayor"));

    // Only the year's postable accounts that have at least one movement, ordered by code;
    // Consultar copies them into m_cuentas.
    dtsCuentasLookup->setSelectSql(QStringLiteral(
        "select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS CUE\n"
        "where REF_EJERCICIO = :ID_EJERCICIO and IMPUTABLE = 1 and\n"
        "exists(select * from MOVIMIENTOS_ASIENTO where REF_CUENTA = CUE.ID_CUENTA)\n"
        "order by CODIGO"));
    dtsMayorCuentas->setSelectSql(QStringLiteral(
        "select ID_CUENTA, CODIGO, DESCRIPCION, CAPITULO\n"
        "from INFORME_MAYOR_CUENTAS(:ID_EJERCICIO, :FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA,\n"
        "    :FILTRA_CUENTAS, :CUENTA_DESDE, :CUENTA_HASTA,\n"
        "    :FILTRA_TIPOS_ASIENTO, :TIPOS_ASIENTO_SIN_CATEGORIZAR, :FILTRA_ASIENTOS_ESPECIALES)"));
    // ARRASTRAR_SALDO and SALDO_CAMBIO_FECHA exist only in this set's parameters; Consultar sets
    // them after the shared filters.
    dtsMayorMovimientos->setSelectSql(QStringLiteral(
        "select * from INFORME_MAYOR(:ID_EJERCICIO, :ARRASTRAR_SALDO, :SALDO_CAMBIO_FECHA, "
        ":FILTRA_FECHA,\n"
        ":FECHA_DESDE, :FECHA_HASTA, :FILTRA_CUENTAS, :CUENTA_DESDE, :CUENTA_HASTA,\n"
        ":FILTRA_TIPOS_ASIENTO, :TIPOS_ASIENTO_SIN_CATEGORIZAR, :FILTRA_ASIENTOS_ESPECIALES)"));
    dtsMayorMovimientos->setFetchStep(PasoMovimientos);

    using ui::GridColumn;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    // Debe and Haber show lines and, in the footer, the account's sums; Saldo a running sum.
    const auto importe = [&](const QString& caption, const QString& field, bool sum) {
        // The sum flag only decides the footer; Saldo passes false, so its footer shows no total.
        GridColumn c = TImportes::Columna(caption, field, 75, TImporte::Suma);
        c.footerSum = sum;
        c.footerFormat = QStringLiteral(",0.00;-,0.00");
        return c;
    };
    // A hidden, zero-width key column keeps ID_CUENTA in the master rows, since the grid links on
    // it.
    GridColumn idCuenta{QString(), QStringLiteral("ID_CUENTA"), 0};
    idCuenta.visible = false;
    grdMayor->setMaster(
        dtsMayorCuentas, QStringLiteral("ID_CUENTA"),
        {idCuenta,
         TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 85),
         {QStringLiteral("Cuenta"), QStringLiteral("DESCRIPCION"), 300}});
    GridColumn idMovimiento{QString(), QStringLiteral("ID_MOVIMIENTO"), 0};
    idMovimiento.visible = false;
    GridColumn refCuenta{QString(), QStringLiteral("REF_CUENTA"), 0};
    refCuenta.visible = false;
    // An account's movements are the detail rows whose REF_CUENTA equals the master row's
    // ID_CUENTA.
    grdMayor->setDetail(dtsMayorMovimientos, QStringLiteral("REF_CUENTA"),
                        {idMovimiento,
                         TImportes::ColumnaNumero(QString(), QStringLiteral("NUMERO"), 30, derecha),
                         {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 75, Qt::AlignCenter},
                         {QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 165},
                         refCuenta,
                         {QStringLiteral("Leyenda"), QStringLiteral("LEYENDA"), 165},
                         importe(QStringLiteral("Debe"), QStringLiteral("DEBE"), true),
                         importe(QStringLiteral("Haber"), QStringLiteral("HABER"), true),
                         importe(QStringLiteral("Saldo"), QStringLiteral("SALDO"), false)});
    // The styles are applied only when EstilosGrilla returns a set; with null the grid keeps its
    // default look.
    if (const TEstilosGrilla* estilos = EstilosGrilla()) {
        grdMayor->setMasterStyle(estilos->styAzul);
        grdMayor->setDetailStyle(estilos->styAzul);
        grdMayor->setDetailOddStyle(estilos->styContenidoPar);
    }

    actIrAsiento =
        AgregarComando(QStringLiteral("actIrAsiento"), QStringLiteral("btnIrAsiento"),
                       QStringLiteral("Ir a Asiento Seleccionado"), ImagenesComando::IrAsiento());
    actExpandirTodo =
        AgregarComando(QStringLiteral("actExpandirTodo"), QStringLiteral("btnExpandirTodo"),
                       QStringLiteral("Expandir Todo"), QStyle::SP_ArrowDown);
    actContraerTodo =
        AgregarComando(QStringLiteral("actContraerTodo"), QStringLiteral("btnContraerTodo"),
                       QStringLiteral("Contraer Todo"), QStyle::SP_ArrowUp);
    // Each command runs its Execute method through a lambda bound to this window.
    ui::connectCommand(actIrAsiento, this, [this] { actIrAsientoExecute(); });
    ui::connectCommand(actExpandirTodo, this, [this] { actExpandirTodoExecute(); });
    ui::connectCommand(actContraerTodo, this, [this] { actContraerTodoExecute(); });
    setClientSize(980, 620);
}

TfrmMayor::~TfrmMayor() {
    if (frmMayor == this)
        frmMayor = nullptr;
}

// The base class handles the resize first, and the grid then takes the area it reports.
void TfrmMayor::resizeEvent(QResizeEvent* event) {
    TfrmStandardConsultaForm::resizeEvent(event);
    grdMayor->setGeometry(AreaGrilla());
}

// m_cuentas is filled by Consultar, so before the first query every id gives an empty code.
QString TfrmMayor::CodigoCuenta(int idCuenta) const {
    return m_cuentas.value(idCuenta).first;
}

QString TfrmMayor::DescripcionCuenta(int idCuenta) const {
    return m_cuentas.value(idCuenta).second;
}

// The query runs on every show, after the base form's own show steps.
void TfrmMayor::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    Consultar();
}

void TfrmMayor::Consultar() {
    // The transaction can end once every row has been read, so it is restarted only when inactive.
    if (!trsMayor->isActive())
        trsMayor->start();
    AsignarTransaccion(*trsMayor);
    // The statement is rebuilt on each query so it is bound to the current transaction;
    // actIrAsientoExecute uses it.
    sqlIdAsiento = std::make_unique<db::Statement>(
        *trsMayor, QStringLiteral("select REF_ASIENTO from MOVIMIENTOS_ASIENTO\n"
                                  "where ID_MOVIMIENTO = :ID_MOVIMIENTO"));

    // The set is closed before the year parameter changes, so the reopen runs with the new value.
    dtsCuentasLookup->close();
    dtsCuentasLookup->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsCuentasLookup->open();
    // The cache is emptied first, so accounts a new query no longer lists do not stay behind.
    m_cuentas.clear();
    // The column indexes are read once, outside the row loop.
    const int id = dtsCuentasLookup->field(QStringLiteral("ID_CUENTA")).index();
    const int codigo = dtsCuentasLookup->field(QStringLiteral("CODIGO")).index();
    const int descripcion = dtsCuentasLookup->field(QStringLiteral("DESCRIPCION")).index();
    for (int row = 0; row < dtsCuentasLookup->recordCount(); ++row)
        m_cuentas.insert(dtsCuentasLookup->valueAt(row, id).toInt(),
                         {dtsCuentasLookup->valueAt(row, codigo).toString(),
                          dtsCuentasLookup->valueAt(row, descripcion).toString()});

    dtsMayorCuentas->close();
    AsignarParametros(*dtsMayorCuentas);
    dtsMayorCuentas->open();

    dtsMayorMovimientos->close();
    // Both report sets get their filters from the same call, so the movements match the accounts
    // listed above them.
    AsignarParametros(*dtsMayorMovimientos);
    dtsMayorMovimientos->params().set(QStringLiteral("ARRASTRAR_SALDO"), ArrastrarSaldo ? 1 : 0);
    dtsMayorMovimientos->params().set(QStringLiteral("SALDO_CAMBIO_FECHA"),
                                      SaldoCambioFecha ? 1 : 0);
    dtsMayorMovimientos->open();

    // Only a window that asked for it gets its first account expanded, and only when at least one
    // account is listed.
    if (ExpandirPrimeraCuenta && grdMayor->masterCount() > 0)
        grdMayor->expandMaster(0);
    PreseleccionarCuenta();

    // A re-query replaces the report host and export dialog: the earlier ones go now.
    delete frmInforme;
    // The new host and dialog are created with the window as parent.
    frmInforme = new TfrmInformeMayores(this);
    delete frmExportacion;
    frmExportacion = new TfrmStandardExportacionForm(this);
    // The callback checks the host's type with qobject_cast, so it does nothing when the host is
    // null or of another class.
    VigilarLectura(*trsMayor, {dtsCuentasLookup, dtsMayorCuentas, dtsMayorMovimientos}, [this] {
        if (auto* informe = qobject_cast<TfrmInformeMayores*>(frmInforme.data()))
            informe->LeerCotas(); // the report's bounds, from the same reading as its rows
    });
}

void TfrmMayor::AsignarParametros(db::DataSet& dataSet) {
    // The base form writes the shared filter parameters, and receives the name FILTRA_CUENTAS
    // along with them.
    TfrmStandardConsultaForm::AsignarParametros(dataSet.params(), QStringLiteral("FILTRA_CUENTAS"));
}

void TfrmMayor::PreseleccionarCuenta() {
    // The entry editor's account: its row gets the focus (collapsed), so the user finds it
    // among every account of the year.
    if (IdCuentaPreseleccionada == 0)
        return;
    const int id = dtsMayorCuentas->field(QStringLiteral("ID_CUENTA")).index();
    // The scan assumes grid master rows and dtsMayorCuentas rows share indexes; only the first
    // match is focused, and with no match the focus stays where it was.
    for (int row = 0; row < grdMayor->masterCount(); ++row)
        if (dtsMayorCuentas->valueAt(row, id).toInt() == IdCuentaPreseleccionada) {
            grdMayor->setFocusedMaster(row);
            grdMayor->scrollTo(grdMayor->currentIndex());
            return;
        }
}

void TfrmMayor::GuardarPosicion(QString& Posicion) {
    // Only the movements set's position is saved and restored, since that is where the user's row
    // lies.
    PosicionDataSet::Guardar(*dtsMayorMovimientos, Posicion);
}

void TfrmMayor::RestaurarPosicion(const QString& Posicion) {
    PosicionDataSet::Restaurar(*dtsMayorMovimientos, Posicion);
}

void TfrmMayor::actIrAsientoExecute() {
    // A movement needs a focused account. With no detail row, or with the movements set closed,
    // the id stays null and the user is told to pick one.
    if (grdMayor->focusedMasterRow() < 0)
        return;
    const int fila = grdMayor->focusedDetailRow();
    const db::Value idMovimiento =
        fila < 0 || !dtsMayorMovimientos->isOpen()
            ? db::Value()
            : dtsMayorMovimientos->valueAt(
                  fila, dtsMayorMovimientos->field(QStringLiteral("ID_MOVIMIENTO")).index());
    if (idMovimiento.isNull()) {
        ui::MessageService::information(this, MensajeSeleccionarMovimiento);
        return;
    }
    // The database refuses any change to a closed year's entries; say so before opening.
    if (dtaSource->dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger() == 1) {
        ui::MessageService::information(this, MensajeEjercicioCerrado);
        return;
    }
    const TEditorAsientos& editor = EditorAsientos();
    // The one editor is showing when this ledger was opened from it: it is not re-entered.
    if (editor.Visible && editor.Visible()) {
        ui::MessageService::information(this, MensajeEditorAbierto);
        return;
    }
    if (!trsMayor->isActive()) // the rows were all read and their reading has ended
        trsMayor->start();
    sqlIdAsiento->params().set(QStringLiteral("ID_MOVIMIENTO"), idMovimiento);
    sqlIdAsiento->execute();
    // When the movement no longer exists, next() fails and idAsiento is 0.
    const int idAsiento = sqlIdAsiento->next() ? sqlIdAsiento->value(0).toInt() : 0;
    // Closing the statement lets the next call execute it again with a new id.
    sqlIdAsiento->close();

    // Whether the entry was saved, cancelled or could not be opened, the grid shows it as
    // it now stands.
    const auto reconsultar = [this] {
        // Ending the snapshot before querying again lets the new transaction see what the editor
        // committed.
        if (trsMayor->isActive())
            trsMayor->rollback();
        Consultar();
    };
    // reconsultar runs on both paths: after a normal return and before an exception is thrown on.
    try {
        editor.AbrirAsientoModal(idAsiento);
    } catch (...) {
        reconsultar();
        throw;
    }
    reconsultar();
}

void TfrmMayor::actExpandirTodoExecute() {
    // The wait cursor is held, on the button found by name, for the length of the expansion.
    TCursorEspera espera(findChild<QWidget*>(QStringLiteral("btnExpandirTodo")));
    grdMayor->expandAll();
}

void TfrmMayor::actContraerTodoExecute() {
    TCursorEspera espera(findChild<QWidget*>(QStringLiteral("btnContraerTodo")));
    grdMayor->collapseAll();
}

void MostrarMayorCuenta(TfrmStandardConsultaForm* origen, const QString& codigoCuenta) {
    // The check comes first, so a refused request creates nothing.
    if (origen->FiltraNumero) {
        ui::MessageService::information(origen, MensajeMayorSinNumeros);
        return;
    }
    // A guarded pointer is used so the delete after exec sees whether the window still exists.
    QPointer<TfrmMayor> mayor = new TfrmMayor(origen);
    mayor->FiltraCuentas = true;
    // Giving the same code as both bounds reduces the account range to that one account.
    mayor->CuentaDesde = codigoCuenta;
    mayor->CuentaHasta = codigoCuenta;
    // Dates are copied only when the source filters by them; otherwise the new window keeps its
    // defaults.
    if (origen->FiltraFecha) {
        mayor->FiltraFecha = true;
        mayor->FechaDesde = origen->FechaDesde;
        mayor->FechaHasta = origen->FechaHasta;
    }
    // The ids are copied: the source's lists stay its own, unchanged.
    if (origen->FiltraTiposAsiento) {
        mayor->FiltraTiposAsiento = true;
        mayor->TiposAsientoSinCategorizar = origen->TiposAsientoSinCategorizar;
        mayor->IdsTiposAsiento = origen->IdsTiposAsiento;
    }
    // Special entries are copied the same way as types: the flag together with the id list.
    if (origen->FiltraAsientosEspeciales) {
        mayor->FiltraAsientosEspeciales = true;
        mayor->IdsAsientosEspeciales = origen->IdsAsientosEspeciales;
    }
    mayor->ExpandirPrimeraCuenta = true;
    // exec returns only when the modal window closes.
    mayor->exec();
    // Closing asked for the window's own destruction; it happens here, once (the pending
    // request dies with it), also for a window whose show failed before its modal run.
    delete mayor.data();
}
