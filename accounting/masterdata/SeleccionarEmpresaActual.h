#pragma once

#include "accounting/framework/StandardSeleccionForm.h"

#include <QPointer>

// Picks the current company among every company.
class TfrmSeleccionarEmpresaActual : public TfrmStandardSeleccionForm {
    Q_OBJECT
public:
    explicit TfrmSeleccionarEmpresaActual(QWidget* owner);
};

extern QPointer<TfrmSeleccionarEmpresaActual> frmSeleccionarEmpresaActual;
