#pragma once

#include "ColumnasEvolutivo.h"

#include "accounting/framework/StandardConsultaForm.h"

#include <QPointer>

#include <vector>

namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

// "Balance Evolutivo de Saldos": up to twelve balances per account side by side, column k
// under the filters of Columnas[k - 1], over one account range (the window's own
// FiltraCuentas, CuentaDesde, CuentaHasta; its other filter fields are not used). Each
// column travels to BALANCE_EVOLUTIVO as one TMP_BALANCE_EVOLUTIVO row with COLUMNA = k
// and its type and kind ids as work rows stamped with k. Amount columns beyond the last
// column are hidden and print nothing. The main window's command frees it.
class TfrmBalanceEvolutivo : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    static constexpr int MaximoColumnas = MaximoColumnasEvolutivo;

    explicit TfrmBalanceEvolutivo(QWidget* owner);
    ~TfrmBalanceEvolutivo() override;

    // One entry per active column, in tab order; written by the filter dialog.
    std::vector<TFiltrosColumna> Columnas;

    db::Transaction* trsBalanceEvolutivo;
    db::DataSet* dtsBalanceEvolutivo;
    ui::DataSource* srcBalanceEvolutivo;
    ui::DBGrid* grdBalanceEvolutivo;
    std::unique_ptr<db::Statement> sqlTmpBalanceEvolutivo;

    void FormShow() override;
    void GuardarPosicion(QString& posicion) override;
    void RestaurarPosicion(const QString& posicion) override;

    // The column name of amount column k (1 to 12).
    static QString Saldo(int k) { return SaldoColumna(k); }

private:
    std::unique_ptr<db::Statement> m_sqlTmpTiposAsiento;
    std::unique_ptr<db::Statement> m_sqlTmpAsientosEspeciales;
};

extern QPointer<TfrmBalanceEvolutivo> frmBalanceEvolutivo;
