#pragma once

#include "accounting/framework/StandardReport.h"

class TfrmDiario;

// The printed journal (A4 portrait, Courier New, prints even when empty): under the common
// page header the column headings "CÓDIGO", "CUENTA", "LEYENDA", "DEBE", "HABER" between
// thick rules; one group per run of lines of one entry (a new one whenever REF_ASIENTO
// changes) headed by the entry's number, date and concept; its lines in 8 points; a thin
// rule after each entry. No totals. It prints the lines of the journal window that created
// it.
class TfrmInformeDiario : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeDiario(TfrmDiario* owner);
};
