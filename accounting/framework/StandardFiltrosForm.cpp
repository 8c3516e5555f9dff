/*
 * Filter dialog logic. The constructor builds a read-only transaction, creates on it the data sets
 * and statements that load the fiscal year's choices, and starts it. FormShow calls CargarFiltros
 * every time, which fills the entry-filter groups with dates, number range, entry types and
 * special entries, then fills the account group with the postable accounts and a preselected
 * first-to-last range. Each year-bound query takes dtaSource->IdEjercicioActual as :ID_EJERCICIO
 * at show time, so a reused dialog follows the current year. Confirming copies each group's values
 * into frmConsulta through its Leer method.
 */
#include "StandardFiltrosForm.h"

#include "GruposFiltro.h"
#include "StandardConsultaForm.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/KeyShortcuts.h"

// Each data set and statement takes *trsFiltro, so this works only because the header declares
// trsFiltro first, in the order of this list. The statements are unique_ptr members, destroyed in
// the destructor before Qt deletes the transaction and the other children.
TfrmStandardFiltrosForm::TfrmStandardFiltrosForm(QWidget* owner)
    : TfrmFiltrosForm(owner)
    // Only reads, and stays open beside the report it filters: it holds nothing back.
    , trsFiltro(new db::Transaction(*dtaSource->dbConta,
                                    db::Transaction::Kind::ReadOnlyReadCommitted, this))
    , dtsCuentasImputables(new db::DataSet(*trsFiltro, this))
    , srcCuentasImputables(new ui::DataSource(dtsCuentasImputables, this))
    , dtsTiposAsiento(new db::DataSet(*trsFiltro, this))
    , dtsAsientosEspeciales(new db::DataSet(*trsFiltro, this))
    , sqlGetRangoNumeros(std::make_unique<db::Statement>(
          *trsFiltro, QStringLiteral("select max(NUMERO) as MAX_NUMERO, min(NUMERO) as MIN_NUMERO "
                                     "from ASIENTOS\nwhere REF_EJERCICIO = :ID_EJERCICIO")))
    , sqlGetRangoCuentas(std::make_unique<db::Statement>(
          *trsFiltro,
          QStringLiteral("select ID_CUENTA from CUENTAS\n"
                         "where (REF_EJERCICIO = :ID_EJERCICIO) and (IMPUTABLE = 1) and\n"
                         "((CODIGO = (select min(CODIGO) from CUENTAS where REF_EJERCICIO = "
                         ":ID_EJERCICIO and IMPUTABLE = 1)) or\n"
                         "(CODIGO = (select max(CODIGO) from CUENTAS where REF_EJERCICIO = "
                         ":ID_EJERCICIO and IMPUTABLE = 1)))\n"
                         "order by CODIGO"))) {
    trsFiltro->setObjectName(QStringLiteral("trsFiltro"));
    dtsCuentasImputables->setObjectName(QStringLiteral("dtsCuentasImputables"));
    dtsCuentasImputables->setSelectSql(
        QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO and IMPUTABLE = 1\n"
                       "order by CODIGO"));
    srcCuentasImputables->setObjectName(QStringLiteral("srcCuentasImputables"));
    dtsTiposAsiento->setObjectName(QStringLiteral("dtsTiposAsiento"));
    dtsTiposAsiento->setSelectSql(
        QStringLiteral("select * from TIPOS_ASIENTO where REF_EJERCICIO = :ID_EJERCICIO"));
    dtsAsientosEspeciales->setObjectName(QStringLiteral("dtsAsientosEspeciales"));
    // This lookup takes no year parameter, so it lists the same special entries for every fiscal
    // year.
    dtsAsientosEspeciales->setSelectSql(QStringLiteral("select * from LOOKUP_ASIENTOS_ESPECIALES"));
    // The account group receives the data set while it is still closed; its rows appear only when
    // CargarCuentas opens it on show.
    gbxFiltrosCuentas->AsignarCuentas(dtsCuentasImputables);

    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });
    // The buttons close the dialog after their action; the keys only run the action.
    // A command that fails leaves the dialog open.
    connect(btnConfirmar, &ui::ActionButton::commandDone, this,
            [this] { QDialog::done(Accepted); });
    connect(btnCancelar, &ui::ActionButton::commandDone, this, [this] { QDialog::done(Rejected); });

    // Started last, once every user of it exists; nothing in this file ends it, so it stays open
    // for the dialog's whole life.
    trsFiltro->start();
}

TfrmStandardFiltrosForm::~TfrmStandardFiltrosForm() = default;

void TfrmStandardFiltrosForm::FormShow() {
    // The base FormShow runs first, then the reload, so every showing of the dialog reads the year
    // current at that moment.
    TfrmFiltrosForm::FormShow();
    CargarFiltros();
}

void TfrmStandardFiltrosForm::CargarFiltros() {
    // Only the single gbxAsientos group here; a derived dialog with one group per column overrides
    // CargarFiltros and passes all of them.
    CargarFiltrosAsiento({gbxAsientos});
    CargarCuentas();
}

void TfrmStandardFiltrosForm::CargarFiltrosAsiento(const QList<TGrupoFiltrosAsiento*>& grupos) {
    const int idEjercicio = dtaSource->IdEjercicioActual;
    const db::DataSet* ejercicio = dtaSource->dtsEjercicio;
    // Every group gets the same start and end dates, read from the current row of dtsEjercicio.
    for (TGrupoFiltrosAsiento* grupo : grupos)
        grupo->CargarFechas(ejercicio->value(QStringLiteral("FECHA_INICIO")).toDate(),
                            ejercicio->value(QStringLiteral("FECHA_FIN")).toDate());

    sqlGetRangoNumeros->params().set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    sqlGetRangoNumeros->execute();
    // The result of next() is not checked: an aggregate select without GROUP BY always returns one
    // row, so a year with no entries gives CargarNumeros(0, 0).
    sqlGetRangoNumeros->next();
    // A year without entries has no numbers: null counts as 0.
    const int lowest = sqlGetRangoNumeros->value(QStringLiteral("MIN_NUMERO")).toInt();
    const int highest = sqlGetRangoNumeros->value(QStringLiteral("MAX_NUMERO")).toInt();
    // Closed here so the statement can be executed again on the next show.
    sqlGetRangoNumeros->close();
    for (TGrupoFiltrosAsiento* grupo : grupos)
        grupo->CargarNumeros(lowest, highest);

    // Closed before the parameter changes, so the reopen queries the current year instead of
    // keeping rows from an earlier show.
    dtsTiposAsiento->close();
    dtsTiposAsiento->params().set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    dtsTiposAsiento->open();
    for (TGrupoFiltrosAsiento* grupo : grupos)
        grupo->CargarTiposAsiento(*dtsTiposAsiento);

    dtsAsientosEspeciales->close();
    dtsAsientosEspeciales->open();
    for (TGrupoFiltrosAsiento* grupo : grupos)
        grupo->CargarAsientosEspeciales(*dtsAsientosEspeciales);
}

void TfrmStandardFiltrosForm::CargarCuentas() {
    const int idEjercicio = dtaSource->IdEjercicioActual;
    // Same close, set, open order as the entry lists, so the account list shown is the current
    // year's.
    dtsCuentasImputables->close();
    dtsCuentasImputables->params().set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    dtsCuentasImputables->open();

    // The lowest code comes first, the highest next (the same account when only one).
    sqlGetRangoCuentas->params().set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    sqlGetRangoCuentas->execute();
    // Both stay null when the year has no postable accounts, and Preseleccionar then receives two
    // nulls.
    db::Value first;
    db::Value last;
    // With codes 1000, 4300 and 7000, the query returns the rows of 1000 and 7000 in that order.
    // first and last take their IDs, and 4300 is never returned.
    if (sqlGetRangoCuentas->next()) {
        first = sqlGetRangoCuentas->value(QStringLiteral("ID_CUENTA"));
        last = first;
        if (sqlGetRangoCuentas->next())
            last = sqlGetRangoCuentas->value(QStringLiteral("ID_CUENTA"));
    }
    sqlGetRangoCuentas->close();
    gbxFiltrosCuentas->Preseleccionar(first, last);
}

void TfrmStandardFiltrosForm::actConfirmarExecute() {
    // frmConsulta is a QPointer; with the query window gone, confirming writes nothing.
    if (!frmConsulta)
        return;
    // Entry filters first, then account filters, both into the same window.
    gbxAsientos->Leer(*frmConsulta);
    gbxFiltrosCuentas->Leer(*frmConsulta);
}

void TfrmStandardFiltrosForm::reject() {
    // Goes straight to done(Rejected) without running actCancelarExecute, so a derived cancel
    // action runs only from its button or key.
    QDialog::done(Rejected);
}
