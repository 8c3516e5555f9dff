#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

#include "AsientoModelo.h"

// The entry templates of the current fiscal year, by concept. Add and modify go through
// the list's own template editor, which works in a transaction of its own; delete removes
// a template with its lines. Templates can be changed in a closed fiscal year too.
class TfrmAsientosModelo : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmAsientosModelo(QWidget* owner);

    TfrmAsientoModelo* editor() const { return m_editor; }

    void FormCreate() override;
    void actAgregarExecute() override;
    void actModificarExecute() override;

private:
    // Shows the editor on the template it has open, then reads the list again.
    void MostrarEditor();

    QPointer<TfrmAsientoModelo> m_editor;
};

extern QPointer<TfrmAsientosModelo> frmAsientosModelo;
