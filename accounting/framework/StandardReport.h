#pragma once

#include "Importes.h"

#include "platform/report/Report.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <memory>

namespace db {
class DataSet;
}
namespace report {
class ExportFilter;
}

// Host of one banded report layout; never shown. It fixes what every layout starts from
// (A4 portrait, margins 10/15/10/10 mm, Courier New 10 pt, 1 copy of all pages) and lays
// out the page header and footer that the layouts share:
//
//     page header  txtEmpresa    company NOMBRE of dtaSource->dtsEmpresa, centred, 16 pt
//                  txtEjercicio  fiscal-year DESCRIPCION of dtaSource->dtsEjercicio, left, 10 pt
//                                (smaller where a long description would reach the title)
//                  lblTitulo     the report title, centred on the year's line, 12 pt
//                  lblPagina     "PÁGINA :" and txtPagina, the page number, right, 8 pt
//     page footer  a line across the printable width
//                  lblFechaInforme  "dd/mm/yyyy hh:mm" of the print time, right, 10 pt
//
// A derived layout sets its title and data set, adds its own bands and elements below
// AltoEncabezado() / beside the footer's date, and may disable a shared element
// (Report.element("lblFechaInforme")->setEnabled(false)):
//
//     class TfrmInformeBalanceSaldos : public TfrmStandardReport {
//     public:
//         explicit TfrmInformeBalanceSaldos(TfrmBalanceSaldos* owner) : TfrmStandardReport(owner) {
//             Report.setTitle("Balance de Sumas y Saldos");
//             DataSet = owner->dtsBalanceSaldos;
//             Report.band(report::BandKind::Detail).setHeight(5);
//             Report.band(report::BandKind::Detail).addField("txtDebitos", {110, 0, 40, 5},
//             "DEBITOS", ",0.00")
//                 .setAlign(report::Align::Right);
//             Report.band(report::BandKind::Summary).addField("lblTotalDebitos", {110, 2, 40, 5},
//             "TOTAL_DEBITOS",
//                 ",0.00");
//         }
//     };
//     // the window, before each preview / print / export:
//     frmInforme->setValor("TOTAL_DEBITOS", footerSumOfDebitos);
class TfrmStandardReport : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStandardReport(QWidget* owner);
    ~TfrmStandardReport() override;

    report::Report Report;
    // The data set the report prints: a data set of the owning window, walked from first to
    // last row (its current row moves). Null prints no rows: one page with header and footer.
    db::DataSet* DataSet = nullptr;
    // When set, the data set's rows print in the order of this field's text instead, read
    // where they stand: its current row does not move.
    QString CampoOrden;

    // The layout's amounts, given their font for the document before each run.
    TImportesInforme Importes;

    // A value the window hands in, printed by every field of the layout named name.
    void setValor(const QString& name, const report::Value& value);

    // A4 landscape with the same margins; the shared header and footer follow the width.
    void setOrientacion(report::Orientation orientation);
    // Printable width in millimetres (190 portrait, 277 landscape).
    double AnchoImpresion() const;
    // Height of the shared page header; a layout that adds to it keeps its elements below.
    static constexpr double AltoEncabezado = 18;
    static constexpr double AltoPie = 8;

    // The on-screen preview through the program's preview window; returns when it closed.
    void Preview();
    // The same through the modal show (the pages are generated while the window is up).
    void PreviewModal();
    // Straight to the printer of the report's printer settings, without a dialog.
    void Print();
    // The printer dialog for the pages 1 to the page count; the choices stay with the report.
    bool PrinterSetup();
    // The whole report written to fileName through filter; an existing file is replaced.
    void ExportToFilter(const report::ExportFilter& filter, const QString& fileName);
    // The generated pages (what the commands above print).
    report::PageList Prepare();

    // The footer's date text: "dd/mm/yyyy hh:mm" with the locale's date and time separators.
    static QString FechaInforme(const QDateTime& moment, const QLocale& locale);

protected:
    // Print handler of the footer's date; a layout with a footer of its own binds it to its
    // own lblFechaInforme.
    void lblFechaInformePrint(report::PrintEvent& event);

private:
    struct Rows;
    std::unique_ptr<Rows> rows();
    void AcomodarEncabezadoYPie();
    void AcomodarEjercicio();

    QHash<QString, report::Value> m_valores;
    report::Element* m_linPie = nullptr; // elements of a band keep their place as it grows
};
