/*
 * Shows the journal as entries with their lines in a master-detail grid. Two data sets on one
 * snapshot transaction read INFORME_DIARIO_ASIENTOS and INFORME_DIARIO with the same entry
 * filters, each fetched in steps of PasoMovimientos rows. The grid nests each entry's lines under
 * it by matching REF_ASIENTO to ID_ASIENTO. FormShow sets both data sets' parameters and opens
 * them, then builds the report and the export window, which keeps a pointer back to this window.
 * Commands open the focused line's ledger and expand or collapse all entries.
 */
#include "Diario.h"

#include "DiarioExportacion.h"
#include "InformeDiario.h"
#include "Mayor.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/CursorEspera.h"
#include "accounting/framework/EstilosGrilla.h"
#include "accounting/framework/Importes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Action.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QPalette>

// The journal window open now; the destructor clears it only while it still points to that window.
QPointer<TfrmDiario> frmDiario;

namespace {
// Rows each data set fetches per step, for both entries and lines.
constexpr int PasoMovimientos = 2000;
}

TfrmDiario::TfrmDiario(QWidget* owner)
    : TfrmStandardConsultaForm(owner)
    , trsDiario(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsDiarioAsientos(new db::DataSet(*trsDiario, this))
    , dtsDiarioMovimientos(new db::DataSet(*trsDiario, this))
    , srcDiarioAsientos(new ui::DataSource(dtsDiarioAsientos, this))
    , srcDiarioMovimientos(new ui::DataSource(dtsDiarioMovimientos, this))
    , grdDiario(new ui::MasterDetailGrid(this)) {
    setObjectName(QStringLiteral("frmDiario"));
    setWindowTitle(QStringLiteral("Diario"));
    trsDiario->setObjectName(QStringLiteral("trsDiario"));
    dtsDiarioAsientos->setObjectName(QStringLiteral("dtsDiarioAsientos"));
    dtsDiarioMovimientos->setObjectName(QStringLiteral("dtsDiarioMovimientos"));
    srcDiarioAsientos->setObjectName(QStringLiteral("srcDiarioAsientos"));
    srcDiarioMovimientos->setObjectName(QStringLiteral("srcDiarioMovimientos"));
    grdDiario->setObjectName(QStringLiteral("grdDiario"));

    // One parameter list for both procedures, so entries and lines always take the same filters
    // and AsignarParametros fills both with the same names.
    const QString entradas = QStringLiteral(
        ":ID_EJERCICIO, :FILTRA_NUMERO, :NUMERO_DESDE, :NUMERO_HASTA, :FILTRA_FECHA, "
        ":FECHA_DESDE, :FECHA_HASTA, :FILTRA_TIPOS_ASIENTO, :TIPOS_ASIENTO_SIN_CATEGORIZAR, "
        ":FILTRA_ASIENTOS_ESPECIALES");
    dtsDiarioAsientos->setSelectSql(
        QStringLiteral("select * from INFORME_DIARIO_ASIENTOS(%1)").arg(entradas));
    dtsDiarioMovimientos->setSelectSql(
        QStringLiteral("select * from INFORME_DIARIO(%1)").arg(entradas));
    // Entries and lines are read in steps: the first entries show, and the printed
    // journal's first page comes, while the rest of a long year is still to be read.
    dtsDiarioAsientos->setFetchStep(PasoMovimientos);
    dtsDiarioMovimientos->setFetchStep(PasoMovimientos);

    using ui::GridColumn;
    const Qt::Alignment centro = Qt::AlignCenter;
    // Line amounts use TImporte::Linea, are 80 wide and get no footer sum.
    const auto importe = [&](const QString& caption, const QString& field) {
        return TImportes::Columna(caption, field, 80, TImporte::Linea, QStringLiteral(",0.00"));
    };
    // A zero-width hidden column keeps a field among the detail columns without showing it;
    // REF_ASIENTO is also the detail's link field.
    const auto oculta = [](const QString& field) {
        GridColumn c{QString(), field, 0};
        c.visible = false;
        return c;
    };
    // Entries are the master, keyed by ID_ASIENTO; lines whose REF_ASIENTO equals it form its
    // detail.
    grdDiario->setMaster(
        dtsDiarioAsientos, QStringLiteral("ID_ASIENTO"),
        {TImportes::ColumnaNumero(QStringLiteral("Número"), QStringLiteral("NUMERO"), 80, centro),
         {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 90, centro},
         {QStringLiteral("Concepto"), QStringLiteral("CONCEPTO"), 300, centro}});
    grdDiario->setDetail(
        dtsDiarioMovimientos, QStringLiteral("REF_ASIENTO"),
        {TImportes::ColumnaCodigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 69),
         {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 200},
         {QStringLiteral("Leyenda"), QStringLiteral("LEYENDA"), 230},
         importe(QStringLiteral("Debe"), QStringLiteral("DEBE")),
         importe(QStringLiteral("Haber"), QStringLiteral("HABER")),
         oculta(QStringLiteral("REF_ASIENTO")),
         oculta(QStringLiteral("REF_CUENTA"))});
    grdDiario->setFooterShown(false); // the journal has no sums
    // Styles and the inactive palette are applied only when EstilosGrilla returns a set; otherwise
    // the grid keeps its defaults.
    if (const TEstilosGrilla* estilos = EstilosGrilla()) {
        grdDiario->setMasterStyle(estilos->styAzul);
        grdDiario->setDetailStyle(estilos->styAzul);
        grdDiario->setDetailOddStyle(estilos->styContenidoPar);
        // The focused line keeps the selection colour while the focus is elsewhere.
        QPalette palette = grdDiario->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, estilos->stySeleccion.background);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, estilos->stySeleccion.text);
        grdDiario->setPalette(palette);
    }

    actMayorCuenta =
        AgregarComando(QStringLiteral("actMayorCuenta"), QStringLiteral("btnMayorCuenta"),
                       QStringLiteral("Mayor de Cuenta"), QStyle::SP_FileDialogListView);
    actExpandirTodo =
        AgregarComando(QStringLiteral("actExpandirTodo"), QStringLiteral("btnExpandirTodo"),
                       QStringLiteral("Expandir Todo"), QStyle::SP_ArrowDown);
    actContraerTodo =
        AgregarComando(QStringLiteral("actContraerTodo"), QStringLiteral("btnContraerTodo"),
                       QStringLiteral("Contraer Todo"), QStyle::SP_ArrowUp);
    ui::connectCommand(actMayorCuenta, this, [this] { actMayorCuentaExecute(); });
    ui::connectCommand(actExpandirTodo, this, [this] { actExpandirTodoExecute(); });
    ui::connectCommand(actContraerTodo, this, [this] { actContraerTodoExecute(); });
    setClientSize(860, 560);
}

// Cleared only if frmDiario still points here, so destroying an older window does not clear a
// newer one's pointer.
TfrmDiario::~TfrmDiario() {
    if (frmDiario == this)
        frmDiario = nullptr;
}

void TfrmDiario::resizeEvent(QResizeEvent* event) {
    TfrmStandardConsultaForm::resizeEvent(event);
    grdDiario->setGeometry(AreaGrilla());
}

void TfrmDiario::FormShow() {
    TfrmStandardConsultaForm::FormShow();
    trsDiario->start();
    AsignarTransaccion(*trsDiario);
    // Each data set has its own parameter set, so both are filled, and both are opened in the same
    // snapshot: entries first, then lines.
    AsignarParametros(*dtsDiarioAsientos);
    dtsDiarioAsientos->open();
    AsignarParametros(*dtsDiarioMovimientos);
    dtsDiarioMovimientos->open();
    frmInforme = new TfrmInformeDiario(this);
    auto* exportacion = new TfrmDiarioExportacion(this);
    exportacion->frmDiarioOrigen = this;
    frmExportacion = exportacion;
    VigilarLectura(*trsDiario, {dtsDiarioAsientos, dtsDiarioMovimientos});
}

void TfrmDiario::AsignarParametros(db::DataSet& dataSet) {
    TfrmStandardConsultaForm::AsignarParametros(dataSet.params());
}

void TfrmDiario::GuardarPosicion(QString& Posicion) {
    // The position is kept on the lines data set, so a restore returns to a line rather than only
    // to its entry.
    PosicionDataSet::Guardar(*dtsDiarioMovimientos, Posicion);
}

void TfrmDiario::RestaurarPosicion(const QString& Posicion) {
    PosicionDataSet::Restaurar(*dtsDiarioMovimientos, Posicion);
}

void TfrmDiario::actMayorCuentaExecute() {
    // A negative row means no line has focus, for example when an entry's row is focused; the
    // command then does nothing and shows no message. The code is read with valueAt at that row
    // index of the lines data set, not from its current record.
    const int fila = grdDiario->focusedDetailRow();
    if (fila < 0 || !dtsDiarioMovimientos->isOpen())
        return;
    const QString codigo =
        dtsDiarioMovimientos
            ->valueAt(fila, dtsDiarioMovimientos->field(QStringLiteral("CODIGO")).index())
            .toString();
    MostrarMayorCuenta(this, codigo);
}

void TfrmDiario::actExpandirTodoExecute() {
    // The widget is found by the object name AgregarComando gave the button; espera lives until
    // expandAll returns.
    TCursorEspera espera(findChild<QWidget*>(QStringLiteral("btnExpandirTodo")));
    grdDiario->expandAll();
}

void TfrmDiario::actContraerTodoExecute() {
    // As for expanding, espera lives until collapseAll returns.
    TCursorEspera espera(findChild<QWidget*>(QStringLiteral("btnContraerTodo")));
    grdDiario->collapseAll();
}
