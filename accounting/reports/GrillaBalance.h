#pragma once

namespace ui {
class DBGrid;
}

// The grid of a balance window with several amount columns: read only, whole rows
// selected, odd rows in the main window's styContenidoPar, the inactive selection in
// stySeleccion, headers centred, the footer with its sums shown.
void PrepararGrillaBalance(ui::DBGrid& grid);
