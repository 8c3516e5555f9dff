#include "Importes.h"

#include "platform/report/Formatting.h"
#include "platform/report/TextMeter.h"
#include "platform/ui/DBGrid.h"

db::Decimal TImportes::MasAncho(TImporte importe) {
    return importe == TImporte::Linea ? db::Decimal::fromUnits(-999999999, 2)
                                      : db::Decimal::fromUnits(-99999999999999, 2);
}

QString TImportes::TextoGrilla(TImporte importe, const QString& formato) {
    return ui::systemFormat(formato).format(MasAncho(importe));
}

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

const QString TImportesInforme::Familia = QStringLiteral("Arial Narrow");

QString TImportesInforme::TextoMasAncho(TImporte importe, const QLocale& locale) {
    return report::formatValue(TImportes::MasAncho(importe), QStringLiteral(",0.00"), locale);
}

report::Font TImportesInforme::Fuente(TImporte importe, double puntos, double ancho,
                                      const QLocale& locale) {
    return report::TextMeter::fit(TextoMasAncho(importe, locale), {Familia, puntos, false},
                                  ancho - Separacion, PuntosMinimos);
}

double TImportesInforme::Ancho(TImporte importe, double puntos, const QLocale& locale) {
    return report::TextMeter::width(TextoMasAncho(importe, locale), {Familia, puntos, false}) +
           Separacion;
}

report::Element& TImportesInforme::Ajustar(report::Element& elemento, TImporte importe,
                                           double puntos, const QLocale& locale) {
    const report::Font antes =
        elemento.font().value_or(report::Font{QStringLiteral("Courier New"), puntos});
    const report::Font fuente = Fuente(importe, puntos, elemento.rect().width(), locale);
    // The amount stands on the line of the texts beside it.
    const double baja = report::TextMeter::ascent(antes) - report::TextMeter::ascent(fuente);
    return elemento.setRect(elemento.rect().translated(0, baja)).setFont(fuente);
}
