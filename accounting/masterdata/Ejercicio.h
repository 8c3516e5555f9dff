#pragma once

#include "accounting/framework/EditForm.h"

#include <QPointer>

class QLabel;
namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBSpinEdit;
class DBTextEdit;
} // namespace ui

// The editor of a fiscal year: description, dates and the account-code rules. It offers
// no Confirmar y Nuevo; F5 confirms. Its help texts are looked up by control name.
class TfrmEjercicio : public TfrmEditForm {
    Q_OBJECT
public:
    explicit TfrmEjercicio(QWidget* owner);

    QLabel* lblDescripcion;
    ui::DBTextEdit* edtDescripcion;
    QLabel* lblFechaInicio;
    ui::DBDateEdit* edtFechaInicio;
    QLabel* lblFechaFin;
    ui::DBDateEdit* edtFechaFin;
    QLabel* lblLongitudCodigos;
    ui::DBSpinEdit* edtLongitudCodigos;
    QLabel* lblVerificaCodigoCuentas;
    ui::DBCheckBox* chkVerificaCodigoCuentas;
    QLabel* lblVerificaDigitosCodigos;
    ui::DBCheckBox* chkVerificaDigitosCodigos;

    // The last showing ended with a successful Confirmar.
    bool Confirmado = false;

    void FormShow() override;
    void actConfirmarExecute() override;
};

extern QPointer<TfrmEjercicio> frmEjercicio;
