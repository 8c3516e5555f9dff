#pragma once

#include "accounting/framework/StandardReport.h"

class TfrmBalanceComparativo;

// The printed comparative balance (A4 portrait): code, account and the three titled amount
// columns, the totals under them (the window grid's footer sums) and the print time.
class TfrmInformeBalanceComparativo : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeBalanceComparativo(TfrmBalanceComparativo* owner);

    void FormCreate();
    void lblTotalColumna1Print(report::PrintEvent& event);
    void lblTotalColumna2Print(report::PrintEvent& event);
    void lbltTotalDiferenciaPrint(report::PrintEvent& event);

private:
    TfrmBalanceComparativo* m_balance;
    report::Element* m_reglaEncabezado = nullptr; // below the titles, however many lines they take
};
