#pragma once

#include "StandardFiltrosForm.h"

// The plain report filter dialog (trial balance, cost-centre balance).
class TfrmFiltro : public TfrmStandardFiltrosForm {
    Q_OBJECT
public:
    explicit TfrmFiltro(QWidget* owner);
};
