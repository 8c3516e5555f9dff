#pragma once

#include <QString>

class TfrmBasicHelpForm;
namespace ui {
class DBGrid;
}

// Makes a window's grid (laid out with the window's width) show its visible columns side by
// side, as the window is shown: columns as wide as their widest values need do not fit the
// width the window was designed with. The window widens as far as its screen allows; where
// that is not enough, the column named cede (a description) gives way, down to what its
// caption needs, never an amount.
void AmpliarParaGrilla(TfrmBasicHelpForm& ventana, ui::DBGrid& grid, const QString& cede = {});
