#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

// The cost centres of the current fiscal year.
class TfrmCentrosCostos : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmCentrosCostos(QWidget* owner);

    void FormCreate() override;
    void DataSetNewRecord();
};

extern QPointer<TfrmCentrosCostos> frmCentrosCostos;
