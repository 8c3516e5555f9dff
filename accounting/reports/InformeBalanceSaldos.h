#pragma once

#include "accounting/framework/StandardReport.h"

class TfrmBalanceSaldos;

// The printed trial balance (A4 portrait, Courier New): under the common page header the
// headings "CÓDIGO", "CUENTA", "DÉBITOS", "CRÉDITOS", "S. DEUDOR", "S. ACREEDOR"; the
// chapter's name, bold and underlined, each time CAPITULO changes; one line per account;
// "TOTALES :" with the grid's footer sums under the four amount columns; and the period on
// every page's footer. SALDO is not printed, whatever tab the window shows. It prints the
// rows of the trial-balance window that created it.
class TfrmInformeBalanceSaldos : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeBalanceSaldos(TfrmBalanceSaldos* owner);

    void lblTotalDebitosPrint(report::PrintEvent& event);
    void lblTotalCreditosPrint(report::PrintEvent& event);
    void lbltTotalDeudorPrint(report::PrintEvent& event);
    void lblTotalAcreedorPrint(report::PrintEvent& event);
    void lblPeriodoPrint(report::PrintEvent& event);

private:
    void Total(report::PrintEvent& event, const QString& column) const;

    TfrmBalanceSaldos* m_balance;
};
