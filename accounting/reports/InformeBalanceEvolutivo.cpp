#include "InformeBalanceEvolutivo.h"

#include "BalanceEvolutivo.h"
#include "InformeBalance.h"

#include "platform/ui/DBGrid.h"

using report::Align;
using report::BandKind;
using report::px;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 8};
const report::Font detalle{QStringLiteral("Courier New"), 8};
const report::Font importes{QStringLiteral("Courier New"), 7};

QString nombreSaldo(int k) {
    // The ninth slot's field carries its layout name.
    return k == 9 ? QStringLiteral("estSaldo9") : QStringLiteral("edtSaldo") + QString::number(k);
}

} // namespace

TfrmInformeBalanceEvolutivo::TfrmInformeBalanceEvolutivo(TfrmBalanceEvolutivo* owner)
    : TfrmStandardReport(owner)
    , m_balance(owner) {
    setObjectName(QStringLiteral("frmInformeBalanceEvolutivo"));
    Report.setTitle(QStringLiteral("Balance Evolutivo de Saldos"));
    setOrientacion(report::Orientation::Landscape);
    DataSet = owner->dtsBalanceEvolutivo;
    const double ancho = AnchoImpresion();
    const auto slot = [](int k, double top, double height) {
        return QRectF(px(IzquierdaSlot(k)), top, px(AnchoSlot) - 1, height);
    };

    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(11);
    columnas.addLine({0, 0.5, ancho, 0}, 0.5);
    for (int k = 1; k <= TfrmBalanceEvolutivo::MaximoColumnas; ++k)
        columnas
            .addLabel(QStringLiteral("lblSaldo") + QString::number(k), slot(k, 1.5, 8), QString())
            .setFont(titulos)
            .setAlign(Align::Right)
            .setWordWrap(true)
            .onPrint([this, k](report::PrintEvent& event) { ImprimirTitulos(k - 1, event); });
    columnas.addLine({0, 10.5, ancho, 0}, 0.5);

    report::Band& fila = Report.band(BandKind::Detail);
    fila.setHeight(8.5);
    fila.addField(QStringLiteral("edtCodigo"), {0, 0, px(70), 4}, QStringLiteral("CODIGO"))
        .setFont(detalle)
        .setAlign(Align::Center);
    fila.addField(QStringLiteral("edtCuenta"), {px(70), 0, px(195), 4}, QStringLiteral("CUENTA"))
        .setFont(detalle);
    for (int k = 1; k <= TfrmBalanceEvolutivo::MaximoColumnas; ++k)
        fila.addField(nombreSaldo(k), slot(k, 4, 4), TfrmBalanceEvolutivo::Saldo(k),
                      QStringLiteral(",0.00"))
            .setFont(importes)
            .setAlign(Align::Right);
    fila.addLine({0, 8.2, ancho, 0}, 0.1);

    report::Band& totales = Report.band(BandKind::Summary);
    totales.setHeight(6);
    totales.addLabel(QStringLiteral("lblTotales"), {0, 1, px(70), 4}, QStringLiteral("TOTALES :"))
        .setFont(detalle);
    for (int k = 1; k <= TfrmBalanceEvolutivo::MaximoColumnas; ++k)
        totales
            .addLabel(QStringLiteral("edtTotal") + QString::number(k), slot(k, 1, 4), QString())
            .setFont(importes)
            .setAlign(Align::Right)
            .onPrint([this, k](report::PrintEvent& event) { ImprimirTotal(k - 1, event); });

    // The shared footer's line is thin; this layout's is thick, with the period on the left.
    report::Band& pie = Report.band(BandKind::PageFooter);
    pie.addLine({0, 1, ancho, 0}, 0.5);
    pie.addLabel(QStringLiteral("lblPeriodo"), {0, 2.5, 120, 5}, QString())
        .setFont({QStringLiteral("Courier New"), 10})
        .onPrint([this](report::PrintEvent& event) { lblPeriodoPrint(event); });
}

bool TfrmInformeBalanceEvolutivo::SlotEnUso(int tag) const {
    return tag >= 0 && tag < int(m_balance->Columnas.size());
}

void TfrmInformeBalanceEvolutivo::ImprimirTitulos(int tag, report::PrintEvent& event) {
    if (!SlotEnUso(tag)) {
        event.print = false;
        return;
    }
    event.text = m_balance->grdBalanceEvolutivo->columnCaption(TfrmBalanceEvolutivo::Saldo(tag + 1));
}

void TfrmInformeBalanceEvolutivo::ImprimirTotal(int tag, report::PrintEvent& event) {
    if (!SlotEnUso(tag)) {
        event.print = false;
        return;
    }
    event.text = InformeBalance::Total(*m_balance->grdBalanceEvolutivo,
                                       TfrmBalanceEvolutivo::Saldo(tag + 1), Report.locale());
}

void TfrmInformeBalanceEvolutivo::lblPeriodoPrint(report::PrintEvent& event) {
    event.text = Periodo();
}

QString TfrmInformeBalanceEvolutivo::Periodo() const {
    const TFiltrosAsiento todoElEjercicio;
    QDate desde = InformeBalance::Desde(todoElEjercicio);
    QDate hasta = InformeBalance::Hasta(todoElEjercicio);
    if (!m_balance->Columnas.empty()) {
        desde = InformeBalance::Desde(m_balance->Columnas.front());
        hasta = InformeBalance::Hasta(m_balance->Columnas.front());
        for (const TFiltrosColumna& columna : m_balance->Columnas) {
            desde = std::min(desde, InformeBalance::Desde(columna));
            hasta = std::max(hasta, InformeBalance::Hasta(columna));
        }
    }
    return InformeBalance::Periodo(desde, hasta, Report.locale());
}
