/*
 * Carries out the query window's shared steps: it binds the two work-row statements to a derived
 * window's transaction, fills a report procedure's parameters and work rows, and hands the
 * transaction to a watcher that ends it once all rows are read. The report commands each run the
 * report through ConPosicionGuardada with the window, and only once frmInforme is set.
 * AsignarParametros checks that the statements exist before writing work rows.
 */
#include "StandardConsultaForm.h"

#include "StandardExportacionForm.h"
#include "StandardReport.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

TfrmStandardConsultaForm::TfrmStandardConsultaForm(QWidget* owner)
    : TfrmConsultaForm(owner)
    , m_lectura(new TLecturaCompleta(this)) {}

TfrmStandardConsultaForm::~TfrmStandardConsultaForm() = default;

void TfrmStandardConsultaForm::AsignarTransaccion(db::Transaction& transaction) {
    // A second call replaces both statements, destroying the earlier ones.
    m_sqlTmpTiposAsiento =
        std::make_unique<db::Statement>(transaction, TFilasTrabajo::SqlTiposAsiento);
    m_sqlTmpAsientosEspeciales =
        std::make_unique<db::Statement>(transaction, TFilasTrabajo::SqlAsientosEspeciales);
}

void TfrmStandardConsultaForm::VigilarLectura(db::Transaction& transaction,
                                              const QList<db::DataSet*>& dataSets,
                                              std::function<void()> antesDeTerminar) {
    m_lectura->Vigilar(transaction, dataSets, std::move(antesDeTerminar));
}

void TfrmStandardConsultaForm::AsignarParametros(db::Params& params,
                                                 const QString& accountFlagName) {
    // The same year goes to ID_EJERCICIO and to the work rows.
    const int idEjercicio = dtaSource->IdEjercicioActual;
    params.set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    ParametrosInforme::AsignarFiltrosAsiento(params, *this);
    ParametrosInforme::AsignarFiltroCuentas(params, *this, accountFlagName);
    // Work rows are written only for a filter that is on and has ids: FiltraTiposAsiento with an
    // empty list inserts nothing.
    if ((FiltraTiposAsiento && !IdsTiposAsiento.isEmpty()) ||
        (FiltraAsientosEspeciales && !IdsAsientosEspeciales.isEmpty())) {
        if (!m_sqlTmpTiposAsiento || !m_sqlTmpAsientosEspeciales) {
            // Without bound statements a debug build stops here; otherwise the error is logged and
            // the parameters stay set, but no work rows are written.
            Q_ASSERT_X(false, "AsignarParametros", "AsignarTransaccion must run first");
            qCritical("AsignarTransaccion must run before AsignarParametros");
            return;
        }
        TFilasTrabajo::Insertar(*m_sqlTmpTiposAsiento, *m_sqlTmpAsientosEspeciales, *this,
                                idEjercicio);
    }
}

void TfrmStandardConsultaForm::done(int result) {
    // Every way of closing ends here; the window then frees itself (WA_DeleteOnClose).
    if (isVisible())
        FormClose();
    TfrmConsultaForm::done(result);
}

void TfrmStandardConsultaForm::actPrevisualizarExecute() {
    // frmInforme is null until the derived window creates it, or after the report is deleted.
    if (frmInforme)
        ConPosicionGuardada(*this, [this] { frmInforme->Preview(); });
}

void TfrmStandardConsultaForm::actImprimirExecute() {
    if (frmInforme)
        ConPosicionGuardada(*this, [this] { frmInforme->Print(); });
}

void TfrmStandardConsultaForm::actConfigurarImpresoraExecute() {
    // The pages are generated first, so the dialog offers 1 to the page count; the
    // choices stay in the report's printer settings for every later Imprimir.
    if (frmInforme)
        ConPosicionGuardada(*this, [this] { frmInforme->PrinterSetup(); });
}

void TfrmStandardConsultaForm::actExportarExecute() {
    // The export dialog keeps the position itself.
    if (!frmInforme || !frmExportacion)
        return;
    // The dialog is given the current report on every export, so it never uses an earlier one.
    frmExportacion->frmInforme = frmInforme;
    frmExportacion->exec();
}
