/*
 * Supplies what the printed balances share: the period text, totals taken from grid footer sums,
 * and the page-footer and summary-band labels that show them. The static helpers run inside print
 * handlers, while the report is printing. The instance methods run while a report lays out its
 * bands: they add elements to its Report, and AgregarTotal also registers each total with the
 * shared TImportesInforme together with its range.
 */
#include "InformeBalance.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/report/Formatting.h"
#include "platform/ui/DBGrid.h"

const QString TInformeBalance::FormatoTotal = QStringLiteral(",0.00");

namespace {

// Gives an invalid QDate instead of reading a missing, closed or empty fiscal-year data set.
QDate fechaDelEjercicio(const QString& field) {
    const db::DataSet* ejercicio = dtaSource ? dtaSource->dtsEjercicio : nullptr;
    if (!ejercicio || !ejercicio->isOpen() || ejercicio->isEmpty())
        return {};
    return ejercicio->value(field).toDate();
}

} // namespace

TInformeBalance::TInformeBalance(report::Report& report, TImportesInforme& importes)
    : m_report(report)
    , m_importes(importes) {}

QString TInformeBalance::TextoPeriodo(const TFiltrosAsiento& filtros, const QDate& inicioEjercicio,
                                      const QDate& finEjercicio, const QLocale& locale) {
    // The filter's dates replace the year's only when FiltraFecha is set; otherwise the whole year
    // is shown.
    const QDate desde = filtros.FiltraFecha ? filtros.FechaDesde.date() : inicioEjercicio;
    const QDate hasta = filtros.FiltraFecha ? filtros.FechaHasta.date() : finEjercicio;
    const auto fecha = [&](const QDate& date) {
        // The date becomes a QDateTime at midnight, because formatDateTime takes a date-time.
        return report::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(date, QTime()),
                                      locale);
    };
    return QStringLiteral("PERIODO ") + fecha(desde) + QStringLiteral(" - ") + fecha(hasta);
}

QString TInformeBalance::TextoPeriodo(const TFiltrosAsiento& filtros, const QLocale& locale) {
    return TextoPeriodo(filtros, fechaDelEjercicio(QStringLiteral("FECHA_INICIO")),
                        fechaDelEjercicio(QStringLiteral("FECHA_FIN")), locale);
}

void TInformeBalance::ImprimirTotal(report::PrintEvent& event, const ui::DBGrid& grid,
                                    const QString& column, const QLocale& locale) {
    // The exact decimal sum the grid shows, so the printed total matches the screen.
    const db::Decimal sum = grid.footerSum(column);
    event.text = report::formatValue(sum, FormatoTotal, locale);
    // Keeps the number alongside the text so an export gets a numeric value.
    event.number = sum;
}

report::Element& TInformeBalance::AgregarPeriodo(const QString& name, const QRectF& rect,
                                                 report::PrintHandler handler) {
    return m_report.band(report::BandKind::PageFooter)
        .addLabel(name, rect, QStringLiteral("PERIODO"))
        .setFont({QStringLiteral("Courier New"), 10})
        .onPrint(std::move(handler));
}

report::Band& TInformeBalance::resumen() {
    return m_report.band(report::BandKind::Summary);
}

report::Element& TInformeBalance::AgregarTotales(const QString& name, const QRectF& rect) {
    report::Band& band = resumen();
    // For a total at a top of 1.5 with a height of 5, the band becomes at least 7.5 high. It never
    // shrinks below what an earlier element needed.
    band.setHeight(std::max(band.height(), rect.bottom() + 1));
    // A horizontal rule 0.5 below the band's top, across the full band width.
    band.addLine({0, 0.5, m_report.pageSetup().bandWidth(), 0});
    return band.addLabel(name, rect, QStringLiteral("TOTALES :"))
        .setFont({QStringLiteral("Courier New"), 10, true});
}

report::Element& TInformeBalance::AgregarTotal(const QString& name, const QRectF& rect,
                                               report::PrintHandler handler,
                                               TImportesInforme::Rango rango) {
    report::Band& band = resumen();
    band.setHeight(std::max(band.height(), rect.bottom() + 1));
    report::Element& total = band.addLabel(name, rect, QString())
                                 .setFont({QStringLiteral("Courier New"), PuntosTotal})
                                 .setAlign(report::Align::Right)
                                 .onPrint(std::move(handler));
    // The range registered here is what the amount rule uses to size this total.
    return m_importes.Agregar(total, PuntosTotal, std::move(rango));
}
