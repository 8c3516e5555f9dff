#pragma once

#include "accounting/framework/StandardReport.h"

#include <QPointer>

class TfrmCuentas;

// The printed chart of accounts: every account of the chart window's rows in code order,
// the code centred and the name indented by the account's depth.
class TfrmInformePlanCuentas : public TfrmStandardReport {
    Q_OBJECT
public:
    explicit TfrmInformePlanCuentas(TfrmCuentas* owner);

    void txtDescripcionPrint(report::PrintEvent& event);

    // Blanks before a name per level of depth.
    static constexpr int BlancosPorNivel = 4;
};

extern QPointer<TfrmInformePlanCuentas> frmInformePlanCuentas;
