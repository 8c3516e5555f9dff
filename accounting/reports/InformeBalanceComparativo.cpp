/*
 * Lays out the printed comparative balance over the owner's query. The column header holds code,
 * account and three user-titled amount columns, the detail band holds one field per column, and
 * the summary holds one total per amount column. The three amount columns share equally the width
 * left after the account name. Each total's print handler reads the owner's grid footer sum at
 * print time. FormCreate runs last, because it looks up the title labels by name, sets the user's
 * titles and then repositions the header rule under them.
 */
#include "InformeBalanceComparativo.h"

#include "BalanceComparativo.h"
#include "EncabezadoColumnas.h"
#include "InformeBalance.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font encabezados{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 9};

// Columns, in millimetres from the left margin: the name holds its 30 characters of 9
// points, the three balances share the rest.
constexpr double xCodigo = 0, wCodigo = 20;
constexpr double xCuenta = 22, wCuenta = 58;
// The amounts start 80 mm from the left margin, right after the 58 mm account name.
constexpr double xColumna1 = xCuenta + wCuenta;

} // namespace

TfrmInformeBalanceComparativo::TfrmInformeBalanceComparativo(TfrmBalanceComparativo* owner)
    : TfrmStandardReport(owner)
    , m_balance(owner) {
    setObjectName(QStringLiteral("frmInformeBalanceComparativo"));
    Report.setTitle(QStringLiteral("Balance Comparativo"));
    DataSet = owner->qryBalanceComparativo;
    const double ancho = AnchoImpresion();
    // For example, a print width of 190 mm leaves 110 mm, so each amount column is about 36.67 mm
    // wide.
    const double wImporte = (ancho - xColumna1) / 3;
    const double xColumna2 = xColumna1 + wImporte, xDiferencia = xColumna2 + wImporte;

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(7);
    columnas.addLine({0, 0.5, ancho, 0});
    const auto encabezado = [&](const QString& name, double x, double w, const QString& text,
                                Align align) -> report::Element& {
        // Every header label sits 1.5 mm down, between the top rule and the rule at 6.5.
        return columnas.addLabel(name, {x, 1.5, w, 4.5}, text).setFont(encabezados).setAlign(align);
    };
    encabezado(QStringLiteral("lblCodigo"), xCodigo, wCodigo, QStringLiteral("CÓDIGO"),
               Align::Center);
    encabezado(QStringLiteral("lblCuenta"), xCuenta, wCuenta, QStringLiteral("CUENTA"),
               Align::Left);
    // The titles are typed by the user: they wrap within their columns.
    const double separacion = TImportesInforme::Separacion;
    encabezado(QStringLiteral("lblColumna1"), xColumna1 + separacion, wImporte - separacion,
               QStringLiteral("COLUMNA1"), Align::Right)
        .setWordWrap(true);
    encabezado(QStringLiteral("lblColumna2"), xColumna2 + separacion, wImporte - separacion,
               QStringLiteral("COLUMNA2"), Align::Right)
        .setWordWrap(true);
    encabezado(QStringLiteral("lblDiferencia"), xDiferencia + separacion, wImporte - separacion,
               QStringLiteral("DIFERENCIA"), Align::Right)
        .setWordWrap(true);
    // Kept so FormCreate can move the rule once the wrapped titles' height is known.
    m_reglaEncabezado = &columnas.addLine({0, 6.5, ancho, 0});

    report::Band& fila = Report.band(BandKind::Detail);
    fila.setHeight(4.5);
    const auto campo = [&](const QString& name, double x, double w, const QString& field,
                           Align align, const QString& format = {}) -> report::Element& {
        return fila.addField(name, {x, 0, w, 4.5}, field, format).setFont(detalle).setAlign(align);
    };
    const QString importes = QStringLiteral(",0.00");
    campo(QStringLiteral("txtCodigo"), xCodigo, wCodigo, QStringLiteral("CODIGO"), Align::Center);
    campo(QStringLiteral("txtDescripcion"), xCuenta, wCuenta, QStringLiteral("DESCRIPCION"),
          Align::Left);
    const auto importe = [&](const QString& name, double x, const QString& field) {
        // Each amount is registered with its query field, so the amount rule can pick its size
        // from the values it will print.
        Importes.Agregar(campo(name, x, wImporte, field, Align::Right, importes), detalle.pointSize,
                         TImportesInforme::DelCampo(*owner->qryBalanceComparativo, field));
    };
    importe(QStringLiteral("txtSaldoColumna1"), xColumna1, QStringLiteral("SALDO_COLUMNA1"));
    importe(QStringLiteral("txtSaldoColumna2"), xColumna2, QStringLiteral("SALDO_COLUMNA2"));
    importe(QStringLiteral("txtDiferencia"), xDiferencia, QStringLiteral("DIFERENCIA"));

    TInformeBalance balance(Report, Importes);
    balance.AgregarTotales(QStringLiteral("lblTotales"), {xCuenta, 1.5, wCuenta, 4.5});
    // Totals come from the grid's footer sums, not from the query, to match what the window shows.
    const auto suma = [owner](const QString& field) {
        return TImportesInforme::DeSuma(*owner->grdBalanceComparativo, field);
    };
    balance.AgregarTotal(
        QStringLiteral("lblTotalColumna1"), {xColumna1, 1.5, wImporte, 4.5},
        [this](report::PrintEvent& event) { lblTotalColumna1Print(event); },
        suma(QStringLiteral("SALDO_COLUMNA1")));
    balance.AgregarTotal(
        QStringLiteral("lblTotalColumna2"), {xColumna2, 1.5, wImporte, 4.5},
        [this](report::PrintEvent& event) { lblTotalColumna2Print(event); },
        suma(QStringLiteral("SALDO_COLUMNA2")));
    balance.AgregarTotal(
        QStringLiteral("lbltTotalDiferencia"), {xDiferencia, 1.5, wImporte, 4.5},
        [this](report::PrintEvent& event) { lbltTotalDiferenciaPrint(event); },
        suma(QStringLiteral("DIFERENCIA")));

    // Must follow the layout above: FormCreate looks up elements that only exist once they have
    // been added.
    FormCreate();
}

void TfrmInformeBalanceComparativo::FormCreate() {
    // These names must match the labels added in the constructor, since element() is dereferenced
    // without a check.
    Report.element(QStringLiteral("lblColumna1"))->setText(m_balance->Titulo1);
    Report.element(QStringLiteral("lblColumna2"))->setText(m_balance->Titulo2);
    Report.element(QStringLiteral("lblDiferencia"))->setText(m_balance->TituloDiferencia);
    // Runs after the titles are set, so the header layout reflects their real wrapped height.
    AcomodarEncabezadoColumnas(Report, *m_reglaEncabezado);
}

void TfrmInformeBalanceComparativo::lblTotalColumna1Print(report::PrintEvent& event) {
    // Reads the window's grid when the label prints, so the total reflects the rows shown at that
    // moment.
    TInformeBalance::ImprimirTotal(event, *m_balance->grdBalanceComparativo,
                                   QStringLiteral("SALDO_COLUMNA1"), Report.locale());
}

void TfrmInformeBalanceComparativo::lblTotalColumna2Print(report::PrintEvent& event) {
    TInformeBalance::ImprimirTotal(event, *m_balance->grdBalanceComparativo,
                                   QStringLiteral("SALDO_COLUMNA2"), Report.locale());
}

void TfrmInformeBalanceComparativo::lbltTotalDiferenciaPrint(report::PrintEvent& event) {
    TInformeBalance::ImprimirTotal(event, *m_balance->grdBalanceComparativo,
                                   QStringLiteral("DIFERENCIA"), Report.locale());
}
