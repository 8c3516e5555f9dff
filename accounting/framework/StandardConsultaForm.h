#pragma once

#include "ConsultaForm.h"
#include "FiltrosInforme.h"
#include "LecturaCompleta.h"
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
//             VigilarLectura(*trsBalanceSaldos, {dtsBalanceSaldos}); // ends once all is read
//         }
//         void GuardarPosicion(QString& p) override {
//             PosicionDataSet::Guardar(*dtsBalanceSaldos, p); }
//         void RestaurarPosicion(const QString& p) override {
//             PosicionDataSet::Restaurar(*dtsBalanceSaldos, p); }
//     };
//
// The transaction is committed once its data sets have read every row (VigilarLectura),
// which also drops the work rows, and at the latest when the window is freed. Database
// errors are not caught: they reach the standard error box and the window stays as far as
// it got; until frmInforme exists the report commands do nothing.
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
    // The end of the opening step: the transaction ends as soon as every row of the data
    // sets has been read, at once or by a later read; antesDeTerminar runs just before it
    // does. The rows stay, so the window shows, previews, prints and exports them still.
    void VigilarLectura(db::Transaction& transaction, const QList<db::DataSet*>& dataSets,
                        std::function<void()> antesDeTerminar = {});
    TLecturaCompleta* Lectura() const { return m_lectura; }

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
    TLecturaCompleta* m_lectura;
    std::unique_ptr<db::Statement> m_sqlTmpTiposAsiento;
    std::unique_ptr<db::Statement> m_sqlTmpAsientosEspeciales;
};
