#pragma once

#include "accounting/framework/StandardConsultaForm.h"

#include <QStringList>

namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class Action;
class DataSource;
class DBGrid;
} // namespace ui

// The level columns of the presentation balance: COLUMNA7 to COLUMNA0, the amount of an
// account standing in the column of its level.
struct TColumnasNivel {
    static const QStringList Columnas; // COLUMNA7 ... COLUMNA0, in grid order
    // The columns a chart whose deepest level in use is maxNivel leaves hidden: COLUMNA7
    // down to the one after maxNivel (none from 7 on; all but COLUMNA0 at 0 or below).
    static QStringList Ocultas(int maxNivel);
};

// The presentation balance ("Balance de Presentación"): every account of the current
// fiscal year, summarising and postable alike, with its balance under the filter in the
// column of its level (a summarising account carries its whole subtree); only the level
// columns in use show. From a postable account's row, "Mayor de Cuenta" opens its ledger
// with this window's filters. Frees itself when closed.
class TfrmBalancePresentacion : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    explicit TfrmBalancePresentacion(QWidget* owner);

    db::Transaction* trsBalance;
    db::DataSet* dtsBalancePresentacion;
    ui::DataSource* srcBalance;
    ui::DBGrid* grdBalance;
    ui::Action* actMayorCuenta;

    void FormShow() override;
    void GuardarPosicion(QString& Posicion) override;
    void RestaurarPosicion(const QString& Posicion) override;
    void actMayorCuentaExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

extern const QString MensajeCuentaNoImputable;
