#include "GrillaBalance.h"

#include "accounting/framework/BasicHelpForm.h"
#include "accounting/framework/EstilosGrilla.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>

void PrepararGrillaBalance(ui::DBGrid& grid) {
    grid.setEditable(false);
    grid.setRowSelection(true);
    grid.setFooterVisible(true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    AplicarEstilosGrilla(grid);
}

void AmpliarParaGrilla(TfrmBasicHelpForm& ventana, const ui::DBGrid& grid) {
    int columnas = 0;
    for (int c = 0; c < grid.columns().size(); ++c)
        if (!grid.isColumnHidden(c))
            columnas += grid.columnWidth(c);
    const int necesario = columnas + 2 * grid.frameWidth() +
                          grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    const int falta = necesario - grid.width();
    const QScreen* screen = ventana.screen();
    if (falta <= 0 || !screen)
        return;
    const QRect pantalla = screen->availableGeometry();
    const int marco = ventana.frameGeometry().width() - ventana.width();
    const int ancho = std::min(ventana.width() + falta, pantalla.width() - marco);
    if (ancho <= ventana.width())
        return;
    ventana.setClientSize(ancho, ventana.height());
    const QRect fuera = ventana.frameGeometry();
    if (fuera.right() > pantalla.right())
        ventana.move(ventana.x() - (fuera.right() - pantalla.right()), ventana.y());
    if (ventana.frameGeometry().left() < pantalla.left())
        ventana.move(ventana.x() + pantalla.left() - ventana.frameGeometry().left(), ventana.y());
}
