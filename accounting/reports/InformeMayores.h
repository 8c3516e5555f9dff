#pragma once

#include "accounting/framework/StandardReport.h"

#include <optional>
#include <utility>

class TfrmMayor;

// The printed ledger (A4 portrait, Courier New, prints even when empty): under the common
// page header the column headings "ASIENTO", "CONCEPTO", "LEYENDA", "DEBE", "HABER",
// "SALDO"; one group per account (a new one whenever REF_CUENTA changes) headed by its code
// and name; its movements; and its "TOTAL :" line with DEBITOS under "DEBE" and CREDITOS
// under "HABER". It prints the movements of the ledger window that created it.
class TfrmInformeMayores : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformeMayores(TfrmMayor* owner);

    // Reads the year's bounds of the amounts now, once, while the ledger's reading is open.
    void LeerCotas();

private:
    TRangoImportes Rango(TImporte importe);

    TfrmMayor* m_mayor;
    std::optional<std::pair<db::Decimal, db::Decimal>> m_cotas; // widest line, all lines
};
