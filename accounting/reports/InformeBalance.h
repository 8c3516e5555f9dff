#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

struct TFiltrosAsiento;
namespace ui {
class DBGrid;
}

// What the balance windows and their printed reports share.
namespace InformeBalance {

// The grid of a balance window: read only, whole rows selected, odd rows in the main
// window's styContenidoPar, the inactive selection in stySeleccion, headers centred, the
// footer with its sums shown.
void PrepararGrilla(ui::DBGrid& grid);

// "PERIODO " + from + " - " + to, each "dd/mm/yyyy" with the locale's date separator.
QString Periodo(const QDate& desde, const QDate& hasta, const QLocale& locale);
// The dates a filter set covers: its own when it filters by date, otherwise the current
// fiscal year's first and last day.
QDate Desde(const TFiltrosAsiento& filtros);
QDate Hasta(const TFiltrosAsiento& filtros);

// A total printed under a column: the grid's footer sum of that column, exact, ",0.00".
QString Total(const ui::DBGrid& grid, const QString& column, const QLocale& locale);

} // namespace InformeBalance
