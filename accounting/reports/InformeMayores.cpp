#include "InformeMayores.h"

#include "EncabezadoColumnas.h"
#include "Mayor.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/Importes.h"
#include "platform/db/Statement.h"

#include <array>

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 8};
const QString importes = QStringLiteral(",0.00;-,0.00");

// Columns, in millimetres from the left margin: the texts hold their 30 characters of
// 8 points; the amounts share the rest, DEBE as wide as a line's amount of a small book
// needs, HABER and SALDO (and the account's totals) the rest, for sums.
constexpr double xNumero = 0, wNumero = 11;
constexpr double xFecha = 12, wFecha = 17;
constexpr double xAsiento = 0, wAsiento = 29;
constexpr double xConcepto = 30.5, wConcepto = 51;
constexpr double xLeyenda = 82.5, wLeyenda = 51;
constexpr double xImportes = xLeyenda + wLeyenda;

// Bounds of the year's amounts: the widest line, and all lines together, which no
// account's sums, running balance or balance carried from before the dates pass.
const QString sqlCotas =
    QStringLiteral("select max(abs(M.DEBE)), max(abs(M.HABER)),\n"
                   "  sum(abs(coalesce(M.DEBE, 0)) + abs(coalesce(M.HABER, 0)))\n"
                   "from MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO\n"
                   "where A.REF_EJERCICIO = :ID_EJERCICIO");

int idCuentaDe(const report::RowSource& rows) {
    const report::Value value = rows.value(QStringLiteral("REF_CUENTA"));
    const auto* id = std::get_if<std::int64_t>(&value);
    return id ? int(*id) : 0;
}

} // namespace

TfrmInformeMayores::TfrmInformeMayores(TfrmMayor* owner)
    : TfrmStandardReport(owner)
    , m_mayor(owner) {
    setObjectName(QStringLiteral("frmInformeMayores"));
    Report.setTitle(QStringLiteral("Informe Mayor"));
    DataSet = owner->dtsMayorMovimientos;
    const double ancho = AnchoImpresion();
    const double wDebe = TImportesInforme::Ancho(QStringLiteral("-9.999,99"), detalle.pointSize);
    const double wSuma = (ancho - xImportes - wDebe) / 2;
    const double xDebe = xImportes, xHaber = xDebe + wDebe, xSaldo = xHaber + wSuma;

    AgregarEncabezadoColumnas(
        Report, ancho,
        {{QStringLiteral("lblAsiento"), xAsiento, wAsiento, QStringLiteral("ASIENTO"),
          Align::Center},
         {QStringLiteral("lblConcepto"), xConcepto, wConcepto, QStringLiteral("CONCEPTO"),
          Align::Center},
         {QStringLiteral("lblLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"),
          Align::Center},
         {QStringLiteral("lblDebe"), xDebe, wDebe, QStringLiteral("DEBE"), Align::Right},
         {QStringLiteral("lblHaber"), xHaber, wSuma, QStringLiteral("HABER"), Align::Right},
         {QStringLiteral("lblSaldo"), xSaldo, wSuma, QStringLiteral("SALDO"), Align::Right}});

    // The account's code and name are the movements' lookup fields CODIGO and CUENTA.
    report::Group& cuentas =
        Report.addGroup(QStringLiteral("GroupCuentas"), QStringLiteral("REF_CUENTA"));
    cuentas.header.setHeight(6);
    cuentas.header.addLabel(QStringLiteral("txtCodigo"), {0, 1, 25, 5}, QString())
        .setFont(titulos)
        .onPrint(
            [this](report::PrintEvent& e) { e.text = m_mayor->CodigoCuenta(idCuentaDe(e.rows)); });
    cuentas.header.addLabel(QStringLiteral("txtCuenta"), {27, 1, 100, 5}, QString())
        .setFont(titulos)
        .onPrint([this](report::PrintEvent& e) {
            e.text = m_mayor->DescripcionCuenta(idCuentaDe(e.rows));
        });

    report::Band& movimiento = Report.band(BandKind::Detail);
    movimiento.setHeight(4);
    const auto campo = [&](const QString& name, double x, double w, const QString& field,
                           Align align, const QString& format = {}) -> report::Element& {
        return movimiento.addField(name, {x, 0, w, 4}, field, format)
            .setFont(detalle)
            .setAlign(align);
    };
    campo(QStringLiteral("txtNumero"), xNumero, wNumero, QStringLiteral("NUMERO"), Align::Right,
          QStringLiteral("0"));
    campo(QStringLiteral("txtFecha"), xFecha, wFecha, QStringLiteral("FECHA"), Align::Center);
    campo(QStringLiteral("txtConcepto"), xConcepto, wConcepto, QStringLiteral("CONCEPTO"),
          Align::Left);
    campo(QStringLiteral("txtLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"), Align::Left);
    const auto importe = [&](const QString& name, double x, double w, const QString& field,
                             TImporte tipo) {
        Importes.Agregar(campo(name, x, w, field, Align::Right, importes), detalle.pointSize,
                         [this, tipo] { return Rango(tipo); });
    };
    importe(QStringLiteral("txtDebe"), xDebe, wDebe, QStringLiteral("DEBE"), TImporte::Linea);
    importe(QStringLiteral("txtHaber"), xHaber, wSuma, QStringLiteral("HABER"), TImporte::Linea);
    importe(QStringLiteral("txtSaldo"), xSaldo, wSuma, QStringLiteral("SALDO"), TImporte::Suma);

    // The account's sums end under DEBE and HABER; DEBITOS takes the room left of DEBE, where
    // the footer has only its label.
    cuentas.footer.setHeight(7);
    cuentas.footer
        .addLabel(QStringLiteral("lblTotal"), {xLeyenda, 0.5, xHaber - wSuma - xLeyenda, 5},
                  QStringLiteral("TOTAL :"))
        .setFont(titulos)
        .setAlign(Align::Right);
    const auto total = [&](const QString& name, double right, const QString& field) {
        Importes.Agregar(
            cuentas.footer.addField(name, {right - wSuma, 1, wSuma, 4}, field, importes)
                .setAlign(Align::Right),
            detalle.pointSize, [this] { return Rango(TImporte::Suma); });
    };
    total(QStringLiteral("txtDebitos"), xHaber, QStringLiteral("DEBITOS"));
    total(QStringLiteral("txtCreditos"), xSaldo, QStringLiteral("CREDITOS"));
    cuentas.footer.addLine({0, 6, ancho, 0});
}

TRangoImportes TfrmInformeMayores::Rango(TImporte importe) {
    // The movements are still being read when the first page prints: the year's bounds
    // decide, read once for the rows the window has.
    LeerCotas();
    return TRangoImportes::Hasta(importe == TImporte::Linea ? m_cotas->first : m_cotas->second);
}

void TfrmInformeMayores::LeerCotas() {
    if (!m_cotas) {
        db::Statement cotas(*m_mayor->trsMayor, sqlCotas);
        cotas.params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
        cotas.execute();
        std::array<db::Decimal, 3> valores{};
        if (cotas.next())
            for (int i = 0; i < 3; ++i)
                if (!cotas.value(i).isNull())
                    valores[i] = cotas.value(i).toDecimal();
        cotas.close();
        m_cotas = {std::max(valores[0], valores[1]), valores[2]};
    }
}
