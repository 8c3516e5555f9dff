#pragma once

#include "StandardFiltrosForm.h"

// The presentation balance's filter dialog: its account pickers list every account of the
// fiscal year, summarising ones included, and the default range is the lowest and highest
// code among them all.
class TfrmFiltroBalancePresentacion : public TfrmStandardFiltrosForm {
    Q_OBJECT
public:
    explicit TfrmFiltroBalancePresentacion(QWidget* owner);
};
