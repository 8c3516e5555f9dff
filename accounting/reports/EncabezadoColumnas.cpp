/*
 * Builds and resizes the column-header band shared by the journal and ledger reports.
 * AgregarEncabezadoColumnas gives the band a height of 7, rules at 0.5 and 6.5, and one 10-point
 * label per column. AcomodarEncabezadoColumnas, once the captions are set, measures every enabled
 * label and moves the given lower rule and the band's bottom below the tallest one.
 */
#include "EncabezadoColumnas.h"

#include "platform/report/TextMeter.h"

void AgregarEncabezadoColumnas(report::Report& report, double ancho,
                               std::initializer_list<TEncabezadoColumna> columnas) {
    static const report::Font titulos{QStringLiteral("Courier New"), 10};
    report::Band& band = report.band(report::BandKind::ColumnHeader);
    band.setHeight(7);
    band.addLine({0, 0.5, ancho, 0}, 0.5);
    for (const TEncabezadoColumna& columna : columnas)
        band.addLabel(columna.name, {columna.x, 1.5, columna.width, 4.5}, columna.text)
            .setFont(titulos)
            .setAlign(columna.align);
    band.addLine({0, 6.5, ancho, 0}, 0.5);
}

void AcomodarEncabezadoColumnas(report::Report& report, report::Element& reglaInferior) {
    report::Band& band = report.band(report::BandKind::ColumnHeader);
    double fondo = 0;
    for (const report::Element& e : band.elements()) {
        if (e.kind() != report::Element::Kind::Label || !e.isEnabled())
            continue;
        const report::Font font = e.font().value_or(report.font());
        // A wrapping label counts as many lines as TextMeter breaks its text into at its width;
        // any other label counts one line. Each label uses its own font if it has one, otherwise
        // the report's font.
        const qsizetype lineas =
            e.wordWrap() ? report::TextMeter::wrap(e.text(), font, e.rect().width()).size() : 1;
        fondo = std::max({fondo, e.rect().bottom(),
                          e.rect().top() + lineas * report::TextMeter::lineHeight(font)});
    }
    // The rule goes 0.5 below the tallest caption and the band ends 1 below it. A caption bottom
    // of 6 gives the rule at 6.5 and a height of 7, the same as AgregarEncabezadoColumnas.
    reglaInferior.setRect(
        {reglaInferior.rect().left(), fondo + 0.5, reglaInferior.rect().width(), 0});
    band.setHeight(fondo + 1);
}
