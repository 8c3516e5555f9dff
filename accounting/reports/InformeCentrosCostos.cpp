/*
 * Lays out the landscape cost-centre balance in two steps. The constructor builds every element at
 * the design positions for eight centres. FormCreate, called last, fills the centre captions from
 * the window's centre rows and then moves or disables columns to match the real count. Elements
 * are created under names from numerado and FormCreate finds them again by the same names, so both
 * must agree. Amount cells and totals are registered with Importes, and the totals read the window
 * grid at print time through m_balance.
 */
#include "InformeCentrosCostos.h"

#include "BalanceCentrosCostos.h"
#include "EncabezadoColumnas.h"
#include "InformeBalance.h"

#include "platform/db/DataSet.h"

using report::Align;
using report::BandKind;
using report::px;

namespace {

const report::Font encabezados{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 9};

// Builds an element name from a prefix and a centre index; for example, numerado("txtCC", 3) gives
// "txtCC3".
QString numerado(const char* base, int k) {
    return QLatin1String(base) + QString::number(k);
}

} // namespace

TfrmInformeCentrosCostos::TfrmInformeCentrosCostos(TfrmBalanceCentrosCostos* owner)
    : TfrmStandardReport(owner)
    , m_balance(owner) {
    setObjectName(QStringLiteral("frmInformeCentrosCostos"));
    Report.setTitle(QStringLiteral("Informe Centros de Costos"));
    setOrientacion(report::Orientation::Landscape);
    DataSet = owner->dtsInformeCentrosCostos;
    const double ancho = AnchoImpresion();
    const int centros = TfrmBalanceCentrosCostos::MaximoCentros;
    // The design positions (eight centres); FormCreate lays them out for the year.
    const TDisposicionCentrosCostos diseno{centros};
    // Passing centros as k gives the total column's rectangle, because Izquierda(n) is the place
    // after the last centre.
    const auto columna = [&diseno](int k, double top, double height) {
        return QRectF(px(diseno.Izquierda(k)), top, px(diseno.Ancho()), height);
    };

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(7);
    columnas.addLine({0, 0.5, ancho, 0}, 0.5);
    columnas.addLabel(QStringLiteral("lblCodigo"), {0, 1.5, px(80), 4.5}, QStringLiteral("CÓDIGO"))
        .setFont(encabezados)
        .setAlign(Align::Center);
    columnas
        .addLabel(QStringLiteral("lblCuenta"), {px(80), 1.5, px(245), 4.5},
                  QStringLiteral("CUENTA"))
        .setFont(encabezados);
    // The centres' names wrap within their columns.
    for (int k = 0; k < centros; ++k)
        columnas.addLabel(numerado("lblCentroCostos", k), columna(k, 1.5, 4.5), QString())
            .setFont(encabezados)
            .setAlign(Align::Right)
            .setWordWrap(true);
    columnas
        .addLabel(QStringLiteral("lblTotal"), columna(centros, 1.5, 4.5), QStringLiteral("TOTAL"))
        .setFont(encabezados)
        .setAlign(Align::Right);
    // Kept so FormCreate can hand this rule to AcomodarEncabezadoColumnas once the captions have
    // their final text and widths.
    m_reglaEncabezado = &columnas.addLine({0, 6.5, ancho, 0}, 0.5);

    report::Band& fila = Report.band(BandKind::Detail);
    fila.setHeight(4.5);
    const QString importes = QStringLiteral(",0.00;-,0.00");
    fila.addField(QStringLiteral("txtCodigo"), {0, 0, px(80), 4.5}, QStringLiteral("CODIGO"))
        .setFont(detalle)
        .setAlign(Align::Center);
    fila.addField(QStringLiteral("txtCuenta"), {px(80), 0, px(245), 4.5}, QStringLiteral("CUENTA"))
        .setFont(detalle);
    const auto importe = [&](const QString& name, int k, const QString& field) {
        Importes.Agregar(
            fila.addField(name, columna(k, 0, 4.5), field, importes).setAlign(Align::Right),
            detalle.pointSize, TImportesInforme::DelCampo(*owner->dtsInformeCentrosCostos, field));
    };
    // Each centre cell reads the dataset field that Centro(k) names, the same name the totals use
    // for their grid sum, so a column's cells and total come from one field.
    for (int k = 0; k < centros; ++k)
        importe(numerado("txtCC", k), k, TfrmBalanceCentrosCostos::Centro(k));
    importe(QStringLiteral("txtTotal"), centros, QStringLiteral("TOTAL"));

    TInformeBalance balance(Report, Importes);
    balance.AgregarTotales(QStringLiteral("lblEtiqueteTotales"), {px(80), 1.5, px(245), 4.5});
    const auto suma = [owner](const QString& field) {
        return TImportesInforme::DeSuma(*owner->grdCentrosCostos, field);
    };
    // k is captured by value, so each handler keeps its own centre index after the loop ends.
    for (int k = 0; k < centros; ++k)
        balance.AgregarTotal(
            numerado("lblTotalCC", k), columna(k, 1.5, 4.5),
            [this, k](report::PrintEvent& event) { lblTotalCCPrint(k, event); },
            suma(TfrmBalanceCentrosCostos::Centro(k)));
    balance.AgregarTotal(
        QStringLiteral("lblTotalTotales"), columna(centros, 1.5, 4.5),
        [this](report::PrintEvent& event) { lblTotalTotalesPrint(event); },
        suma(QStringLiteral("TOTAL")));

    // The shared footer's rule is thin; this layout's is thick, with the period on the left.
    Report.band(BandKind::PageFooter).addLine({0, 1, ancho, 0}, 0.5);
    balance.AgregarPeriodo(QStringLiteral("lblPeriodo"), {0, 2.5, 120, 5},
                           [this](report::PrintEvent& event) { lblPeriodoPrint(event); });

    // FormCreate must run after every element exists, because it looks each one up by name and
    // dereferences the result without a check.
    FormCreate();
}

void TfrmInformeCentrosCostos::FormCreate() {
    db::DataSet& centros = *m_balance->dtsCentrosCostos;
    int n = 0;
    // If the centres dataset is closed, n stays 0: every centre column is disabled and the total
    // gets the whole 722. The loop stops after MaximoCentros rows even if more exist, since only
    // that many columns were built, and n ends as the number of captions set.
    if (centros.isOpen())
        for (centros.first(); !centros.eof() && n < TfrmBalanceCentrosCostos::MaximoCentros;
             centros.next(), ++n)
            Report.element(numerado("lblCentroCostos", n))
                ->setText(centros.value(QStringLiteral("DESCRIPCION")).toString());
    m_centros = n;

    // A column's amounts take its whole width (the amount rule keeps room before them).
    const TDisposicionCentrosCostos disposicion{n};
    const auto colocar = [&](int k, const QString& caption, const QString& amount,
                             const QString& total) {
        const double left = px(disposicion.Izquierda(k)), width = px(disposicion.Ancho());
        for (const QString& name : {caption, amount, total})
            Report.element(name)->setLeft(left).setWidth(width);
    };
    // A centre's caption, cell and total are moved or disabled together, so the three always share
    // one left and width.
    for (int k = 0; k < TfrmBalanceCentrosCostos::MaximoCentros; ++k) {
        const QStringList names{numerado("lblCentroCostos", k), numerado("txtCC", k),
                                numerado("lblTotalCC", k)};
        if (k < n)
            colocar(k, names[0], names[1], names[2]);
        else
            for (const QString& name : names)
                Report.element(name)->setEnabled(false);
    }
    // The total column goes at Izquierda(n), right after the last centre in use.
    colocar(n, QStringLiteral("lblTotal"), QStringLiteral("txtTotal"),
            QStringLiteral("lblTotalTotales"));
    // This runs after captions and widths are final, since those decide how many lines a wrapped
    // caption takes.
    AcomodarEncabezadoColumnas(Report, *m_reglaEncabezado);
}

// k is the same index the cell used, so the total reads the grid column of that centre's field.
void TfrmInformeCentrosCostos::lblTotalCCPrint(int k, report::PrintEvent& event) {
    TInformeBalance::ImprimirTotal(event, *m_balance->grdCentrosCostos,
                                   TfrmBalanceCentrosCostos::Centro(k), Report.locale());
}

void TfrmInformeCentrosCostos::lblTotalTotalesPrint(report::PrintEvent& event) {
    TInformeBalance::ImprimirTotal(event, *m_balance->grdCentrosCostos, QStringLiteral("TOTAL"),
                                   Report.locale());
}

void TfrmInformeCentrosCostos::lblPeriodoPrint(report::PrintEvent& event) {
    event.text = TInformeBalance::TextoPeriodo(*m_balance, Report.locale());
}
