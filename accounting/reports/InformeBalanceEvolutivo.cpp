#include "InformeBalanceEvolutivo.h"

#include "EncabezadoColumnas.h"
#include "InformeBalance.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

using report::Align;
using report::BandKind;
using report::px;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 8};
const report::Font detalle{QStringLiteral("Courier New"), 8};

QString nombreSaldo(int k) {
    // The ninth slot's field carries its layout name.
    return k == 9 ? QStringLiteral("estSaldo9") : QStringLiteral("edtSaldo") + QString::number(k);
}

} // namespace

TfrmInformeBalanceEvolutivo::TfrmInformeBalanceEvolutivo(
    QWidget* owner, db::DataSet* filas, const ui::DBGrid& grilla,
    const std::vector<TFiltrosColumna>& columnasVentana)
    : TfrmStandardReport(owner)
    , m_grilla(grilla)
    , m_columnas(columnasVentana) {
    setObjectName(QStringLiteral("frmInformeBalanceEvolutivo"));
    Report.setTitle(QStringLiteral("Balance Evolutivo de Saldos"));
    setOrientacion(report::Orientation::Landscape);
    DataSet = filas;
    const double ancho = AnchoImpresion();
    // The amounts take their whole slot (the amount rule keeps room before them); a title
    // keeps the same room before it.
    const auto slot = [](int k, double top, double height) {
        return QRectF(px(IzquierdaSlot(k)), top, px(AnchoSlot), height);
    };
    const auto titulo = [](int k, double top, double height) {
        const double separacion = TImportesInforme::Separacion;
        return QRectF(px(IzquierdaSlot(k)) + separacion, top, px(AnchoSlot) - separacion, height);
    };

    // The titles are typed by the user and wrap within their slots; the band holds the
    // tallest of those printed (each reads its grid column's caption).
    report::Band& columnas = Report.band(BandKind::ColumnHeader);
    columnas.setHeight(11);
    columnas.addLine({0, 0.5, ancho, 0}, 0.5);
    for (int k = 1; k <= MaximoColumnasEvolutivo; ++k)
        columnas
            .addLabel(QStringLiteral("lblSaldo") + QString::number(k), titulo(k, 1.5, 8),
                      SlotEnUso(k - 1) ? m_grilla.columnCaption(SaldoColumna(k)) : QString())
            .setFont(titulos)
            .setAlign(Align::Right)
            .setWordWrap(true)
            .onPrint([this, k](report::PrintEvent& event) { ImprimirTitulos(k - 1, event); });
    AcomodarEncabezadoColumnas(Report, columnas.addLine({0, 10.5, ancho, 0}, 0.5));

    report::Band& fila = Report.band(BandKind::Detail);
    fila.setHeight(8.5);
    fila.addField(QStringLiteral("edtCodigo"), {0, 0, px(70), 4}, QStringLiteral("CODIGO"))
        .setFont(detalle)
        .setAlign(Align::Center);
    fila.addField(QStringLiteral("edtCuenta"), {px(70), 0, px(195), 4}, QStringLiteral("CUENTA"))
        .setFont(detalle);
    for (int k = 1; k <= MaximoColumnasEvolutivo; ++k)
        Importes.Agregar(
            fila.addField(nombreSaldo(k), slot(k, 4, 4), SaldoColumna(k), QStringLiteral(",0.00"))
                .setAlign(Align::Right),
            detalle.pointSize, Rango(k - 1, TImportesInforme::DelCampo(*filas, SaldoColumna(k))));
    fila.addLine({0, 8.2, ancho, 0}, 0.1);

    // As on the rows, the label on a first line and the totals in their slots below it (the
    // first slot starts under the label).
    TInformeBalance balance(Report, Importes);
    balance.AgregarTotales(QStringLiteral("lblTotales"), {0, 1.5, px(70), 4});
    for (int k = 1; k <= MaximoColumnasEvolutivo; ++k)
        balance.AgregarTotal(
            QStringLiteral("edtTotal") + QString::number(k), slot(k, 6, 4),
            [this, k](report::PrintEvent& event) { ImprimirTotal(k - 1, event); },
            Rango(k - 1, TImportesInforme::DeSuma(m_grilla, SaldoColumna(k))));

    // The shared footer's rule is thin; this layout's is thick, with the period on the left.
    Report.band(BandKind::PageFooter).addLine({0, 1, ancho, 0}, 0.5);
    balance.AgregarPeriodo(QStringLiteral("lblPeriodo"), {0, 2.5, 120, 5},
                           [this](report::PrintEvent& event) { lblPeriodoPrint(event); });
}

TImportesInforme::Rango TfrmInformeBalanceEvolutivo::Rango(int tag,
                                                           TImportesInforme::Rango enUso) const {
    // A slot beyond the window's columns prints nothing.
    return [this, tag, enUso = std::move(enUso)] {
        return SlotEnUso(tag) ? enUso() : TRangoImportes();
    };
}

bool TfrmInformeBalanceEvolutivo::SlotEnUso(int tag) const {
    return tag >= 0 && tag < int(m_columnas.size());
}

void TfrmInformeBalanceEvolutivo::ImprimirTitulos(int tag, report::PrintEvent& event) {
    if (!SlotEnUso(tag)) {
        event.print = false;
        return;
    }
    event.text = m_grilla.columnCaption(SaldoColumna(tag + 1));
}

void TfrmInformeBalanceEvolutivo::ImprimirTotal(int tag, report::PrintEvent& event) {
    if (!SlotEnUso(tag)) {
        event.print = false;
        return;
    }
    TInformeBalance::ImprimirTotal(event, m_grilla, SaldoColumna(tag + 1), Report.locale());
}

void TfrmInformeBalanceEvolutivo::lblPeriodoPrint(report::PrintEvent& event) {
    event.text = Periodo();
}

QString TfrmInformeBalanceEvolutivo::Periodo() const {
    // The span of every column's dates, as one date filter over the fiscal year.
    const db::DataSet* ejercicio = dtaSource->dtsEjercicio;
    const QDate inicio = ejercicio->value(QStringLiteral("FECHA_INICIO")).toDate();
    const QDate fin = ejercicio->value(QStringLiteral("FECHA_FIN")).toDate();
    TFiltrosAsiento periodo;
    for (const TFiltrosColumna& columna : m_columnas) {
        const QDate desde = columna.FiltraFecha ? columna.FechaDesde.date() : inicio;
        const QDate hasta = columna.FiltraFecha ? columna.FechaHasta.date() : fin;
        if (!periodo.FiltraFecha || desde < periodo.FechaDesde.date())
            periodo.FechaDesde = desde.startOfDay();
        if (!periodo.FiltraFecha || hasta > periodo.FechaHasta.date())
            periodo.FechaHasta = hasta.startOfDay();
        periodo.FiltraFecha = true;
    }
    return TInformeBalance::TextoPeriodo(periodo, inicio, fin, Report.locale());
}
