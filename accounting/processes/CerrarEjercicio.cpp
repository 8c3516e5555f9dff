/*
 * Runs the closing of the current fiscal year from a dialog. FormCreate opens the read
 * transaction, loads the year's chapter 3 accounts into the code and name combos and records which
 * of them are postable. Confirmar checks the chosen result account, then starts the process
 * transaction with entries reserved, runs the chosen steps, commits and reopens the data module's
 * year row. An os::Error from these steps is caught, rolled back if the transaction is still
 * active, and reported. Every way of closing ends in done, which rolls the read transaction back.
 */
#include "CerrarEjercicio.h"

#include "DialogoProceso.h"
#include "ProcesoEjercicio.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/LookupPair.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TfrmCerrarEjercicio* frmCerrarEjercicio = nullptr;

namespace {

// On failure, the failure text is shown first, then the error's own message for the user.
const QString kExito = QStringLiteral("Proceso completado exitosamente.");
const QString kFracaso = QStringLiteral("Error: el proceso no ha sido completado exitosamente");
const QString kCuentaResultado = QStringLiteral(
    "Error: debe seleccionar como cuenta de resultado una cuenta imputable del Patrimonio Neto");

// Every step's check box starts ticked, so by default all three steps run.
QCheckBox* casilla(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

} // namespace

// Both transactions use the same connection and the same kind. The account data set reads through
// the first one.
TfrmCerrarEjercicio::TfrmCerrarEjercicio(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    // The dialog's reads (the result accounts offered).
    , trsCierreEjercicio(new db::Transaction(*dtaSource->dbConta,
                                             db::Transaction::Kind::ReadCommittedLatest, this))
    // Reads only the latest version of each row and never waits: an account or the year's
    // row changed elsewhere and not yet committed refuses the close at once.
    , trsProcesoCierre(new db::Transaction(*dtaSource->dbConta,
                                           db::Transaction::Kind::ReadCommittedLatest, this))
    , dtsCuentasPatrimonio(new db::DataSet(*trsCierreEjercicio, this))
    , srcCuentasPatrimonio(new ui::DataSource(dtsCuentasPatrimonio, this))
    , gbxAsientoRefundicionCuentas(new QGroupBox(this))
    , chkRefundicionCuentas(casilla(gbxAsientoRefundicionCuentas, "chkRefundicionCuentas",
                                    QStringLiteral(" Generar Asiento de Refundición de Cuentas")))
    , lblCuentaResulltado(new QLabel(QStringLiteral("Cuenta de resultado del ejercicio :"),
                                     gbxAsientoRefundicionCuentas))
    , cbxCodigoCuentaResultado(new ui::DBLookupCombo(gbxAsientoRefundicionCuentas))
    , cbxCuentaResultado(new ui::DBLookupCombo(gbxAsientoRefundicionCuentas))
    , chkCierrePatrimonio(casilla(this, "chkCierrePatrimonio",
                                  QStringLiteral(" Generar Asiento de Cierre del Patrimonio")))
    , chkCerrarEjercicio(
          casilla(this, "chkCerrarEjercicio", QStringLiteral(" Marcar Ejercicio como Cerrado")))
    , CerrarEjercicioActions(new ui::ActionList(this))
    , m_cuentaResultado(new ui::LookupPair(cbxCodigoCuentaResultado, cbxCuentaResultado, this)) {
    setObjectName(QStringLiteral("frmCerrarEjercicio"));
    setWindowTitle(QStringLiteral("Cerrar ejercicio"));
    setClientSize(470, 270);
    trsCierreEjercicio->setObjectName(QStringLiteral("trsCierreEjercicio"));
    // Both transactions are given rollback as their end action. Only Confirmar commits, and only
    // the process transaction.
    trsCierreEjercicio->setEndAction(db::Transaction::EndAction::Rollback);
    trsProcesoCierre->setObjectName(QStringLiteral("trsProcesoCierre"));
    trsProcesoCierre->setEndAction(db::Transaction::EndAction::Rollback);
    dtsCuentasPatrimonio->setObjectName(QStringLiteral("dtsCuentasPatrimonio"));
    srcCuentasPatrimonio->setObjectName(QStringLiteral("srcCuentasPatrimonio"));
    // IMPUTABLE beside the columns shown lets Confirmar refuse a summarising account.
    dtsCuentasPatrimonio->setSelectSql(
        QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION, IMPUTABLE from CUENTAS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO and REF_CAPITULO = 3"));

    gbxAsientoRefundicionCuentas->setObjectName(QStringLiteral("gbxAsientoRefundicionCuentas"));
    gbxAsientoRefundicionCuentas->setGeometry(8, 8, 390, 110);
    chkRefundicionCuentas->setGeometry(10, 14, 360, 20);
    lblCuentaResulltado->setObjectName(QStringLiteral("lblCuentaResulltado"));
    lblCuentaResulltado->setGeometry(10, 44, 360, 16);
    cbxCodigoCuentaResultado->setObjectName(QStringLiteral("cbxCodigoCuentaResultado"));
    cbxCodigoCuentaResultado->setGeometry(10, 64, 90, 21);
    cbxCuentaResultado->setObjectName(QStringLiteral("cbxCuentaResultado"));
    cbxCuentaResultado->setGeometry(104, 64, 270, 21);
    lblCuentaResulltado->setBuddy(cbxCodigoCuentaResultado);
    chkCierrePatrimonio->setGeometry(18, 130, 360, 20);
    chkCerrarEjercicio->setGeometry(18, 160, 360, 20);

    // The client size must already be set, because the buttons are placed from the dialog's width.
    procesos::agregarBotones(this, CerrarEjercicioActions, actConfirmar, actCancelar, btnConfirmar,
                             btnCancelar);
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });
    new ui::EnterAsTab(this); // Enter on a check box never confirms

    // Choosing in either combo makes the pair follow that one. This keeps the code and the name on
    // the same account, so the name combo's key can stand for the choice.
    connect(cbxCuentaResultado, &QComboBox::currentIndexChanged, this,
            [this] { cbxCuentaResultadoPropertiesEditValueChanged(); });
    connect(cbxCodigoCuentaResultado, &QComboBox::currentIndexChanged, this,
            [this] { cbxCodigoCuentaResultadoPropertiesEditValueChanged(); });

    // Tab runs through the result-entry group before the equity step and the buttons. The
    // closed-mark box is reached only after Cancelar.
    setTabOrderChain({chkRefundicionCuentas, cbxCodigoCuentaResultado, cbxCuentaResultado,
                      chkCierrePatrimonio, btnConfirmar, btnCancelar, chkCerrarEjercicio});
    FormCreate();
}

void TfrmCerrarEjercicio::FormCreate() {
    // The read transaction must be running before the account list opens.
    trsCierreEjercicio->start();
    dtsCuentasPatrimonio->params().set(QStringLiteral("ID_EJERCICIO"),
                                       dtaSource->IdEjercicioActual);
    dtsCuentasPatrimonio->open();
    // Walks every row once to collect the ids whose IMPUTABLE equals 1. The walk leaves the cursor
    // at the end, so first() rewinds it before the list is handed to the combos.
    for (dtsCuentasPatrimonio->first(); !dtsCuentasPatrimonio->eof(); dtsCuentasPatrimonio->next())
        if (dtsCuentasPatrimonio->field(QStringLiteral("IMPUTABLE")).asInteger() == 1)
            m_imputables.insert(
                dtsCuentasPatrimonio->field(QStringLiteral("ID_CUENTA")).asInteger());
    dtsCuentasPatrimonio->first();
    m_cuentaResultado->setListSource(dtsCuentasPatrimonio, QStringLiteral("ID_CUENTA"),
                                     QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
    m_cuentaResultado->setKey(0); // no account
}

void TfrmCerrarEjercicio::cbxCuentaResultadoPropertiesEditValueChanged() {
    m_cuentaResultado->follow(cbxCuentaResultado);
}

void TfrmCerrarEjercicio::cbxCodigoCuentaResultadoPropertiesEditValueChanged() {
    m_cuentaResultado->follow(cbxCodigoCuentaResultado);
}

// True only for a selected key that is not null and is among the postable ids collected in
// FormCreate. A summarising account, or no choice at all, gives false.
bool TfrmCerrarEjercicio::cuentaResultadoImputable() const {
    const db::Value cuenta = cbxCuentaResultado->selectedKey();
    return !cuenta.isNull() && m_imputables.contains(cuenta.toInt());
}

void TfrmCerrarEjercicio::actConfirmarExecute() {
    // The account is checked only when the result entry is asked for. With that box cleared, any
    // choice or none goes through, and its key is still passed in pasos.
    if (chkRefundicionCuentas->isChecked() && !cuentaResultadoImputable()) {
        ui::MessageService::information(this, kCuentaResultado);
        return;
    }
    procesos::PasosCierre pasos;
    pasos.refundicionCuentas = chkRefundicionCuentas->isChecked();
    pasos.cuentaResultado = cbxCuentaResultado->selectedKey();
    pasos.cierrePatrimonio = chkCierrePatrimonio->isChecked();
    pasos.marcarCerrado = chkCerrarEjercicio->isChecked();
    // completado turns true only after the commit returns.
    bool completado = false;
    QString motivo;
    try {
        procesos::iniciarConAsientosReservados(*trsProcesoCierre,
                                               QStringLiteral("cerrar el ejercicio"));
        procesos::cerrarEjercicio(*trsProcesoCierre, dtaSource->IdEjercicioActual, pasos);
        trsProcesoCierre->commit();
        completado = true;
    } catch (const os::Error& error) {
        motivo = ui::ErrorMessages::forUser(error);
        // The failure may come from starting the transaction itself, before there is anything to
        // roll back.
        if (trsProcesoCierre->isActive())
            trsProcesoCierre->rollback();
    }
    if (completado) {
        // The data module's row shows the mark the close committed.
        dtaSource->dtsEjercicio->close();
        dtaSource->dtsEjercicio->open();
        ui::MessageService::information(this, kExito);
    } else {
        ui::MessageService::information(this, kFracaso);
        ui::MessageService::error(this, motivo);
    }
    // A failed close still closes the dialog, as Rejected.
    done(completado ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmCerrarEjercicio::actCancelarExecute() {
    done(QDialog::Rejected);
}

void TfrmCerrarEjercicio::reject() {
    actCancelar->trigger();
}

void TfrmCerrarEjercicio::done(int result) {
    // Confirmar, Cancelar and Esc all end here, so the read transaction is ended whichever way the
    // dialog closes.
    if (trsCierreEjercicio->isActive()) {
        try {
            trsCierreEjercicio->rollback(); // it wrote nothing
        } catch (...) {
            // A lost connection has dropped it already; the dialog closes all the same.
        }
    }
    QDialog::done(result);
}
