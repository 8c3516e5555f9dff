#pragma once

#include "accounting/framework/FiltrosInforme.h"
#include "accounting/framework/Importes.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QLocale>
#include <QRectF>
#include <QString>

namespace ui {
class DBGrid;
}

// What the printed balances share: the period line of the page footer and the line of
// totals at the end, whose amounts are the window grid's footer sums (the same exact
// decimals the user sees under the grid). A balance report lays them out on its own Report
// and binds its own print handlers to them:
//
//     TInformeBalance balance(Report, Importes);
//     balance.AgregarPeriodo(QStringLiteral("lblPeriodo"), {0, 2.5, 120, 5},
//                            [this](report::PrintEvent& e) { lblPeriodoPrint(e); });
//     balance.AgregarTotales(QStringLiteral("lblTotales"), {60, 1.5, 40, 5});
//     balance.AgregarTotal(QStringLiteral("lblTotalDebitos"), {100, 1.5, 22, 5},
//                          [this](report::PrintEvent& e) { lblTotalDebitosPrint(e); },
//                          TImportesInforme::DeSuma(*grdBalanceSaldos, "DEBITOS"));
//     ...
//     void lblPeriodoPrint(report::PrintEvent& e) {
//         e.text = TInformeBalance::TextoPeriodo(*m_ventana, Report.locale()); }
//     void lblTotalDebitosPrint(report::PrintEvent& e) {
//         TInformeBalance::ImprimirTotal(e, *m_ventana->grdBalanceSaldos,
//                                        QStringLiteral("DEBITOS"), Report.locale()); }
class TInformeBalance {
public:
    TInformeBalance(report::Report& report, TImportesInforme& importes);

    // "PERIODO " + first day + " - " + last day, "dd/mm/yyyy" with the locale's date
    // separator: the filter's dates when it filters by date, else the fiscal year's.
    static QString TextoPeriodo(const TFiltrosAsiento& filtros, const QDate& inicioEjercicio,
                                const QDate& finEjercicio, const QLocale& locale);
    // The same over the current fiscal year (FECHA_INICIO, FECHA_FIN of dtaSource).
    static QString TextoPeriodo(const TFiltrosAsiento& filtros, const QLocale& locale);
    // A grid's footer sum as the printed total: the text ",0.00", exact ("0,00" when there
    // are no rows), and the sum itself, so that an export writes a number.
    static void ImprimirTotal(report::PrintEvent& event, const ui::DBGrid& grid,
                              const QString& column, const QLocale& locale);

    // The period label on the page footer (left-aligned, 10 pt).
    report::Element& AgregarPeriodo(const QString& name, const QRectF& rect,
                                    report::PrintHandler handler);
    // The summary band's rule across the page at its top and its "TOTALES :" label; the
    // band is made high enough for the line of totals.
    report::Element& AgregarTotales(const QString& name, const QRectF& rect);
    // One total of the summary, right-aligned, to stand under its column: a sum in 8 points
    // or the smaller size the amount rule gives the document; rango is where it lies.
    report::Element& AgregarTotal(const QString& name, const QRectF& rect,
                                  report::PrintHandler handler, TImportesInforme::Rango rango);

    static const QString FormatoTotal; // ",0.00"
    static constexpr double PuntosTotal = 8;

private:
    report::Band& resumen();

    report::Report& m_report;
    TImportesInforme& m_importes;
};
