#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class DataSet;
}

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

// The smallest and the largest amount a column of a printed report holds, or bounds of them;
// the widest text it prints is one of the two.
struct TRangoImportes {
    std::optional<db::Decimal> menor;
    std::optional<db::Decimal> mayor;

    void Incluir(const db::Decimal& importe);
    void Incluir(const TRangoImportes& otro);
    // From -cota to cota.
    static TRangoImportes Hasta(const db::Decimal& cota);
    // Every amount of the kind (a line's NUMERIC(9,2), a sum's NUMERIC(18,2)).
    static TRangoImportes DeTipo(TImporte importe);
};

// The one rule by which a printed report gives its amounts their font. An ordinary book
// prints them in the layouts' Courier New at the size of their band. A document whose widest
// amounts do not fit their columns (with the separation before them) prints every amount a
// step smaller, in half points, all alike, down to PuntosMinimosCourier; one that does not
// fit even then prints them all in Arial Narrow (its metric stand-in) at the largest size,
// stepped alike from the bands' sizes, where they fit. The widest amounts are what the
// document holds as it is printed (its rows, or bounds known before its first page where
// its rows are still being read), so the decision is made anew before each generation;
// measured with the report engine's own metrics, so the page list, the painter and the
// exports agree.
//
//     Importes.Agregar(detalle.addField("txtSaldo", {x, 0, w, 4}, "SALDO", ",0.00"), 8,
//                      TImportesInforme::DelCampo(*dtsBalance, "SALDO"));
//     ...
//     Importes.Acomodar(Report.locale());   // TfrmStandardReport does it before each run
class TImportesInforme {
public:
    using Rango = std::function<TRangoImportes()>;

    static const QString Familia;
    static const QString FamiliaEstrecha;
    // Free room kept before the widest value, so that it reads apart from its neighbour.
    static constexpr double Separacion = 1.5;
    static constexpr double PuntosMinimosCourier = 6;
    static constexpr double PuntosMinimos = 5;

    // An element of an amount column printed at puntos (its band's size) in an ordinary book,
    // whose values lie in rango() when the report is generated. The element keeps its place:
    // a smaller font moves it down so that its baseline stays on the line of the texts
    // beside it.
    report::Element& Agregar(report::Element& elemento, double puntos, Rango rango);
    // Gives every amount its font for the document as it is now.
    void Acomodar(const QLocale& locale);

    // The values of a field over every row of a data set.
    static Rango DelCampo(const db::DataSet& filas, const QString& campo);
    // A grid's footer sum.
    static Rango DeSuma(const ui::DBGrid& grilla, const QString& columna);
    // The width of text in the layouts' font at puntos, separation included.
    static double Ancho(const QString& texto, double puntos);

private:
    struct Importe {
        report::Element* elemento;
        double puntos;
        Rango rango;
        double baja = 0; // below where it stands in Courier New at its band's size
    };
    void Aplicar(const QString& familia, double paso);

    std::vector<Importe> m_importes;
};
