#pragma once

class TfrmBasicHelpForm;
namespace ui {
class DBGrid;
}

// The grid of a balance window with several amount columns: read only, whole rows
// selected, odd rows in the main window's styContenidoPar, the inactive selection in
// stySeleccion, headers centred, the footer with its sums shown.
void PrepararGrillaBalance(ui::DBGrid& grid);

// Widens a balance window, as far as its screen allows, so that its grid (laid out with the
// window's width) shows its visible columns side by side: columns as wide as their widest
// sums need do not fit the width the window was designed with.
void AmpliarParaGrilla(TfrmBasicHelpForm& ventana, const ui::DBGrid& grid);
