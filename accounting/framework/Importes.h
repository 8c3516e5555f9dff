#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"

#include <QLocale>
#include <QString>

// What an amount column of the books and balances carries, and so the widest value it must
// show whole: a line's amount (NUMERIC(9,2), down to -9.999.999,99) or a sum, balance or
// total over many lines (NUMERIC(18,2); a year of a busy book reaches billions, and a column
// holds at least -999.999.999.999,99).
enum class TImporte { Linea, Suma };

struct TImportes {
    static db::Decimal MasAncho(TImporte importe);
    // The widest amount in a grid's display format, with the system's separators.
    static QString TextoGrilla(TImporte importe, const QString& formato);
    // Entry numbers are shown to six digits, account codes to their eight characters.
    static QString NumeroGrilla() { return QStringLiteral("999999"); }
    static QString CodigoGrilla() { return QStringLiteral("99999999"); }

    // A grid column of amounts of that kind, right-aligned, never narrower than its widest
    // value (and footer sum) needs in the grid's font.
    static ui::GridColumn Columna(const QString& caption, const QString& field, int width,
                                  TImporte importe,
                                  const QString& formato = QStringLiteral(",0.00;-,0.00"));
    // A column of entry numbers or of account codes, as wide as their widest needs.
    static ui::GridColumn ColumnaNumero(const QString& caption, const QString& field, int width,
                                        Qt::Alignment alignment);
    static ui::GridColumn ColumnaCodigo(const QString& caption, const QString& field, int width);
};

// The one rule by which every printed report gives an amount column its room. Amounts
// print in Arial Narrow (its metric stand-in), which holds a year's sums where the report's
// Courier New would not; at the size the layout gives the band, or, where the widest value
// the column carries does not fit the column's width with the separation before it, at the
// largest smaller size (half-point steps) where it does. Measured with the report engine's
// own metrics, so the page list, the painter and the exports agree.
//
//     detalle.addField("txtSaldo", {xSaldo, 0, wSaldo, 4}, "SALDO", ",0.00;-,0.00");
//     TImportesInforme::Ajustar(*Report.element("txtSaldo"), TImporte::Suma, 8,
//                               Report.locale());
//     const double wHaber = TImportesInforme::Ancho(TImporte::Suma, 7, Report.locale());
class TImportesInforme {
public:
    static const QString Familia;
    // Free room kept before the widest value, so that it reads apart from its neighbour.
    static constexpr double Separacion = 1.5;
    static constexpr double PuntosMinimos = 5;

    // The widest value of the kind as the report prints it (",0.00", the report's locale).
    static QString TextoMasAncho(TImporte importe, const QLocale& locale);
    // The amount font of a column of that width: puntos or smaller.
    static report::Font Fuente(TImporte importe, double puntos, double ancho,
                               const QLocale& locale);
    // The width a column needs to hold the widest value at that size, separation included.
    static double Ancho(TImporte importe, double puntos, const QLocale& locale);
    // Gives an element of an amount column the font for its width, keeping its baseline
    // where the font it had put it (the Courier New of its band, when it had none).
    static report::Element& Ajustar(report::Element& elemento, TImporte importe, double puntos,
                                    const QLocale& locale);
};
