#pragma once

#include "accounting/framework/StandardFiltrosForm.h"

class QCheckBox;
class QGroupBox;

// The ledger's filter dialog: the report filters plus "Opciones de Mayor". Ticking the date
// filter ticks and enables "Arrastra Saldos :"; unticking it disables the box and leaves
// its tick. The confirm also writes both options into the ledger window, enabled or not.
// The entry-number controls stay: the ledger ignores them.
class TfrmFiltroMayores : public TfrmStandardFiltrosForm {
    Q_OBJECT
public:
    explicit TfrmFiltroMayores(QWidget* owner);

    QGroupBox* gbxOpcionesMayor;
    QCheckBox* chkArrastraSaldo;
    QCheckBox* chkSaldoCambioFecha;

    void actConfirmarExecute() override;
    void chkFiltrarFechaClick();
};
