#pragma once

#include "ConsultaForm.h"
#include "FiltrosInforme.h"
#include "PosicionConsulta.h"

#include <QPointer>

#include <memory>

class TfrmStandardExportacionForm;
class TfrmStandardReport;
namespace db {
class DataSet;
class Params;
class Statement;
class Transaction;
} // namespace db

// A query window: shows the rows of a report procedure run under the filter fields a
// filter dialog filled, in a snapshot transaction of its own, and previews, prints, sets
// up the printer for and exports its report. A report window derives from it:
//
//     class TfrmBalanceSaldos : public TfrmStandardConsultaForm {
//         db::Transaction* trsBalanceSaldos;   // Snapshot, on dtaSource->dbConta, child
//         db::DataSet* dtsBalanceSaldos;       // "select * from BALANCE_SALDOS(:ID_EJERCICIO,
//         ...)" void FormShow() override {
//             TfrmBasicHelpForm::FormShow();                 // the help panel's show step
//             trsBalanceSaldos->start();
//             AsignarTransaccion(*trsBalanceSaldos);         // the work-row statements
//             AsignarParametros(dtsBalanceSaldos->params()); // inputs and work rows
//             dtsBalanceSaldos->open();
//             frmInforme = new TfrmInformeBalanceSaldos(this);
//             frmExportacion = new TfrmStandardExportacionForm(this);
//         }
//         void GuardarPosicion(QString& p) override {
//             PosicionDataSet::Guardar(*dtsBalanceSaldos, p); }
//         void RestaurarPosicion(const QString& p) override {
//             PosicionDataSet::Restaurar(*dtsBalanceSaldos, p); }
//     };
//
// The transaction is never ended by the window: it is committed when the window is freed,
// which also drops the work rows. Database errors are not caught: they reach the standard
// error box and the window stays as far as it got; until frmInforme exists the report
// commands do nothing.
class TfrmStandardConsultaForm : public TfrmConsultaForm,
                                 public TPosicionConsulta,
                                 public TFiltrosAsiento,
                                 public TFiltroCuentas {
    Q_OBJECT
public:
    explicit TfrmStandardConsultaForm(QWidget* owner);
    ~TfrmStandardConsultaForm() override;

    // The window's report layout and export dialog, owned by the window (its children).
    QPointer<TfrmStandardReport> frmInforme;
    QPointer<TfrmStandardExportacionForm> frmExportacion;
    // An account the entry editor hands to the ledger it opens.
    int IdCuentaPreseleccionada = 0;

    // The work-row statements, once bound to the window's transaction.
    db::Statement* sqlTmpTiposAsiento() const { return m_sqlTmpTiposAsiento.get(); }
    db::Statement* sqlTmpAsientosEspeciales() const { return m_sqlTmpAsientosEspeciales.get(); }
    // Binds both work-row statements to the window's transaction (a statement given only
    // the transaction uses its connection).
    void AsignarTransaccion(db::Transaction& transaction);

    // The opening step's inputs: ID_EJERCICIO := the current fiscal year, the entry filters
    // and the account range of the filter fields by the report-procedure convention, and
    // one work row per selected id, in the window's transaction. Runs once per data set
    // that selects from a procedure (a window with two such data sets stores each id twice,
    // which the procedures treat as one).
    void AsignarParametros(db::Params& params,
                           const QString& accountFlagName = QStringLiteral("FILTRA_CUENTA"));

    // Runs once whenever the window closes (Cerrar, F12, Esc or the title bar), before it
    // frees itself; a derived window that declares its own calls this one first.
    virtual void FormClose() {}
    void done(int result) override;

    void actPrevisualizarExecute() override;
    void actImprimirExecute() override;
    void actConfigurarImpresoraExecute() override;
    void actExportarExecute() override;

private:
    std::unique_ptr<db::Statement> m_sqlTmpTiposAsiento;
    std::unique_ptr<db::Statement> m_sqlTmpAsientosEspeciales;
};
