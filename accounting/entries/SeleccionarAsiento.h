#pragma once

#include "accounting/framework/StandardSeleccionForm.h"

#include <QPointer>

// Picks an entry of the current fiscal year, in number order.
class TfrmSeleccionarAsiento : public TfrmStandardSeleccionForm {
    Q_OBJECT
public:
    explicit TfrmSeleccionarAsiento(QWidget* owner);

    void FormCreate() override;
};

extern QPointer<TfrmSeleccionarAsiento> frmSeleccionarAsiento;
