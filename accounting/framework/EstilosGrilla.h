#pragma once

#include "platform/ui/GridStyle.h"

namespace ui {
class DBGrid;
}

// The grid styles of the program's windows, filled by the main window at start-up.
struct TEstilosGrilla {
    ui::GridStyle stySeleccion;
    ui::GridStyle styContenidoPar;
    ui::GridStyle styAzul;
    ui::GridStyle styPastel;
    ui::GridStyle styRojo;
};

// The styles the main window set; null while there is none, and grids keep their own look.
const TEstilosGrilla* EstilosGrilla();
void EstablecerEstilosGrilla(const TEstilosGrilla* estilos);

// Odd rows of grid in styContenidoPar and its selection without the focus in stySeleccion,
// while the main window's styles are set.
void AplicarEstilosGrilla(ui::DBGrid& grid);
