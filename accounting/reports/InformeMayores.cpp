#include "InformeMayores.h"

#include "EncabezadoColumnas.h"
#include "Mayor.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font detalle{QStringLiteral("Courier New"), 8};
const QString importes = QStringLiteral(",0.00;-,0.00");

// Columns, in millimetres from the left margin.
constexpr double xNumero = 0, wNumero = 10;
constexpr double xFecha = 11, wFecha = 18;
constexpr double xAsiento = 0, wAsiento = 29;
constexpr double xConcepto = 31, wConcepto = 48;
constexpr double xLeyenda = 80, wLeyenda = 48;
constexpr double xDebe = 129, wDebe = 20;
constexpr double xHaber = 150, wHaber = 20;
constexpr double xSaldo = 171, wSaldo = 19;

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

    AgregarEncabezadoColumnas(
        Report, ancho,
        {{QStringLiteral("lblAsiento"), xAsiento, wAsiento, QStringLiteral("ASIENTO"),
          Align::Center},
         {QStringLiteral("lblConcepto"), xConcepto, wConcepto, QStringLiteral("CONCEPTO"),
          Align::Center},
         {QStringLiteral("lblLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"),
          Align::Center},
         {QStringLiteral("lblDebe"), xDebe, wDebe, QStringLiteral("DEBE"), Align::Right},
         {QStringLiteral("lblHaber"), xHaber, wHaber, QStringLiteral("HABER"), Align::Right},
         {QStringLiteral("lblSaldo"), xSaldo, wSaldo, QStringLiteral("SALDO"), Align::Right}});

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
                           Align align, const QString& format = {}) {
        movimiento.addField(name, {x, 0, w, 4}, field, format).setFont(detalle).setAlign(align);
    };
    campo(QStringLiteral("txtNumero"), xNumero, wNumero, QStringLiteral("NUMERO"), Align::Right,
          QStringLiteral("0"));
    campo(QStringLiteral("txtFecha"), xFecha, wFecha, QStringLiteral("FECHA"), Align::Center);
    campo(QStringLiteral("txtConcepto"), xConcepto, wConcepto, QStringLiteral("CONCEPTO"),
          Align::Left);
    campo(QStringLiteral("txtLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"), Align::Left);
    campo(QStringLiteral("txtDebe"), xDebe, wDebe, QStringLiteral("DEBE"), Align::Right, importes);
    campo(QStringLiteral("txtHaber"), xHaber, wHaber, QStringLiteral("HABER"), Align::Right,
          importes);
    campo(QStringLiteral("txtSaldo"), xSaldo, wSaldo, QStringLiteral("SALDO"), Align::Right,
          importes);

    cuentas.footer.setHeight(7);
    cuentas.footer
        .addLabel(QStringLiteral("lblTotal"), {xLeyenda, 0.5, wLeyenda, 5},
                  QStringLiteral("TOTAL :"))
        .setFont(titulos)
        .setAlign(Align::Right);
    cuentas.footer
        .addField(QStringLiteral("txtDebitos"), {xDebe - 4, 1, wDebe + 4, 4},
                  QStringLiteral("DEBITOS"), importes)
        .setFont(detalle)
        .setAlign(Align::Right);
    cuentas.footer
        .addField(QStringLiteral("txtCreditos"), {xHaber - 4, 1, wHaber + 4, 4},
                  QStringLiteral("CREDITOS"), importes)
        .setFont(detalle)
        .setAlign(Align::Right);
    cuentas.footer.addLine({0, 6, ancho, 0});
}
