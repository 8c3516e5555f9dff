#include "EncabezadoColumnas.h"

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
