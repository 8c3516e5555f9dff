/*
 * Dialog that copies master data from another fiscal year into the current one. FormCreate starts
 * a snapshot transaction, reads the companies that have years and every year except the current
 * one, and llenarGrilla builds a two-level tree from them. Each year row keeps its ID_EJERCICIO in
 * Qt::UserRole. Confirmar requires a year row and reads the four check boxes into
 * procesos::DatosATrasladar. It then calls TRASLADAR_DATOS and commits in the same transaction the
 * lists were read in, reports the outcome and closes either way.
 */
#include "TrasladoDatos.h"

#include "DialogoProceso.h"
#include "ProcesoEjercicio.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/EstilosGrilla.h"
#include "platform/db/DataSet.h"
#include "platform/db/DateText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

TfrmTrasladoDatos* frmTrasladoDatos = nullptr;

namespace {

// Builds one option box at a fixed left edge and width, checked by default, so an untouched dialog
// copies all four kinds of data; the callers place them 24 pixels apart (12, 36, 60, 84).
QCheckBox* casilla(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    box->setChecked(true);
    box->setGeometry(12, top, 200, 20);
    return box;
}

// Sets the background and text colour on each column the item reports; llenarGrilla applies it to
// company rows only.
void pintar(QTreeWidgetItem* item, const ui::GridStyle& style) {
    for (int column = 0; column < item->columnCount(); ++column) {
        item->setBackground(column, style.background);
        item->setForeground(column, style.text);
    }
}

} // namespace

TfrmTrasladoDatos::TfrmTrasladoDatos(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    // Snapshot and no wait: the source is read as of one moment, and a row another program
    // holds refuses the copy at once instead of freezing the dialog.
    , trsTrasladoDatos(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
    , dtsEmpresas(new db::DataSet(*trsTrasladoDatos, this))
    , dtsEjercicios(new db::DataSet(*trsTrasladoDatos, this))
    , chkCopiarCuentas(
          casilla(this, "chkCopiarCuentas", QStringLiteral("Copiar Plan de Cuentas :"), 12))
    , chkCopiarCentrosCostos(
          casilla(this, "chkCopiarCentrosCostos", QStringLiteral("Copiar Centros de Costos :"), 36))
    , chkCopiarTiposAsiento(
          casilla(this, "chkCopiarTiposAsiento", QStringLiteral("Copiar Tipos de Asiento :"), 60))
    , chkCopiarAsientosModelo(
          casilla(this, "chkCopiarAsientosModelo", QStringLiteral("Copiar Asientos Modelo :"), 84))
    , Label1(new QLabel(
          QStringLiteral(
              "Seleccione el ejercicio el cual servirá como fuente de datos (Plan de "
              "Cuentas, Centros de Costos, Tipos de Asiento) para el ejercicio actual :"),
          this))
    , grdEjercicioFuente(new QTreeWidget(this))
    , TrasladoDatosActions(new ui::ActionList(this)) {
    setObjectName(QStringLiteral("frmTrasladoDatos"));
    setWindowTitle(QStringLiteral("Traslado de Datos"));
    setClientSize(640, 460);
    trsTrasladoDatos->setObjectName(QStringLiteral("trsTrasladoDatos"));
    trsTrasladoDatos->setEndAction(db::Transaction::EndAction::Rollback);
    dtsEmpresas->setObjectName(QStringLiteral("dtsEmpresas"));
    // Companies with no year at all are left out of the tree, and ordering by NOMBRE sets the
    // order of the top-level rows.
    dtsEmpresas->setSelectSql(QStringLiteral(
        "select ID_EMPRESA, NOMBRE, CUIT from EMPRESAS EMP\n"
        "where exists (select * from EJERCICIOS where REF_EMPRESA = EMP.ID_EMPRESA)\n"
        "order by NOMBRE"));
    dtsEjercicios->setObjectName(QStringLiteral("dtsEjercicios"));
    // The current year is excluded so it cannot be chosen as its own source. llenarGrilla places
    // each year under its company by REF_EMPRESA, so this order does not set the company order;
    // years of one company come in no set order.
    dtsEjercicios->setSelectSql(QStringLiteral(
        "select ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN from EJERCICIOS\n"
        "join EMPRESAS EMP on REF_EMPRESA = EMP.ID_EMPRESA\n"
        "where ID_EJERCICIO <> :ID_EJERCICIO_ACTUAL\n"
        "order by EMP.NOMBRE"));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(12, 112, 560, 32);
    grdEjercicioFuente->setObjectName(QStringLiteral("grdEjercicioFuente"));
    grdEjercicioFuente->setGeometry(12, 148, 560, 225);
    grdEjercicioFuente->setColumnCount(4);
    grdEjercicioFuente->setHeaderHidden(true);
    grdEjercicioFuente->setRootIsDecorated(true);
    grdEjercicioFuente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEjercicioFuente->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEjercicioFuente->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row shown selected is the one Confirmar takes.
    grdEjercicioFuente->setColumnWidth(0, 250);
    grdEjercicioFuente->setColumnWidth(1, 100);
    grdEjercicioFuente->setColumnWidth(2, 90);
    grdEjercicioFuente->setColumnWidth(3, 90);
    // The selected year stays red, also without the focus.
    QPalette palette = grdEjercicioFuente->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, EstilosGrilla()->styRojo.background);
        palette.setColor(group, QPalette::HighlightedText, EstilosGrilla()->styRojo.text);
        // Base is set too, so the grid's empty background matches the blue style painted on the
        // company rows.
        palette.setColor(group, QPalette::Base, EstilosGrilla()->styAzul.background);
    }
    grdEjercicioFuente->setPalette(palette);

    procesos::agregarBotones(this, TrasladoDatosActions, actConfirmar, actCancelar, btnConfirmar,
                             btnCancelar);
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });
    new ui::EnterAsTab(this); // Enter on a check box never confirms
    setTabOrderChain({chkCopiarCuentas, chkCopiarCentrosCostos, chkCopiarTiposAsiento,
                      chkCopiarAsientosModelo, grdEjercicioFuente, btnConfirmar, btnCancelar});
    FormCreate();
}

void TfrmTrasladoDatos::FormCreate() {
    // The transaction stays open for the dialog's life: the lists and the later copy run in it,
    // and it ends at commit, at rollback after a failure, or at cancel.
    trsTrasladoDatos->start();
    dtsEmpresas->open();
    // The parameter is set before open(), which runs the query with it.
    dtsEjercicios->params().set(QStringLiteral("ID_EJERCICIO_ACTUAL"),
                                dtaSource->IdEjercicioActual);
    dtsEjercicios->open();
    llenarGrilla();
    // Every company starts collapsed, so a year is picked by expanding its company.
    grdEjercicioFuente->collapseAll();
}

void TfrmTrasladoDatos::llenarGrilla() {
    // Maps ID_EMPRESA to its tree row, so each year finds its parent in one lookup.
    QHash<int, QTreeWidgetItem*> empresas;
    for (dtsEmpresas->first(); !dtsEmpresas->eof(); dtsEmpresas->next()) {
        auto* empresa = new QTreeWidgetItem(
            grdEjercicioFuente, {dtsEmpresas->field(QStringLiteral("NOMBRE")).asString(),
                                 dtsEmpresas->field(QStringLiteral("CUIT")).asString()});
        pintar(empresa, EstilosGrilla()->styAzul);
        empresas.insert(dtsEmpresas->field(QStringLiteral("ID_EMPRESA")).asInteger(), empresa);
    }
    for (dtsEjercicios->first(); !dtsEjercicios->eof(); dtsEjercicios->next()) {
        QTreeWidgetItem* empresa =
            empresas.value(dtsEjercicios->field(QStringLiteral("REF_EMPRESA")).asInteger());
        // A year whose REF_EMPRESA matches no company row read here is skipped rather than shown
        // at the top level.
        if (!empresa)
            continue;
        // Column 1 holds CUIT on company rows and is left empty on year rows, so the start and end
        // dates line up in columns 2 and 3.
        auto* ejercicio = new QTreeWidgetItem(
            empresa, {dtsEjercicios->field(QStringLiteral("DESCRIPCION")).asString(), QString(),
                      db::shortDate(dtsEjercicios->field(QStringLiteral("FECHA_INICIO")).asDate()),
                      db::shortDate(dtsEjercicios->field(QStringLiteral("FECHA_FIN")).asDate())});
        // The key travels in the item, not in its text; actConfirmarExecute reads it back with
        // toInt().
        ejercicio->setData(0, Qt::UserRole,
                           dtsEjercicios->field(QStringLiteral("ID_EJERCICIO")).asInteger());
    }
}

void TfrmTrasladoDatos::actConfirmarExecute() {
    const QTreeWidgetItem* ejercicio = grdEjercicioFuente->currentItem();
    // No current item, or a company row, which has no parent, is not a year. The user is told and
    // the dialog stays open; for example, clicking a company name leaves a top-level item whose
    // parent() is null.
    if (!ejercicio || !ejercicio->parent()) {
        ui::MessageService::information(
            this, QStringLiteral("Error: debe seleccionar un ejercicio como fuente"));
        return;
    }
    procesos::DatosATrasladar datos;
    datos.cuentas = chkCopiarCuentas->isChecked();
    datos.centrosCostos = chkCopiarCentrosCostos->isChecked();
    datos.tiposAsiento = chkCopiarTiposAsiento->isChecked();
    datos.asientosModelo = chkCopiarAsientosModelo->isChecked();
    // completado and motivo carry the outcome out of the try, so the messages appear after the
    // transaction has already been committed or rolled back.
    bool completado = false;
    QString motivo;
    try {
        procesos::trasladarDatos(*trsTrasladoDatos, ejercicio->data(0, Qt::UserRole).toInt(),
                                 dtaSource->IdEjercicioActual, datos);
        trsTrasladoDatos->commit();
        completado = true;
    } catch (const os::Error& error) {
        motivo = ui::ErrorMessages::forUser(error);
        // The check keeps rollback from being called on a transaction that is no longer active.
        if (trsTrasladoDatos->isActive())
            trsTrasladoDatos->rollback();
    }
    if (completado) {
        ui::MessageService::information(this, QStringLiteral("Proceso finalizado exitosamente.."));
    } else {
        ui::MessageService::information(
            this, QStringLiteral("Error: el proceso no ha sido completado exitosamente"));
        ui::MessageService::error(this, motivo); // what refused the copy
    }
    // The dialog closes on both outcomes, since after the commit or the rollback the transaction
    // that read the lists is no longer active.
    QDialog::done(completado ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmTrasladoDatos::actCancelarExecute() {
    // Ends the read transaction opened in FormCreate; isActive guards the case where it has
    // already ended.
    if (trsTrasladoDatos->isActive())
        trsTrasladoDatos->rollback();
    QDialog::done(QDialog::Rejected);
}

// Escape and the title-bar close are routed to actCancelar, so the transaction is ended the same
// way as with the button.
void TfrmTrasladoDatos::reject() {
    actCancelar->trigger();
}
