/*
 * Declares the cost-centre editor and the global pointer to its instance.
 */
#pragma once

#include "accounting/framework/EditForm.h"

#include <QPointer>

class QLabel;
namespace ui {
class DBTextEdit;
}

// The editor of a cost centre: its description.
class TfrmCentroCosto : public TfrmEditForm {
    Q_OBJECT
public:
    explicit TfrmCentroCosto(QWidget* owner);

    QLabel* lblDescripcion;
    // Bound to the DESCRIPCION field of the owner's data source.
    ui::DBTextEdit* edtDescripcion;

    void FormShow() override;
    void actConfirmarYNuevoExecute() override;
};

extern QPointer<TfrmCentroCosto> frmCentroCosto;
