#pragma once

#include "accounting/framework/StandardConsultaForm.h"

#include <QStringList>

#include <optional>

class QTabBar;
namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class Action;
class DataSource;
class DBGrid;
} // namespace ui

// Which amount columns of the trial balance's grid each tab shows ("Código" and "Cuenta"
// always show); the printed report is not affected.
struct TColumnasSaldos {
    // The amount columns, in grid order.
    static const QStringList Importes;
    // The columns tab shows among Importes; nothing for a tab that does not exist.
    static std::optional<QStringList> Visibles(int tab);
};

// The trial balance ("Balance de Sumas y Saldos"): for every postable account with lines
// under the filter, its debits, credits, debit and credit balance and balance in the
// current fiscal year, with footer sums; three tabs choose the amount columns shown. From a
// row, "Mayor de Cuenta" opens that account's ledger with this window's filters. Frees
// itself when closed.
class TfrmBalanceSaldos : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    explicit TfrmBalanceSaldos(QWidget* owner);

    db::Transaction* trsBalanceSaldos;
    db::DataSet* dtsBalanceSaldos;
    ui::DataSource* srcBalanceSaldos;
    QTabBar* tabSaldos;
    ui::DBGrid* grdBalanceSaldos;
    ui::Action* actMayorCuenta;

    void FormShow() override;
    void GuardarPosicion(QString& Posicion) override;
    void RestaurarPosicion(const QString& Posicion) override;
    void tabSaldosChange();
    void actMayorCuentaExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
