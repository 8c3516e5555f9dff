#pragma once

#include "accounting/framework/EditForm.h"

#include <QPointer>

class QLabel;
namespace ui {
class DBMaskEdit;
class DBTextEdit;
} // namespace ui

// The editor of a company: its name and tax identification (CUIT, stored with hyphens).
class TfrmEmpresa : public TfrmEditForm {
    Q_OBJECT
public:
    explicit TfrmEmpresa(QWidget* owner);

    QLabel* lblNombre;
    ui::DBTextEdit* edtNombre;
    QLabel* lblCuit;
    ui::DBMaskEdit* mskCuit;

    void FormShow() override;
    void actConfirmarYNuevoExecute() override;
};

extern QPointer<TfrmEmpresa> frmEmpresa;
