#include "InformeBalancePresentacion.h"

#include "BalancePresentacion.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 6};

// Millimetres from the left margin: code, name (its 30 characters of 6 points after the two
// spaces per level of an account of level 7), then the eight level columns to the right
// margin.
constexpr double xCodigo = 0, wCodigo = 10.5;
constexpr double xCuenta = 11.5, wCuenta = 56;
constexpr double xColumnas = xCuenta + wCuenta;

} // namespace

TfrmInformeBalancePresentacion::TfrmInformeBalancePresentacion(TfrmBalancePresentacion* owner)
    : TfrmStandardReport(owner) {
    setObjectName(QStringLiteral("frmInformeBalancePresentacion"));
    Report.setTitle(QStringLiteral("Balance de Presentación"));
    DataSet = owner->dtsBalancePresentacion;
    const double ancho = AnchoImpresion();
    // A row has its amount in its level's column only (BALANCE_PRESENTACION leaves the other
    // seven empty), so a column may reach into its left neighbour's place: each is as wide
    // as a sum of a thousand million needs in the detail's size, and their right edges are
    // evenly spaced from the end of the name to the margin.
    const double wColumna =
        TImportesInforme::Ancho(QStringLiteral("-999.999.999,99"), detalle.pointSize);
    const double paso =
        (ancho - xColumnas - wColumna) / double(TColumnasNivel::Columnas.size() - 1);

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(7);
    columnas.addLine({0, 0.5, ancho, 0}, 0.5);
    columnas
        .addLabel(QStringLiteral("lblCodigo"), {xCodigo, 1.5, wCodigo + 4, 4.5},
                  QStringLiteral("CODIGO"))
        .setFont(titulos);
    columnas
        .addLabel(QStringLiteral("lblCuenta"), {xCuenta + 4, 1.5, wCuenta, 4.5},
                  QStringLiteral("CUENTA"))
        .setFont(titulos);
    columnas.addLine({0, 6.5, ancho, 0}, 0.5);

    report::Band& cuentas = Report.band(BandKind::Detail);
    cuentas.setHeight(3.5);
    cuentas
        .addField(QStringLiteral("txtCodigo"), {xCodigo, 0, wCodigo, 3.5}, QStringLiteral("CODIGO"))
        .setFont(detalle)
        .setAlign(Align::Center);
    cuentas
        .addField(QStringLiteral("txtCuenta"), {xCuenta, 0, wCuenta, 3.5}, QStringLiteral("CUENTA"))
        .setFont(detalle)
        .onPrint([this](report::PrintEvent& e) { txtCuentaPrint(e); });
    for (qsizetype i = 0; i < TColumnasNivel::Columnas.size(); ++i) {
        const QString& nivel = TColumnasNivel::Columnas.at(i);
        Importes.Agregar(
            cuentas
                .addField(QStringLiteral("txt") + nivel, {xColumnas + i * paso, 0, wColumna, 3.5},
                          nivel, QStringLiteral(",0.00;-,0.00"))
                .setAlign(Align::Right),
            detalle.pointSize, TImportesInforme::DelCampo(*owner->dtsBalancePresentacion, nivel));
    }
}

void TfrmInformeBalancePresentacion::txtCuentaPrint(report::PrintEvent& event) {
    const report::Value nivel = event.rows.value(QStringLiteral("NIVEL"));
    const auto* valor = std::get_if<std::int64_t>(&nivel);
    const int sangria = valor ? int(std::max<std::int64_t>(*valor, 0)) : 0;
    event.text = QString(2 * sangria, u' ') + event.text;
}
