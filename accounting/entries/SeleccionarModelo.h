#pragma once

#include "accounting/framework/StandardSeleccionForm.h"

// Picks a template of the current fiscal year.
class TfrmSeleccionarModelo : public TfrmStandardSeleccionForm {
    Q_OBJECT
public:
    explicit TfrmSeleccionarModelo(QWidget* owner);

    void FormCreate() override;
};
