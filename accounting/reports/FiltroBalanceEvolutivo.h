#pragma once

#include "FiltrosColumnas.h"

// The filter dialog of the period-by-period balance: the account range and twelve column
// tabs, each counted only while its "Columna Acti&va :" box is ticked. Its confirm (F5 or
// the button, which also closes with OK) rebuilds the window's columns from the active
// tabs, in tab order and without gaps; nothing is validated.
class TfrmFiltroBalanceEvolutivo : public TfrmFiltrosColumnas {
    Q_OBJECT
public:
    explicit TfrmFiltroBalanceEvolutivo(QWidget* owner);

    void FormShow() override;
    void actConfirmarExecute() override;

    // The box's column follows it: its title and every control of its group enabled while
    // it is ticked, and then each filter's editors follow their own box again. Unticking
    // keeps every tick, value and selection.
    void ActivarColumna(QCheckBox* box);
};

extern QPointer<TfrmFiltroBalanceEvolutivo> frmFiltroBalanceEvolutivo;
