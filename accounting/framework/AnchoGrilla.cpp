#include "AnchoGrilla.h"

#include "BasicHelpForm.h"

#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>

namespace {

// What the grid needs to show its visible columns with room for its vertical scroll bar.
int anchoNecesario(const ui::DBGrid& grid) {
    int columnas = 0;
    for (int c = 0; c < grid.columns().size(); ++c)
        if (!grid.isColumnHidden(c))
            columnas += grid.columnWidth(c);
    return columnas + 2 * grid.frameWidth() +
           grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
}

// Widens the window by up to falta pixels, as far as its screen holds it, and keeps it on
// the screen; returns how much it widened.
int ampliar(TfrmBasicHelpForm& ventana, int falta) {
    const QScreen* screen = ventana.screen();
    if (!screen)
        return 0;
    const QRect pantalla = screen->availableGeometry();
    const int marco = ventana.frameGeometry().width() - ventana.width();
    const int antes = ventana.width();
    const int ancho = std::min(antes + falta, pantalla.width() - marco);
    if (ancho <= antes)
        return 0;
    ventana.setClientSize(ancho, ventana.height());
    const QRect fuera = ventana.frameGeometry();
    if (fuera.right() > pantalla.right())
        ventana.move(ventana.x() - (fuera.right() - pantalla.right()), ventana.y());
    if (ventana.frameGeometry().left() < pantalla.left())
        ventana.move(ventana.x() + pantalla.left() - ventana.frameGeometry().left(), ventana.y());
    return ancho - antes;
}

} // namespace

void AmpliarParaGrilla(TfrmBasicHelpForm& ventana, ui::DBGrid& grid, const QString& cede) {
    const int falta = anchoNecesario(grid) - grid.width();
    if (falta <= 0)
        return;
    // The grid is anchored to both sides of the window: it widens with it.
    const int resto = falta - ampliar(ventana, falta);
    const int columna = cede.isEmpty() ? -1 : grid.columnOf(cede);
    if (resto <= 0 || columna < 0)
        return;
    const int piso = grid.horizontalHeader()->sectionSizeHint(columna);
    grid.setColumnWidth(columna, std::max(piso, grid.columnWidth(columna) - resto));
}
