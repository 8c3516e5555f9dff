#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

// The entry types of the current fiscal year, edited in place in the grid.
class TfrmTiposAsiento : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmTiposAsiento(QWidget* owner);

    void FormCreate() override;
    void DataSetNewRecord();
    void actAgregarExecute() override;
    void actModificarExecute() override;
};

extern QPointer<TfrmTiposAsiento> frmTiposAsiento;
