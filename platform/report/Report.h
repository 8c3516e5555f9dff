#pragma once

// Banded report layouts and their generation into pages.
//
// Usage (a layout over a window's rows; positions in millimetres, or in the layouts'
// screen pixels at 100 % zoom through report::px()):
//
//     report::Report r;
//     r.setTitle("Plan de Cuentas");
//     report::Band& header = r.band(report::BandKind::PageHeader);
//     header.setHeight(18);
//     header.addSystemField("lblTitulo", {0, 6, 190, 6}, "{title}")
//         .setFont({"Courier New", 12}).setAlign(report::Align::Center);
//     header.addSystemField("lblPagina", {140, 12, 50, 4}, "PÁGINA : {page}")
//         .setFont({"Courier New", 8}).setAlign(report::Align::Right);
//     report::Group& entry = r.addGroup("GroupAsiento", "REF_ASIENTO");
//     entry.header.setHeight(5);
//     entry.header.addField("txtConcepto", {40, 0, 150, 5}, "CONCEPTO");
//     report::Band& detail = r.band(report::BandKind::Detail);
//     detail.setHeight(4);
//     detail.addField("txtDebe", {150, 0, 40, 4}, "DEBE", ",0.00;-,0.00")
//         .setAlign(report::Align::Right);
//     r.band(report::BandKind::PageFooter).setHeight(8);
//     r.band(report::BandKind::PageFooter).addLabel("lblFechaInforme", {130, 2, 60, 5},
//         "FECHA INFORME").onPrint([](report::PrintEvent& e) { e.text = "..."; });
//
//     report::PageList pages = r.generate(rows);   // rows: any report::RowSource
//     report::preview(r, rows);                    // or previewModal / print / an ExportFilter
//
// Groups break when their field's value differs from the previous row's; a group
// header is not repeated on a new page. The page header prints on every page (the
// first too) and the page footer on every page (the last too). An empty row source
// still gives one page. "{page}", "{pages}" and "{title}" in a system field are the
// page number, the page count (filled in when generation ends) and the report title.

#include "PageList.h"
#include "Printing.h"
#include "RowSource.h"

#include <QLocale>
#include <QRectF>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace report {

// Millimetres from the layouts' screen pixels at 100 % zoom (96 per inch): a landscape
// A4 band of 277 mm is 1047 pixels wide.
constexpr double px(double pixels) {
    return pixels * 25.4 / 96.0;
}

// What a print handler sees when its element is about to print: it may change the
// text or set print to false to leave the element out.
struct PrintEvent {
    QString text;
    bool print = true;
    const RowSource& rows; // positioned on the row being printed
    // The number a handler prints as its text (a total of its own), for exports to write as
    // a number; a changed text without it is exported as text.
    std::optional<db::Decimal> number = std::nullopt;
};
using PrintHandler = std::function<void(PrintEvent&)>;

// One label, data field, system field, line or box on a band. Rects are millimetres
// relative to the band's top-left corner.
class Element {
public:
    enum class Kind { Label, Field, SystemField, Line, Box };

    Element(Kind kind, QString name, QRectF rect, QString text);

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    const QRectF& rect() const { return m_rect; }
    // Label text, field name, or system-field pattern.
    const QString& text() const { return m_text; }
    const QString& displayFormat() const { return m_displayFormat; }
    const std::optional<Font>& font() const { return m_font; }
    Align align() const { return m_align; }
    bool wordWrap() const { return m_wordWrap; }
    bool isEnabled() const { return m_enabled; }
    double penWidth() const { return m_penWidth; }
    const PrintHandler& printHandler() const { return m_onPrint; }

    Element& setRect(const QRectF& rect);
    Element& setLeft(double left);
    Element& setWidth(double width);
    Element& setText(const QString& text);
    Element& setDisplayFormat(const QString& format);
    Element& setFont(const Font& font);
    Element& setAlign(Align align);
    Element& setWordWrap(bool on);
    Element& setEnabled(bool on);
    Element& setPenWidth(double millimetres);
    Element& onPrint(PrintHandler handler);

private:
    Kind m_kind;
    QString m_name;
    QRectF m_rect;
    QString m_text;
    QString m_displayFormat;
    std::optional<Font> m_font;
    Align m_align = Align::Left;
    bool m_wordWrap = false;
    bool m_enabled = true;
    double m_penWidth = 0.2;
    PrintHandler m_onPrint;
};

class Band {
public:
    double height() const { return m_height; }
    Band& setHeight(double millimetres);
    bool isEnabled() const { return m_enabled; }
    Band& setEnabled(bool on);

    Element& addLabel(const QString& name, const QRectF& rect, const QString& text);
    // A field of the row source, shown through a display format: ",0.00;-,0.00" for
    // decimals and integers, "dd/mm/yyyy" for dates (Delphi letters: m month, n minute).
    Element& addField(const QString& name, const QRectF& rect, const QString& field,
                      const QString& displayFormat = {});
    Element& addSystemField(const QString& name, const QRectF& rect, const QString& pattern);
    Element& addLine(const QRectF& rect, double penWidth = 0.2);
    Element& addBox(const QRectF& rect, double penWidth = 0.2);

    const std::deque<Element>& elements() const { return m_elements; }
    Element* element(const QString& name);

private:
    double m_height = 0;
    bool m_enabled = true;
    std::deque<Element> m_elements;
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

// A group on a field: its header prints before the first row of each run of equal
// values, its footer after the last. A header kept with its first row moves to the next
// page, with the headers of the groups inside it, when that row would not follow it on
// its page.
struct Group {
    QString name;
    QString field;
    Band header;
    Band footer;
    bool keepWithFirstRow = false;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    QSizeF paper{210, 297}; // A4, as it stands in portrait
    double topMargin = 10;
    double bottomMargin = 15;
    double leftMargin = 10;
    double rightMargin = 10;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    QSizeF paperSize() const; // turned for the orientation
    double bandWidth() const { return paperSize().width() - leftMargin - rightMargin; }
};

// Called after each finished page with the number of pages so far; return false to
// stop generating (the preview was closed).
using PageAnnouncer = std::function<bool(int pageCount)>;

class Report {
public:
    Report();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    PageSetup& pageSetup() { return m_setup; }
    const PageSetup& pageSetup() const { return m_setup; }
    // Font of every element that names none (Courier New 10 pt).
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    // Decimal and date separators for display formats.
    const QLocale& locale() const { return m_locale; }
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // Copies, page range and printer: kept per report across previews.
    PrinterSettings& printerSettings() { return m_printerSettings; }

    Band& band(BandKind kind);
    const Band& band(BandKind kind) const;
    Group& addGroup(const QString& name, const QString& field);
    const std::deque<Group>& groups() const { return m_groups; }
    // The element of that name on any band; nullptr when there is none.
    Element* element(const QString& name);

    PageList generate(RowSource& rows) const;
    // Appends pages to out as they are finished, announcing each; page counts in
    // "{pages}" fields are right once it returns.
    void generate(RowSource& rows, PageList& out, const PageAnnouncer& announce) const;

private:
    QString m_title;
    PageSetup m_setup;
    Font m_font;
    QLocale m_locale;
    PrinterSettings m_printerSettings;
    Band m_bands[6];
    std::deque<Group> m_groups;
};

} // namespace report
