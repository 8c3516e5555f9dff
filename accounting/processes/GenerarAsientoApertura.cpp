/*
 * Generates the opening entry of the current fiscal year from another year of the same company.
 * One transaction serves the whole dialog. FormCreate starts it and opens the list of eligible
 * years in it, Confirmar runs the generation in it and commits, and Cancelar or Esc roll it back.
 * The chosen year reaches procesos::generarAsientoApertura as an integer through
 * procesos::enteroDe.
 */
#include "GenerarAsientoApertura.h"

#include "DialogoProceso.h"
#include "ProcesoEjercicio.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageService.h"

#include <QLabel>

TfrmGenerarAsientoApertura* frmGenerarAsientoApertura = nullptr;

TfrmGenerarAsientoApertura::TfrmGenerarAsientoApertura(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , trsAsientoApertura(
          new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted, this))
    , qryEjerciciosCerrados(new db::DataSet(*trsAsientoApertura, this))
    , srcEjerciciosCerrados(new ui::DataSource(qryEjerciciosCerrados, this))
    , lblEjercicioAnterior(new QLabel(QStringLiteral("Ejercicio anterior :"), this))
    , cbxEjercicioAnterior(new ui::DBLookupCombo(this))
    , lblInfo(new QLabel(this))
    , GenerarAsientoAperturaActions(new ui::ActionList(this)) {
    setObjectName(QStringLiteral("frmGenerarAsientoApertura"));
    setWindowTitle(QStringLiteral("Generar Asiento de Apertura"));
    setClientSize(440, 250);
    // Rollback is its end action, and only Confirmar commits.
    trsAsientoApertura->setObjectName(QStringLiteral("trsAsientoApertura"));
    trsAsientoApertura->setEndAction(db::Transaction::EndAction::Rollback);
    qryEjerciciosCerrados->setObjectName(QStringLiteral("qryEjerciciosCerrados"));
    srcEjerciciosCerrados->setObjectName(QStringLiteral("srcEjerciciosCerrados"));
    // Offers the company's years other than the current one that hold at least one valid entry
    // (VALIDO = 1) with ASIENTO_ESPECIAL = 4. Years without such an entry never show.
    qryEjerciciosCerrados->setSelectSql(
        QStringLiteral("select ID_EJERCICIO, DESCRIPCION from EJERCICIOS EJR\n"
                       "where (REF_EMPRESA = :ID_EMPRESA) and\n"
                       "(ID_EJERCICIO <> :EJERCICIO_ACTUAL) and\n"
                       "exists (select * from ASIENTOS\n"
                       "where (REF_EJERCICIO = EJR.ID_EJERCICIO) and\n"
                       "(VALIDO = 1) and\n"
                       "(ASIENTO_ESPECIAL = 4))"));
    lblEjercicioAnterior->setObjectName(QStringLiteral("lblEjercicioAnterior"));
    lblEjercicioAnterior->setGeometry(12, 14, 110, 16);
    cbxEjercicioAnterior->setObjectName(QStringLiteral("cbxEjercicioAnterior"));
    cbxEjercicioAnterior->setGeometry(124, 12, 240, 21);
    lblEjercicioAnterior->setBuddy(cbxEjercicioAnterior);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(12, 44, 360, 140);
    procesos::agregarBotones(this, GenerarAsientoAperturaActions, actConfirmar, actCancelar,
                             btnConfirmar, btnCancelar);
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });
    // Enter presses Confirmar here. agregarBotones turned auto-default off on both buttons, so
    // this sets Confirmar as the default explicitly.
    btnConfirmar->setDefault(true);

    mulHints.add(
        QStringLiteral("cbxEjercicioAnterior"),
        {QStringLiteral("Especifique el ejercicio desde el cual se tomará el asiento de cierre")});
    mulHints.add(QStringLiteral("btnConfirmar"), {QStringLiteral("Confirmar [F5]")});
    mulHints.add(QStringLiteral("btnCancelar"), {QStringLiteral("Cancelar [F12] o [ESC]")});
    mulHints.add(QStringLiteral("form"), {QStringLiteral("Generar Asiento de Apertura")});
    bindHint(cbxEjercicioAnterior);
    bindHint(btnConfirmar);
    bindHint(btnCancelar);
    setTabOrderChain({cbxEjercicioAnterior, btnConfirmar, btnCancelar});
    FormCreate();
}

void TfrmGenerarAsientoApertura::FormCreate() {
    lblInfo->setText(QStringLiteral("Este proceso genera un asiento de apertura en el\n"
                                    "ejercicio actual de la empresa inviertiendo\n"
                                    "el asiento de cierre del ejercicio seleccionado. \n"
                                    "Deben existir las cuentas de los movimientos del mismo\n"
                                    "ya sean cargadas manualmente o con la opción de trasalado\n"
                                    "de datos. El primer asiento de apertura de una empresa no\n"
                                    "debe ser cargado mediante esta opción sino de forma manual\n"
                                    "en Asientos."));
    // Both parameters are bound before the transaction starts and the query opens. The list
    // therefore reflects the current company and year at the moment the dialog is built.
    qryEjerciciosCerrados->params().set(QStringLiteral("ID_EMPRESA"), dtaSource->IdEmpresaActual);
    qryEjerciciosCerrados->params().set(QStringLiteral("EJERCICIO_ACTUAL"),
                                        dtaSource->IdEjercicioActual);
    trsAsientoApertura->start();
    qryEjerciciosCerrados->open();
    cbxEjercicioAnterior->setListSource(qryEjerciciosCerrados, QStringLiteral("ID_EJERCICIO"),
                                        QStringLiteral("DESCRIPCION"));
    cbxEjercicioAnterior->setCurrentIndex(-1); // empty at start
}

void TfrmGenerarAsientoApertura::actConfirmarExecute() {
    const int cierre = procesos::enteroDe(cbxEjercicioAnterior->selectedKey());
    // The generation runs in the same transaction that read the list, then commits. The success
    // message comes only after the commit returns.
    procesos::generarAsientoApertura(*trsAsientoApertura, dtaSource->IdEjercicioActual, cierre);
    trsAsientoApertura->commit();
    ui::MessageService::information(this, QStringLiteral("Proceso completado exitosamente."));
    // Calls QDialog::done directly, since this dialog does not override it.
    QDialog::done(QDialog::Accepted);
}

void TfrmGenerarAsientoApertura::actCancelarExecute() {
    // Rolls back only an active transaction, because after a commit there is nothing left to undo.
    if (trsAsientoApertura->isActive())
        trsAsientoApertura->rollback();
    QDialog::done(QDialog::Rejected);
}

// Esc and the title bar go through the Cancelar action, so they roll back too.
void TfrmGenerarAsientoApertura::reject() {
    actCancelar->trigger();
}
