/*
 * Declares the company list window and the global pointer kept to it.
 */
#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

// The list of every company.
class TfrmEmpresas : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmEmpresas(QWidget* owner);

    void FormCreate() override;
};

extern QPointer<TfrmEmpresas> frmEmpresas;
