/*
 * Builds the printed journal in the constructor alone, on the owner window's journal-line dataset.
 * The layout has the shared column heading from AgregarEncabezadoColumnas, a group per REF_ASIENTO
 * headed by the entry's number, date and concept, a detail band per line, and a group footer with
 * one rule. The two amount cells are registered with Importes against the fixed range for line
 * amounts, not one read from the rows, so their sizing does not depend on what the journal holds.
 */
#include "InformeDiario.h"

#include "Diario.h"
#include "EncabezadoColumnas.h"

#include "accounting/framework/Importes.h"

using report::Align;
using report::BandKind;

namespace {

const report::Font titulos{QStringLiteral("Courier New"), 10};
const report::Font lineas{QStringLiteral("Courier New"), 8};
const QString importes = QStringLiteral(",0.00");

// Columns, in millimetres from the left margin; 30 characters of 8 points fit the names.
constexpr double xCodigo = 0, wCodigo = 18;
// Worked edges: code 0 to 18, account 20 to 73, legend 75 to 128, debit 130 to 159 and credit 161
// to 190, each separated from the next by 2 mm.
constexpr double xCuenta = 20, wCuenta = 53;
constexpr double xLeyenda = 75, wLeyenda = 53;
constexpr double xDebe = 130, wDebe = 29;
constexpr double xHaber = 161, wHaber = 29;
// The entry's line, in 10 points.
constexpr double xNumero = 0, wNumero = 18;
// The entry's number stands over the code column (0 to 18), the date over 20 to 45 and the concept
// over 47 to 137, inside the account and legend area.
constexpr double xFecha = 20, wFecha = 25;
constexpr double xConcepto = 47, wConcepto = 90;

} // namespace

TfrmInformeDiario::TfrmInformeDiario(TfrmDiario* owner)
    : TfrmStandardReport(owner) {
    setObjectName(QStringLiteral("frmInformeDiario"));
    Report.setTitle(QStringLiteral("Informe Diario"));
    DataSet = owner->dtsDiarioMovimientos;
    const double ancho = AnchoImpresion();

    AgregarEncabezadoColumnas(
        Report, ancho,
        {{QStringLiteral("lblCodigo"), xCodigo, wCodigo, QStringLiteral("CÓDIGO"), Align::Center},
         {QStringLiteral("lblCuenta"), xCuenta, wCuenta, QStringLiteral("CUENTA"), Align::Center},
         {QStringLiteral("lblLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"),
          Align::Center},
         {QStringLiteral("lblDebe"), xDebe, wDebe, QStringLiteral("DEBE"), Align::Right},
         {QStringLiteral("lblHaber"), xHaber, wHaber, QStringLiteral("HABER"), Align::Right}});

    // A new header prints each time REF_ASIENTO differs from the previous line, so an entry's
    // lines must arrive together or its header repeats.
    report::Group& asiento =
        Report.addGroup(QStringLiteral("GroupAsiento"), QStringLiteral("REF_ASIENTO"));
    asiento.header.setHeight(6);
    // An entry's heading never stands alone at the foot of a page.
    asiento.keepWithFirstRow = true;
    const auto cabecera = [&](const QString& name, double x, double w, const QString& field,
                              Align align, const QString& format = {}) {
        // Header fields lie 1 to 6 mm down in the 6 mm band, leaving a 1 mm gap above the entry's
        // line.
        asiento.header.addField(name, {x, 1, w, 5}, field, format).setFont(titulos).setAlign(align);
    };
    cabecera(QStringLiteral("txtNumero"), xNumero, wNumero, QStringLiteral("NUMERO"), Align::Center,
             QStringLiteral("0"));
    cabecera(QStringLiteral("txtFecha"), xFecha, wFecha, QStringLiteral("FECHA"), Align::Center);
    cabecera(QStringLiteral("txtConcepto"), xConcepto, wConcepto, QStringLiteral("CONCEPTO"),
             Align::Left);

    report::Band& detalle = Report.band(BandKind::Detail);
    detalle.setHeight(4);
    const auto campo = [&](const QString& name, double x, double w, const QString& field,
                           Align align, const QString& format = {}) -> report::Element& {
        // Every detail field is as tall as the 4 mm band, so lines follow each other with no gap.
        return detalle.addField(name, {x, 0, w, 4}, field, format).setFont(lineas).setAlign(align);
    };
    campo(QStringLiteral("txtCodigo"), xCodigo, wCodigo, QStringLiteral("CODIGO"), Align::Center);
    campo(QStringLiteral("txtCuenta"), xCuenta, wCuenta, QStringLiteral("CUENTA"), Align::Left);
    campo(QStringLiteral("txtLeyenda"), xLeyenda, wLeyenda, QStringLiteral("LEYENDA"), Align::Left);
    const auto importe = [&](const QString& name, double x, double w, const QString& field) {
        // A line's amount, whatever it is, fits its column in the band's size.
        Importes.Agregar(campo(name, x, w, field, Align::Right, importes), lineas.pointSize,
                         [] { return TRangoImportes::DeTipo(TImporte::Linea); });
    };
    // Both amounts are 29 mm wide. Their range is fixed by the line type, so no query runs before
    // printing.
    importe(QStringLiteral("txtDebe"), xDebe, wDebe, QStringLiteral("DEBE"));
    importe(QStringLiteral("txtHaber"), xHaber, wHaber, QStringLiteral("HABER"));

    // FooterDiario: the entry ends with a thin rule.
    asiento.footer.setHeight(2);
    // The rule sits in the middle of the 2 mm footer, 1 mm below the entry's last line.
    asiento.footer.addLine({0, 1, ancho, 0});
}
