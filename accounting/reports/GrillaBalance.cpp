#include "GrillaBalance.h"

#include "accounting/mainwindow/Main.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

void PrepararGrillaBalance(ui::DBGrid& grid) {
    grid.setEditable(false);
    grid.setRowSelection(true);
    grid.setFooterVisible(true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (frmMain) {
        grid.setOddRowStyle(frmMain->styContenidoPar);
        grid.setInactiveSelectionStyle(frmMain->stySeleccion);
    }
}
