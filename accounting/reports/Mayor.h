#pragma once

#include "accounting/framework/StandardConsultaForm.h"
#include "accounting/framework/VentanasEnlazadas.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

namespace db {
class DataSet;
class Statement;
class Transaction;
} // namespace db
namespace ui {
class Action;
class DataSource;
class MasterDetailGrid;
} // namespace ui

// The general ledger: for the current fiscal year, the accounts the filter selects and,
// under each, its movements with the running balance and the account's debit and credit
// sums; previews, prints and exports the ledger and opens the entry of a movement. Frees
// itself when closed.
//
// It is opened by the main window's "Mayores" (after TfrmFiltroMayores), by
// MostrarMayorCuenta below (one account, from another report window), and by the entry
// editor's "Mayor de Cuenta" (every account, IdCuentaPreseleccionada focused).
class TfrmMayor : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    explicit TfrmMayor(QWidget* owner);
    ~TfrmMayor() override;

    // ARRASTRAR_SALDO: with a date filter, each account's balance starts from its balance
    // before the range (a row of its own). Without a date filter there is nothing before
    // the range and the balance starts at 0.
    bool ArrastrarSaldo = false;
    // SALDO_CAMBIO_FECHA: the balance shows only on the last movement of each day.
    bool SaldoCambioFecha = false;
    // Expand the first account when the window shows.
    bool ExpandirPrimeraCuenta = false;

    db::Transaction* trsMayor;
    db::DataSet* dtsCuentasLookup;
    db::DataSet* dtsMayorCuentas;
    db::DataSet* dtsMayorMovimientos;
    std::unique_ptr<db::Statement> sqlIdAsiento;
    ui::DataSource* srcMayorCuentas;
    ui::DataSource* srcMayorMovimientos;
    ui::MasterDetailGrid* grdMayor;
    ui::Action* actIrAsiento;
    ui::Action* actExpandirTodo;
    ui::Action* actContraerTodo;

    // The lookup fields of a movement, through dtsCuentasLookup by REF_CUENTA: the
    // account's CODIGO and its DESCRIPCION (CUENTA); empty for an account not listed.
    QString CodigoCuenta(int idCuenta) const;
    QString DescripcionCuenta(int idCuenta) const;

    void FormShow() override;
    void GuardarPosicion(QString& Posicion) override;
    void RestaurarPosicion(const QString& Posicion) override;

    void actIrAsientoExecute();
    void actExpandirTodoExecute();
    void actContraerTodoExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Steps 2 to 8 of the show: the transaction, both report data sets, the grid, and a
    // new report host and export dialog (the earlier ones freed).
    void Consultar();
    // Inputs and work rows of one of the two report data sets.
    void AsignarParametros(db::DataSet& dataSet);
    void PreseleccionarCuenta();

    QHash<int, std::pair<QString, QString>> m_cuentas; // ID_CUENTA -> CODIGO, DESCRIPCION
};

// The ledger of one account, from the report window origen (the journal, the trial and the
// presentation balance): its date, type and kind filters, the account codigoCuenta alone,
// expanded; shown modally, owned by origen, freed when it closes. Refused, with nothing
// created, while origen filters by entry number.
void MostrarMayorCuenta(TfrmStandardConsultaForm* origen, const QString& codigoCuenta);

// The text of that refusal (two sentences on two lines, CR LF between them).
extern const QString MensajeMayorSinNumeros;
extern const QString MensajeSeleccionarMovimiento;
extern const QString MensajeEjercicioCerrado;
extern const QString MensajeEditorAbierto;

extern QPointer<TfrmMayor> frmMayor;
