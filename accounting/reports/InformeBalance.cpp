#include "InformeBalance.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/FiltrosInforme.h"
#include "accounting/mainwindow/Main.h"
#include "platform/db/DataSet.h"
#include "platform/report/Formatting.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

namespace InformeBalance {

void PrepararGrilla(ui::DBGrid& grid) {
    grid.setEditable(false);
    grid.setRowSelection(true);
    grid.setFooterVisible(true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (frmMain) {
        grid.setOddRowStyle(frmMain->styContenidoPar);
        grid.setInactiveSelectionStyle(frmMain->stySeleccion);
    }
}

QString Periodo(const QDate& desde, const QDate& hasta, const QLocale& locale) {
    const QString pattern = QStringLiteral("dd/mm/yyyy");
    return QStringLiteral("PERIODO ") +
           report::formatDateTime(pattern, desde.startOfDay(), locale) + QStringLiteral(" - ") +
           report::formatDateTime(pattern, hasta.startOfDay(), locale);
}

QDate Desde(const TFiltrosAsiento& filtros) {
    return filtros.FiltraFecha
               ? filtros.FechaDesde.date()
               : dtaSource->dtsEjercicio->value(QStringLiteral("FECHA_INICIO")).toDate();
}

QDate Hasta(const TFiltrosAsiento& filtros) {
    return filtros.FiltraFecha
               ? filtros.FechaHasta.date()
               : dtaSource->dtsEjercicio->value(QStringLiteral("FECHA_FIN")).toDate();
}

QString Total(const ui::DBGrid& grid, const QString& column, const QLocale& locale) {
    return report::formatValue(report::Value(grid.footerSum(column)), QStringLiteral(",0.00"),
                               locale);
}

} // namespace InformeBalance
