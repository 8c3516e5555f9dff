/*
 * Builds the printed trial balance once, in the constructor, on the owner window's balance
 * dataset. The layout has a heading band between two rules, a group header that restarts on each
 * CAPITULO value, one detail line per row, and the totals and period lines that TInformeBalance
 * adds. Each amount element is registered with Importes along with the detail point size and a
 * source for its range: the row field for a detail cell, the grid's sum for a total. Totals and
 * period print through member handlers that read the owner window at print time, which is why it
 * is kept in m_balance.
 */
#include "InformeBalanceSaldos.h"

#include "BalanceSaldos.h"
#include "InformeBalance.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 8};

// Columns, in millimetres from the left margin: the name holds its 30 characters of 8
// points, the four sums share the rest; a total stands under its column.
struct Columna {
    double x;
    double w;
};
// Worked edges: code runs from 0 to 15 and name from 16 to 67. Each amount is 30.5 wide from 68,
// so debits start at 68, credits at 98.5, debtor at 129 and creditor at 159.5, the last ending at
// 190.
constexpr Columna codigo{0, 15};
constexpr Columna cuenta{16, 51};
constexpr double wImporte = 30.5;
constexpr Columna debitos{cuenta.x + cuenta.w + 1, wImporte};
constexpr Columna creditos{debitos.x + wImporte, wImporte};
constexpr Columna deudor{creditos.x + wImporte, wImporte};
constexpr Columna acreedor{deudor.x + wImporte, wImporte};

} // namespace

TfrmInformeBalanceSaldos::TfrmInformeBalanceSaldos(TfrmBalanceSaldos* owner)
    : TfrmStandardReport(owner)
    , m_balance(owner) {
    setObjectName(QStringLiteral("frmInformeBalanceSaldos"));
    Report.setTitle(QStringLiteral("Balance de Sumas y Saldos"));
    DataSet = owner->dtsBalanceSaldos;
    const double ancho = AnchoImpresion();

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(7);
    columnas.addLine({0, 0.5, ancho, 0}, 0.5);
    // Every heading sits 1.5 to 6 mm down, between the rules at 0.5 and 6.5, over the same x and
    // width as its detail column, so a right-aligned heading ends where its amounts end.
    const auto encabezado = [&](const QString& name, Columna c, const QString& text, Align align) {
        columnas.addLabel(name, {c.x, 1.5, c.w, 4.5}, text).setFont(titulos).setAlign(align);
    };
    encabezado(QStringLiteral("lblCodigo"), codigo, QStringLiteral("CÓDIGO"), Align::Center);
    encabezado(QStringLiteral("lblCuenta"), cuenta, QStringLiteral("CUENTA"), Align::Left);
    encabezado(QStringLiteral("lblDebitos"), debitos, QStringLiteral("DÉBITOS"), Align::Right);
    encabezado(QStringLiteral("lblCreditos"), creditos, QStringLiteral("CRÉDITOS"), Align::Right);
    encabezado(QStringLiteral("lblDeudor"), deudor, QStringLiteral("S. DEUDOR"), Align::Right);
    encabezado(QStringLiteral("lblAcreedor"), acreedor, QStringLiteral("S. ACREEDOR"),
               Align::Right);
    columnas.addLine({0, 6.5, ancho, 0}, 0.5);

    // A new group header prints whenever CAPITULO differs from the previous row, so rows of one
    // chapter must arrive together or its name prints again.
    report::Group& capitulos =
        Report.addGroup(QStringLiteral("grpCapitulos"), QStringLiteral("CAPITULO"));
    capitulos.header.setHeight(7);
    capitulos.header
        .addField(QStringLiteral("txtCapitulo"), {0, 1, ancho, 5}, QStringLiteral("CAPITULO"))
        .setFont({QStringLiteral("Courier New"), 10, true});
    capitulos.header.addLine({0, 6, ancho, 0});

    report::Band& cuentas = Report.band(BandKind::Detail);
    cuentas.setHeight(4);
    const auto campo = [&](const QString& name, Columna c, const QString& field, Align align,
                           const QString& format = {}) -> report::Element& {
        return cuentas.addField(name, {c.x, 0, c.w, 4}, field, format)
            .setFont(detalle)
            .setAlign(align);
    };
    const QString importes = TInformeBalance::FormatoTotal;
    campo(QStringLiteral("txtCodigo"), codigo, QStringLiteral("CODIGO"), Align::Center);
    // Word wrap keeps a name longer than 51 mm inside its column instead of running into the
    // debits.
    campo(QStringLiteral("txtCuenta"), cuenta, QStringLiteral("CUENTA"), Align::Left)
        .setWordWrap(true);
    const auto importe = [&](const QString& name, Columna c, const QString& field) {
        Importes.Agregar(campo(name, c, field, Align::Right, importes), detalle.pointSize,
                         TImportesInforme::DelCampo(*owner->dtsBalanceSaldos, field));
    };
    importe(QStringLiteral("txtDebitos"), debitos, QStringLiteral("DEBITOS"));
    importe(QStringLiteral("txtCreditos"), creditos, QStringLiteral("CREDITOS"));
    importe(QStringLiteral("txtSaldoDeudor"), deudor, QStringLiteral("SALDO_DEUDOR"));
    importe(QStringLiteral("txtSaldoAcreedor"), acreedor, QStringLiteral("SALDO_ACREEDOR"));

    TInformeBalance balance(Report, Importes);
    balance.AgregarTotales(QStringLiteral("lblTotales"), {cuenta.x, 1.5, cuenta.w, 5})
        .setAlign(Align::Right);
    // The inner lambda runs at print time, after the constructor has returned, so it captures this
    // and the member-function pointer by value. A reference to print would dangle. Each total's
    // range is the window grid's sum of the same field.
    const auto total = [&](const QString& name, Columna c,
                           void (TfrmInformeBalanceSaldos::*print)(report::PrintEvent&),
                           const QString& field) {
        balance.AgregarTotal(
            name, {c.x, 2, c.w, 4}, [this, print](report::PrintEvent& e) { (this->*print)(e); },
            TImportesInforme::DeSuma(*owner->grdBalanceSaldos, field));
    };
    total(QStringLiteral("lblTotalDebitos"), debitos,
          &TfrmInformeBalanceSaldos::lblTotalDebitosPrint, QStringLiteral("DEBITOS"));
    total(QStringLiteral("lblTotalCreditos"), creditos,
          &TfrmInformeBalanceSaldos::lblTotalCreditosPrint, QStringLiteral("CREDITOS"));
    total(QStringLiteral("lbltTotalDeudor"), deudor,
          &TfrmInformeBalanceSaldos::lbltTotalDeudorPrint, QStringLiteral("SALDO_DEUDOR"));
    total(QStringLiteral("lblTotalAcreedor"), acreedor,
          &TfrmInformeBalanceSaldos::lblTotalAcreedorPrint, QStringLiteral("SALDO_ACREEDOR"));

    // The period label sits in the page footer at the left margin, 120 mm wide, filled by
    // lblPeriodoPrint.
    balance.AgregarPeriodo(QStringLiteral("lblPeriodo"), {0, 2.5, 120, 5},
                           [this](report::PrintEvent& e) { lblPeriodoPrint(e); });
}

// All four total handlers come here. The grid is read through m_balance when the label prints, not
// when the report is built, and the value is formatted with the report's locale.
void TfrmInformeBalanceSaldos::Total(report::PrintEvent& event, const QString& column) const {
    TInformeBalance::ImprimirTotal(event, *m_balance->grdBalanceSaldos, column, Report.locale());
}

// Each handler passes one grid column name, the same name the constructor gives DeSuma for that
// total's range.
void TfrmInformeBalanceSaldos::lblTotalDebitosPrint(report::PrintEvent& event) {
    Total(event, QStringLiteral("DEBITOS"));
}

void TfrmInformeBalanceSaldos::lblTotalCreditosPrint(report::PrintEvent& event) {
    Total(event, QStringLiteral("CREDITOS"));
}

void TfrmInformeBalanceSaldos::lbltTotalDeudorPrint(report::PrintEvent& event) {
    Total(event, QStringLiteral("SALDO_DEUDOR"));
}

void TfrmInformeBalanceSaldos::lblTotalAcreedorPrint(report::PrintEvent& event) {
    Total(event, QStringLiteral("SALDO_ACREEDOR"));
}

// The text is asked of the owner window at print time, so it reflects the window's current period.
void TfrmInformeBalanceSaldos::lblPeriodoPrint(report::PrintEvent& event) {
    event.text = TInformeBalance::TextoPeriodo(*m_balance, Report.locale());
}
