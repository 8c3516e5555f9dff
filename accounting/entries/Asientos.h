#pragma once

#include "accounting/framework/StandardABMForm.h"

#include <QPointer>

class QTimer;

// The journal entries of the current fiscal year. Adding and modifying drive the one entry
// editor of the program; a closed year offers no add, modify or delete at all.
class TfrmAsientos : public TfrmStandardABMForm {
    Q_OBJECT
public:
    explicit TfrmAsientos(QWidget* owner);

    QTimer* tmrBugDblClick;

    void FormCreate() override;
    void actAgregarExecute() override;
    void actModificarExecute() override;
    void grdGenericDBTableViewDblClick() override;
    void tmrBugDblClickTimer();

private:
    // Reads the list again and puts the focus on the entry the editor handled last.
    void LeerYUbicarAsientoActual();
};

extern QPointer<TfrmAsientos> frmAsientos;
