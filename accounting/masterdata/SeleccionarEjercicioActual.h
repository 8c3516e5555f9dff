#pragma once

#include "accounting/framework/StandardSeleccionForm.h"

#include <QPointer>

// Picks the current fiscal year among the current company's.
class TfrmSeleccionarEjercicioActual : public TfrmStandardSeleccionForm {
    Q_OBJECT
public:
    explicit TfrmSeleccionarEjercicioActual(QWidget* owner);

    void FormCreate() override;
};

extern QPointer<TfrmSeleccionarEjercicioActual> frmSeleccionarEjercicioActual;
