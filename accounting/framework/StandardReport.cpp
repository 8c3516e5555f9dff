/*
 * Base report host. The constructor sets the page defaults and builds the shared header and
 * footer, whose print handlers read the company name, the year description and the clock as each
 * page prints. AcomodarEncabezadoYPie derives the element rectangles from the printable width and
 * runs again whenever the orientation changes. Each run (preview, print, export) goes through
 * rows(), which fits the year description beside the title and sets the amounts' font for the
 * locale. It then builds a Rows object that feeds the generator the data set's rows plus the
 * values given through setValor. Print, PrinterSetup and ExportToFilter each call Prepare, which
 * generates the pages anew.
 */
#include "StandardReport.h"

#include "Importes.h"
#include "ReportRows.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/report/Export.h"
#include "platform/report/Formatting.h"
#include "platform/report/Preview.h"
#include "platform/report/TextMeter.h"

#include <optional>

namespace {

// A field of the current company or fiscal year; empty while none is open.
QString campoActual(const db::DataSet* dataSet, const QString& field) {
    // A null, closed or empty data set, or a missing field, gives an empty string, so the header
    // prints blank before a company or year is open.
    if (!dataSet || !dataSet->isOpen() || dataSet->isEmpty())
        return {};
    const db::Field* found = dataSet->findField(field);
    return found ? found->asString() : QString();
}

} // namespace

// The row source of one run: the data set's rows, or none, with the handed-in values.
struct TfrmStandardReport::Rows {
    // Picks one source: sorted by orderField when both a data set and a field are given, the data
    // set in its own order when only a data set is given, otherwise the empty table. valued is
    // built over the chosen source, which lives in this same object, so it stays valid as long as
    // this Rows does.
    Rows(db::DataSet* dataSet, const QString& orderField,
         const QHash<QString, report::Value>& values)
        : empty(QStringList()) {
        report::RowSource* rows = &empty;
        // An empty CampoOrden means the data set's own order.
        if (dataSet && !orderField.isEmpty())
            rows = &rowsByField.emplace(*dataSet, orderField);
        else if (dataSet)
            rows = &rowsOfDataSet.emplace(*dataSet);
        valued.emplace(*rows, values);
    }

    // Built with no columns and no rows; used when DataSet is null, so the report has no detail
    // rows.
    report::TableRowSource empty;
    std::optional<framework::DataSetRowSource> rowsOfDataSet;
    std::optional<framework::DataSetRowsByField> rowsByField;
    std::optional<framework::ValuedRowSource> valued;
};

TfrmStandardReport::TfrmStandardReport(QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmStandardReport"));
    // A derived layout's constructor runs after this one and can change any of these defaults.
    Report.setFont({QStringLiteral("Courier New"), 10});
    report::PageSetup& setup = Report.pageSetup();
    setup.orientation = report::Orientation::Portrait;
    // A4 in millimetres: 210 wide less 10 + 10 margins gives the 190 mm band width, and in
    // landscape 297 less 20 gives 277.
    setup.paper = {210, 297};
    setup.topMargin = 10;
    setup.bottomMargin = 15;
    setup.leftMargin = 10;
    setup.rightMargin = 10;
    setup.pageHeaderOnFirstPage = true;
    setup.pageFooterOnLastPage = true;
    report::PrinterSettings& printer = Report.printerSettings();
    printer.copies = 1;
    printer.fromPage = 0;
    printer.toPage = 0;

    report::Band& header = Report.band(report::BandKind::PageHeader);
    header.setHeight(AltoEncabezado);
    // Elements start with empty rectangles; AcomodarEncabezadoYPie places them at the end of the
    // constructor. The text comes from the print handler on each page, so a change of company
    // appears in the next run.
    header.addLabel(QStringLiteral("txtEmpresa"), {}, QStringLiteral("NOMBRE"))
        .setFont({QStringLiteral("Courier New"), 16})
        .setAlign(report::Align::Center)
        .onPrint([](report::PrintEvent& event) {
            // dtaSource is checked at print time, so a report printed before the data module
            // exists prints blank.
            event.text =
                campoActual(dtaSource ? dtaSource->dtsEmpresa : nullptr, QStringLiteral("NOMBRE"));
        });
    header.addLabel(QStringLiteral("txtEjercicio"), {}, QStringLiteral("DESCRIPCION"))
        .setFont({QStringLiteral("Courier New"), 10})
        .onPrint([](report::PrintEvent& event) {
            event.text = campoActual(dtaSource ? dtaSource->dtsEjercicio : nullptr,
                                     QStringLiteral("DESCRIPCION"));
        });
    // The report engine fills the title and page templates, so a title set later in a derived
    // constructor still prints.
    header.addSystemField(QStringLiteral("lblTitulo"), {}, QStringLiteral("{title}"))
        .setFont({QStringLiteral("Courier New"), 12})
        .setAlign(report::Align::Center);
    header.addLabel(QStringLiteral("lblPagina"), {}, QStringLiteral("PÁGINA :"))
        .setFont({QStringLiteral("Courier New"), 8});
    header.addSystemField(QStringLiteral("txtPagina"), {}, QStringLiteral("{page}"))
        .setFont({QStringLiteral("Courier New"), 8})
        .setAlign(report::Align::Right);

    report::Band& footer = Report.band(report::BandKind::PageFooter);
    footer.setHeight(AltoPie);
    // Kept as a pointer because the line has no name to be found by, unlike the labels.
    m_linPie = &footer.addLine({});
    footer.addLabel(QStringLiteral("lblFechaInforme"), {}, QStringLiteral("FECHA INFORME"))
        .setFont({QStringLiteral("Courier New"), 10})
        .setAlign(report::Align::Right)
        .onPrint([this](report::PrintEvent& event) { lblFechaInformePrint(event); });

    // Must come after every shared element is added: it looks each one up by name and dereferences
    // the result.
    AcomodarEncabezadoYPie();
}

TfrmStandardReport::~TfrmStandardReport() = default;

void TfrmStandardReport::AcomodarEncabezadoYPie() {
    // Portrait width 190: txtEmpresa spans 0–190, lblPagina starts at 160, txtPagina at 176 ending
    // at 190, and the date at 130. In landscape (277) they move right, to 247, 263 and 217.
    const double width = AnchoImpresion();
    Report.element(QStringLiteral("txtEmpresa"))->setRect({0, 0, width, 8});
    Report.element(QStringLiteral("txtEjercicio"))->setRect({0, 10, 80, 5});
    // At y 9.5 the title shares the year's line at y 10; AcomodarEjercicio keeps the two apart
    // horizontally.
    Report.element(QStringLiteral("lblTitulo"))->setRect({0, 9.5, width, 6});
    Report.element(QStringLiteral("lblPagina"))->setRect({width - 30, 11, 16, 4});
    Report.element(QStringLiteral("txtPagina"))->setRect({width - 14, 11, 14, 4});
    m_linPie->setRect({0, 1, width, 0});
    Report.element(QStringLiteral("lblFechaInforme"))->setRect({width - 60, 2.5, 60, 5});
}

void TfrmStandardReport::setOrientacion(report::Orientation orientation) {
    // Only the orientation changes, and the margins stay, so landscape A4 gives the 277 mm width.
    Report.pageSetup().orientation = orientation;
    AcomodarEncabezadoYPie();
}

double TfrmStandardReport::AnchoImpresion() const {
    return Report.pageSetup().bandWidth();
}

void TfrmStandardReport::setValor(const QString& name, const report::Value& value) {
    // insert replaces an earlier value of the same name; values persist across runs until
    // replaced.
    m_valores.insert(name, value);
}

void TfrmStandardReport::AcomodarEjercicio() {
    // The fiscal year's description stands left of the centred title, in the room the title
    // leaves it: at 10 pt, or smaller where a long description meets a long title.
    const report::Element* titulo = Report.element(QStringLiteral("lblTitulo"));
    // The room is half of what the centred title leaves, less the separation. A 50 mm title at 190
    // mm gives (190 − 50) / 2 = 70 less Separacion. The title's own font is used when it has one,
    // else the report's.
    const double libre =
        (AnchoImpresion() -
         report::TextMeter::width(Report.title(), titulo->font().value_or(Report.font()))) /
            2 -
        TImportesInforme::Separacion;
    // Capped at 80, the width AcomodarEncabezadoYPie gives txtEjercicio.
    const double lugar = std::min(80.0, libre);
    const QString descripcion =
        campoActual(dtaSource ? dtaSource->dtsEjercicio : nullptr, QStringLiteral("DESCRIPCION"));
    Report.element(QStringLiteral("txtEjercicio"))
        ->setWidth(lugar)
        .setFont(report::TextMeter::fit(descripcion, {QStringLiteral("Courier New"), 10}, lugar,
                                        TImportesInforme::PuntosMinimos));
}

std::unique_ptr<TfrmStandardReport::Rows> TfrmStandardReport::rows() {
    // Recomputed on each run because the title, the year description and the locale can change
    // between runs.
    AcomodarEjercicio();
    Importes.Acomodar(Report.locale());
    // DataSet and CampoOrden are read here, so changing them applies from the next run.
    return std::make_unique<Rows>(DataSet, CampoOrden, m_valores);
}

void TfrmStandardReport::Preview() {
    // run is held until preview returns, so the row source outlives the preview window that reads
    // it.
    const auto run = rows();
    report::preview(Report, *run->valued);
}

void TfrmStandardReport::PreviewModal() {
    const auto run = rows();
    report::previewModal(Report, *run->valued);
}

report::PageList TfrmStandardReport::Prepare() {
    const auto run = rows();
    // The Rows is freed when Prepare returns; the pages are already generated by then.
    return Report.generate(*run->valued);
}

void TfrmStandardReport::Print() {
    report::print(Prepare(), Report.printerSettings());
}

bool TfrmStandardReport::PrinterSetup() {
    const report::PageList pages = Prepare();
    // The whole report is generated just to give the dialog its page count as the range limit.
    return report::printerSetup(Report.printerSettings(), int(pages.pages.size()), parentWidget());
}

void TfrmStandardReport::ExportToFilter(const report::ExportFilter& filter,
                                        const QString& fileName) {
    // Each export regenerates the pages, so the footer time is the time of this export.
    filter.write(Prepare(), fileName);
}

QString TfrmStandardReport::FechaInforme(const QDateTime& moment, const QLocale& locale) {
    return report::formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), moment, locale);
}

void TfrmStandardReport::lblFechaInformePrint(report::PrintEvent& event) {
    // The clock is read on each page's print, so the pages of a long run can show different
    // minutes.
    event.text = FechaInforme(QDateTime::currentDateTime(), Report.locale());
}
