/*
 * Configures a balance window's grid: no editing, whole-row selection, footer shown, centred
 * headers, then the shared grid styles.
 */
#include "GrillaBalance.h"

#include "accounting/framework/EstilosGrilla.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

void PrepararGrillaBalance(ui::DBGrid& grid) {
    grid.setEditable(false);
    grid.setRowSelection(true);
    grid.setFooterVisible(true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    AplicarEstilosGrilla(grid);
}
