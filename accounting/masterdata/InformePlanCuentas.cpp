/*
 * Builds the printed chart of accounts over the chart window's own data set. The constructor lays
 * out a column header band, with two rules around the CÓDIGO and CUENTA titles, and a detail band
 * with the code and the name. The name field's print hook indents each name by the account's
 * level.
 */
#include "InformePlanCuentas.h"

#include "Cuentas.h"

using report::Align;
using report::BandKind;

QPointer<TfrmInformePlanCuentas> frmInformePlanCuentas;

namespace {
const report::Font texto{QStringLiteral("Courier New"), 10};
constexpr double anchoCodigo = 30;
constexpr double inicioCuenta = 35;
} // namespace

TfrmInformePlanCuentas::TfrmInformePlanCuentas(TfrmCuentas* owner)
    : TfrmStandardReport(owner) {
    setObjectName(QStringLiteral("frmInformePlanCuentas"));
    Report.setTitle(QStringLiteral("Plan de Cuentas"));
    DataSet = owner->dtsCuentas;
    // Accounts added or changed in the window stand in its rows where they were entered;
    // printing by code leaves the tree where the user is.
    CampoOrden = QStringLiteral("CODIGO");
    // This is the printable width. The name column spans from inicioCuenta to it, leaving a 5-unit
    // gap after the 30-wide code column.
    const double ancho = AnchoImpresion();

    // This layout's footer is the rule alone.
    Report.element(QStringLiteral("lblFechaInforme"))->setEnabled(false);

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(7);
    columnas.addLine({0, 0.5, ancho, 0});
    columnas
        .addLabel(QStringLiteral("lblCodigo"), {0, 1.5, anchoCodigo, 4.5}, QStringLiteral("CÓDIGO"))
        .setFont(texto)
        .setAlign(Align::Center);
    columnas
        .addLabel(QStringLiteral("lblCuenta"), {inicioCuenta, 1.5, ancho - inicioCuenta, 4.5},
                  QStringLiteral("CUENTA"))
        .setFont(texto);
    columnas.addLine({0, 6.5, ancho, 0});

    report::Band& detalle = Report.band(BandKind::Detail);
    detalle.setHeight(4.5);
    detalle
        .addField(QStringLiteral("txtCodigo"), {0, 0, anchoCodigo, 4.5}, QStringLiteral("CODIGO"))
        .setFont(texto)
        .setAlign(Align::Center);
    detalle
        .addField(QStringLiteral("txtDescripcion"), {inicioCuenta, 0, ancho - inicioCuenta, 4.5},
                  QStringLiteral("DESCRIPCION"))
        .setFont(texto)
        .onPrint([this](report::PrintEvent& event) { txtDescripcionPrint(event); });
}

// Runs as each name prints. When the row's NIVEL_AUTO holds a 64-bit integer above zero, that many
// times BlancosPorNivel blanks go before the text, so level 2 gives 8 blanks. A null, zero or
// non-integer level leaves the name as it is.
void TfrmInformePlanCuentas::txtDescripcionPrint(report::PrintEvent& event) {
    const report::Value nivel = event.rows.value(QStringLiteral("NIVEL_AUTO"));
    const auto* niveles = std::get_if<std::int64_t>(&nivel);
    if (niveles && *niveles > 0)
        event.text = QString(int(*niveles) * BlancosPorNivel, u' ') + event.text;
}
