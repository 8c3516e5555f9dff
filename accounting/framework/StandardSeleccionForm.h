#pragma once

#include "SeleccionForm.h"

// A picker: opens its query when created and returns the first field of the row the user
// confirms (IdSeleccionado). A picker with a parameter sets it and then calls FormCreate,
// at the end of its constructor. Hidden when closed; its opener frees it.
class TfrmStandardSeleccionForm : public TfrmSeleccionForm {
    Q_OBJECT
public:
    explicit TfrmStandardSeleccionForm(QWidget* owner);

    int IdSeleccionado = 0;
    bool Confirmado = false;

    virtual void FormCreate();
    virtual void actConfirmarExecute();
    virtual void actCancelarExecute();
    virtual void grdGenericDBTableViewDblClick();

    // Esc and the title bar's close button cancel.
    void reject() override;
};
