#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

// The fiscal years of the current company. After a confirmed add it offers to make the
// new year the current one.
class TfrmEjercicios : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmEjercicios(QWidget* owner);

    void FormCreate() override;
    void DataSetNewRecord();
    void actAgregarExecute() override;
};

// What a new fiscal year starts with.
struct NuevoEjercicio {
    static void aplicarValoresIniciales(db::DataSet& ejercicios, int idEmpresa);
};

extern QPointer<TfrmEjercicios> frmEjercicios;
