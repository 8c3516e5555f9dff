#include "InformeBalancePresentacion.h"

#include "BalancePresentacion.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 6};

// Millimetres from the left margin: code, name, then eight level columns of equal width.
constexpr double xCodigo = 0, wCodigo = 12;
constexpr double xCuenta = 13, wCuenta = 49;
constexpr double xColumnas = 62, wColumna = 16;

} // namespace

TfrmInformeBalancePresentacion::TfrmInformeBalancePresentacion(TfrmBalancePresentacion* owner)
    : TfrmStandardReport(owner) {
    setObjectName(QStringLiteral("frmInformeBalancePresentacion"));
    Report.setTitle(QStringLiteral("Balance de Presentación"));
    DataSet = owner->dtsBalancePresentacion;
    const double ancho = AnchoImpresion();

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
        cuentas
            .addField(QStringLiteral("txt") + nivel, {xColumnas + i * wColumna, 0, wColumna, 3.5},
                      nivel, QStringLiteral(",0.00;-,0.00"))
            .setFont(detalle)
            .setAlign(Align::Right);
    }
}

void TfrmInformeBalancePresentacion::txtCuentaPrint(report::PrintEvent& event) {
    const report::Value nivel = event.rows.value(QStringLiteral("NIVEL"));
    const auto* valor = std::get_if<std::int64_t>(&nivel);
    const int sangria = valor ? int(std::max<std::int64_t>(*valor, 0)) : 0;
    event.text = QString(2 * sangria, u' ') + event.text;
}
