/*
 * Gives grid columns and printed reports the width of their widest amounts. For grids, MasAncho
 * picks the widest value of an amount kind and Columna stores its formatted text as the column's
 * widest. For reports, TRangoImportes gathers an amount's lowest and highest values.
 * TImportesInforme keeps each registered element with its band size and a Rango callback. Acomodar
 * evaluates every callback, measures the extreme texts and chooses one family and one step count,
 * which Aplicar then gives to every amount. All elements must be added with Agregar before
 * Acomodar runs, and Acomodar runs again before each generation because the ranges are read at
 * that moment.
 */
#include "Importes.h"

#include "platform/db/DataSet.h"
#include "platform/report/Formatting.h"
#include "platform/report/TextMeter.h"
#include "platform/ui/DBGrid.h"

// The bound is negative so that the minus sign counts in the width.
db::Decimal TImportes::MasAncho(TImporte importe) {
    return importe == TImporte::Linea ? db::Decimal::fromUnits(-999999999, 2)
                                      : db::Decimal::fromUnits(-99999999999999, 2);
}

// The format goes through the system's separators, so the text matches what the grid draws.
QString TImportes::TextoGrilla(TImporte importe, const QString& formato) {
    return ui::systemFormat(formato).format(MasAncho(importe));
}

// The column is of the Amount kind, and its widest holds the most negative value of the kind
// written in formato.
ui::GridColumn TImportes::Columna(const QString& caption, const QString& field, int width,
                                  TImporte importe, const QString& formato) {
    ui::GridColumn column{caption, field, width, Qt::AlignRight | Qt::AlignVCenter,
                          ui::GridColumn::Kind::Amount};
    column.displayFormat = formato;
    column.widest = TextoGrilla(importe, formato);
    return column;
}

ui::GridColumn TImportes::ColumnaNumero(const QString& caption, const QString& field, int width,
                                        Qt::Alignment alignment) {
    ui::GridColumn column{caption, field, width, alignment};
    column.widest = NumeroGrilla();
    return column;
}

ui::GridColumn TImportes::ColumnaCodigo(const QString& caption, const QString& field, int width) {
    ui::GridColumn column{caption, field, width, Qt::AlignCenter};
    column.widest = CodigoGrilla();
    return column;
}

// An empty range takes its first value as both bounds, and later values only widen it: Incluir(5)
// and then Incluir(-3) give {-3, 5}.
void TRangoImportes::Incluir(const db::Decimal& importe) {
    if (!menor || importe < *menor)
        menor = importe;
    if (!mayor || importe > *mayor)
        mayor = importe;
}

// Each bound the other range has is included, so an empty range changes nothing.
void TRangoImportes::Incluir(const TRangoImportes& otro) {
    if (otro.menor)
        Incluir(*otro.menor);
    if (otro.mayor)
        Incluir(*otro.mayor);
}

// The sign of cota is ignored: Hasta(-10) and Hasta(10) both give {-10, 10}.
TRangoImportes TRangoImportes::Hasta(const db::Decimal& cota) {
    const db::Decimal positiva = cota < db::Decimal() ? -cota : cota;
    return {-positiva, positiva};
}

TRangoImportes TRangoImportes::DeTipo(TImporte importe) {
    return Hasta(TImportes::MasAncho(importe));
}

const QString TImportesInforme::Familia = QStringLiteral("Courier New");
const QString TImportesInforme::FamiliaEstrecha = QStringLiteral("Arial Narrow");

namespace {

// One step is half a point. A count of pasos lowers every amount by pasos * paso from its own
// band's size.
constexpr double paso = 0.5;

// An element with no display format of its own is measured as ",0.00".
QString formatoDe(const report::Element& elemento) {
    return elemento.displayFormat().isEmpty() ? QStringLiteral(",0.00") : elemento.displayFormat();
}

} // namespace

// Only a pointer to elemento is kept, so the element must outlive this list. Its font starts as
// Courier New at its band's size, with a drop of 0.
report::Element& TImportesInforme::Agregar(report::Element& elemento, double puntos, Rango rango) {
    m_importes.push_back({&elemento, puntos, std::move(rango)});
    return elemento.setFont({Familia, puntos});
}

// The element moves by the change in drop since the last call, not by the whole drop, so repeated
// calls do not add up. For example, a drop of 0.4 moves it 0.4 down; a second call with the same
// drop moves it 0; a call back at Courier with 0 steps moves it 0.4 up.
void TImportesInforme::Aplicar(const QString& familia, double pasos) {
    for (Importe& importe : m_importes) {
        const report::Font antes{Familia, importe.puntos};
        const report::Font fuente{familia, importe.puntos - pasos * paso};
        // The amount stands on the line of the texts beside it, wherever the layout has moved
        // it since.
        const double baja = report::TextMeter::ascent(antes) - report::TextMeter::ascent(fuente);
        importe.elemento->setRect(importe.elemento->rect().translated(0, baja - importe.baja))
            .setFont(fuente);
        importe.baja = baja;
    }
}

void TImportesInforme::Acomodar(const QLocale& locale) {
    // The widest texts each amount prints: those of its smallest and its largest value.
    std::vector<std::pair<const Importe*, QStringList>> textos;
    for (const Importe& importe : m_importes) {
        // A disabled element is not measured, but Aplicar still gives it the chosen font.
        if (!importe.elemento->isEnabled())
            continue;
        // The range is taken at this call, so it reflects the data as it is now.
        const TRangoImportes rango = importe.rango();
        QStringList extremos;
        // An empty bound adds no text, and an amount with an empty range passes every width test.
        for (const auto& valor : {rango.menor, rango.mayor})
            if (valor)
                extremos << report::formatValue(*valor, formatoDe(*importe.elemento), locale);
        textos.emplace_back(&importe, extremos);
    }
    // A trial fits only when every measured amount stays at or above minimos and both of its
    // extreme texts, plus Separacion, fit its element's width. The small tolerances absorb
    // floating-point rounding.
    const auto caben = [&](const QString& familia, double pasos, double minimos) {
        for (const auto& [importe, extremos] : textos) {
            const report::Font fuente{familia, importe->puntos - pasos * paso};
            if (fuente.pointSize < minimos - 1e-9)
                return false;
            for (const QString& texto : extremos)
                if (report::TextMeter::width(texto, fuente) + Separacion >
                    importe->elemento->rect().width() + 1e-6)
                    return false;
        }
        return true;
    };
    // The largest band size limits how many steps can be tried.
    double mayorBanda = 0;
    for (const Importe& importe : m_importes)
        mayorBanda = std::max(mayorBanda, importe.puntos);
    // Courier New is tried from 0 steps upward, and the first fit wins. With a largest band of 8
    // points, the sizes 8, 7.5, 7, 6.5 and 6 are tried.
    for (double pasos = 0; mayorBanda - pasos * paso >= PuntosMinimosCourier - 1e-9; ++pasos)
        if (caben(Familia, pasos, PuntosMinimosCourier))
            return Aplicar(Familia, pasos);
    // Arial Narrow steps on until it fits, or until one more step would put the largest band below
    // PuntosMinimos. If nothing fits, the last step reached is still applied: for 8 points, 6
    // steps, which gives 5.
    double pasos = 0;
    while (!caben(FamiliaEstrecha, pasos, PuntosMinimos) &&
           mayorBanda - (pasos + 1) * paso >= PuntosMinimos - 1e-9)
        ++pasos;
    Aplicar(FamiliaEstrecha, pasos);
}

TImportesInforme::Rango TImportesInforme::DelCampo(const db::DataSet& filas, const QString& campo) {
    // The data set is captured by reference and must outlive the Rango. A closed set gives an
    // empty range, and null values are skipped.
    return [&filas, campo] {
        TRangoImportes rango;
        if (!filas.isOpen())
            return rango;
        const int indice = filas.field(campo).index();
        const int n = filas.recordCount();
        for (int fila = 0; fila < n; ++fila) {
            const db::Value valor = filas.valueAt(fila, indice);
            if (!valor.isNull())
                rango.Incluir(valor.toDecimal());
        }
        return rango;
    };
}

TImportesInforme::Rango TImportesInforme::DeSuma(const ui::DBGrid& grilla, const QString& columna) {
    // The grid is captured by reference, and its footer sum is read at each call.
    return [&grilla, columna] {
        TRangoImportes rango;
        rango.Incluir(grilla.footerSum(columna));
        return rango;
    };
}

// The width is measured in Courier New, the family Agregar starts every amount with.
double TImportesInforme::Ancho(const QString& texto, double puntos) {
    return report::TextMeter::width(texto, {Familia, puntos, false}) + Separacion;
}
