#pragma once

#include "StandardFiltrosForm.h"

// The journal's filter dialog: without the account group (the journal takes no account
// range, so FiltraCuentas stays false), and shorter.
class TfrmFiltroDiario : public TfrmStandardFiltrosForm {
    Q_OBJECT
public:
    explicit TfrmFiltroDiario(QWidget* owner);
};
