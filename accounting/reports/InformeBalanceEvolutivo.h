#pragma once

#include "ColumnasEvolutivo.h"

#include "accounting/framework/StandardReport.h"

#include <vector>

namespace db {
class DataSet;
}
namespace ui {
class DBGrid;
}

// The printed period-by-period balance (A4 landscape): twelve slots side by side for the
// column titles, each row's amounts and the totals (the window grid's footer sums); slots
// beyond the window's columns print nothing. The footer's period runs from the earliest
// first day of the columns to the latest last day (a column without a date filter covers
// the fiscal year).
class TfrmInformeBalanceEvolutivo : public TfrmStandardReport {
    Q_OBJECT
public:
    // The window's rows, grid and columns, read when the report prints; they live as long
    // as owner.
    TfrmInformeBalanceEvolutivo(QWidget* owner, db::DataSet* filas, const ui::DBGrid& grilla,
                                const std::vector<TFiltrosColumna>& columnasVentana);

    // Where slot k (1 to 12) starts and how wide it is, in the layout's pixels.
    static constexpr int IzquierdaSlot(int k) { return 25 + 85 * (k - 1); }
    static constexpr int AnchoSlot = 85;

    void ImprimirTitulos(int tag, report::PrintEvent& event);
    void ImprimirTotal(int tag, report::PrintEvent& event);
    void lblPeriodoPrint(report::PrintEvent& event);

    // The footer's period text of the window's columns.
    QString Periodo() const;

private:
    bool SlotEnUso(int tag) const;
    TImportesInforme::Rango Rango(int tag, TImportesInforme::Rango enUso) const;

    const ui::DBGrid& m_grilla;
    const std::vector<TFiltrosColumna>& m_columnas;
};
