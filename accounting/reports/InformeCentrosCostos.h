#pragma once

#include "accounting/framework/StandardReport.h"

class TfrmBalanceCentrosCostos;

// Where the amount columns of the printed cost-centre balance stand, in the layout's
// pixels (a landscape band is 1047 wide; code and account take 0 to 325): the n centres
// and the total share the 722 pixels left, each W = 722 div (n + 1) wide, centre k at
// 325 + W * k and the total after the last centre; the remainder stays empty at the right.
struct TDisposicionCentrosCostos {
    static constexpr int Inicio = 325;
    static constexpr int Espacio = 722;

    int n; // centres with a column, 0 to 8

    constexpr int Ancho() const { return Espacio / (n + 1); }
    constexpr int Izquierda(int k) const { return Inicio + Ancho() * k; }
    constexpr int IzquierdaTotal() const { return Izquierda(n); }
};

// The printed cost-centre balance (A4 landscape): code, account, one column per centre of
// the year (at most eight) captioned with its description, the total; the totals line
// under them (the window grid's footer sums) and the period in the footer.
class TfrmInformeCentrosCostos : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeCentrosCostos(TfrmBalanceCentrosCostos* owner);

    // The centre captions and the run-time layout from the window's centres.
    void FormCreate();
    void lblTotalCCPrint(int k, report::PrintEvent& event);
    void lblTotalTotalesPrint(report::PrintEvent& event);
    void lblPeriodoPrint(report::PrintEvent& event);

    int Centros() const { return m_centros; }

private:
    TfrmBalanceCentrosCostos* m_balance;
    int m_centros = 0;
    report::Element* m_reglaEncabezado =
        nullptr; // below the captions, however many lines they take
};
