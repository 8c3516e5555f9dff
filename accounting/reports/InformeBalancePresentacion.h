#pragma once

#include "accounting/framework/StandardReport.h"

class TfrmBalancePresentacion;

// The printed presentation balance (A4 portrait, Courier New): under the common page
// header the headings "CODIGO" and "CUENTA"; one line per account in small type, its name
// indented two spaces per level, then all eight level columns COLUMNA7 to COLUMNA0 from
// left to right whatever the window shows (an empty amount prints nothing). No grouping,
// no totals, no period. It prints the rows of the window that created it.
class TfrmInformeBalancePresentacion : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeBalancePresentacion(TfrmBalancePresentacion* owner);

    void txtCuentaPrint(report::PrintEvent& event);
};
