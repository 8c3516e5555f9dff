/*
 * Keeps the program-wide grid styles as one pointer that the main window sets and
 * AplicarEstilosGrilla reads; the styles it points to are not owned here.
 */
#include "EstilosGrilla.h"

#include "platform/ui/DBGrid.h"

namespace {

const TEstilosGrilla* estilosActuales = nullptr;

} // namespace

const TEstilosGrilla* EstilosGrilla() {
    return estilosActuales;
}

void EstablecerEstilosGrilla(const TEstilosGrilla* estilos) {
    estilosActuales = estilos;
}

void AplicarEstilosGrilla(ui::DBGrid& grid) {
    if (const TEstilosGrilla* estilos = EstilosGrilla()) {
        grid.setOddRowStyle(estilos->styContenidoPar);
        grid.setInactiveSelectionStyle(estilos->stySeleccion);
    }
}
