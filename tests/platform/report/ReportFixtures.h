/*
 * Helpers shared by the report tests. buildJournal lays out a Report, and journalRows fills a
 * TableRowSource whose column names match the fields and group key that layout refers to. Pages
 * come from calling generate with both, and textsOf and itemsNamed pick items out of a generated
 * Page.
 */
#pragma once

// Small layouts and rows shared by the report tests.

#include "platform/report/Report.h"

#include <QStringList>

namespace fixtures {

inline db::Decimal amount(const char* text) {
    // What parse returns is dereferenced unchecked, so callers must pass text that parses with two
    // decimals.
    return *db::Decimal::parse(QString::fromLatin1(text), 2);
}

// A journal-like layout: page header with title and page number, column header,
// a group per entry, detail lines, a group footer rule, a summary and a page footer
// with "Página : x de y".
inline void buildJournal(report::Report& r) {
    using report::Align;
    using report::BandKind;
    // The title is what the {title} placeholder in lblTitulo is replaced with.
    r.setTitle(QStringLiteral("Informe Diario"));
    report::Band& header = r.band(BandKind::PageHeader);
    header.setHeight(16);
    header.addLabel(QStringLiteral("lblEmpresa"), {0, 0, 190, 7}, QStringLiteral("EMPRESA DEMO"))
        .setFont({QStringLiteral("Courier New"), 16})
        .setAlign(Align::Center);
    // System fields hold placeholders such as {title}, {page} and {pages}, filled in as pages are
    // generated.
    header.addSystemField(QStringLiteral("lblTitulo"), {50, 8, 90, 6}, QStringLiteral("{title}"))
        .setFont({QStringLiteral("Courier New"), 12})
        .setAlign(Align::Center);
    header
        .addSystemField(QStringLiteral("lblPagina"), {140, 9, 50, 4},
                        QStringLiteral("PÁGINA : {page}"))
        .setFont({QStringLiteral("Courier New"), 8})
        .setAlign(Align::Right);

    report::Band& columns = r.band(BandKind::ColumnHeader);
    columns.setHeight(7);
    columns.addLine({0, 0.5, 190, 0}, 0.5);
    columns.addLabel(QStringLiteral("lblCodigo"), {0, 1.5, 25, 5}, QStringLiteral("CÓDIGO"));
    columns.addLabel(QStringLiteral("lblCuenta"), {30, 1.5, 60, 5}, QStringLiteral("CUENTA"));
    columns.addLabel(QStringLiteral("lblDebe"), {150, 1.5, 40, 5}, QStringLiteral("DEBE"))
        .setAlign(Align::Right);
    columns.addLine({0, 6.5, 190, 0}, 0.5);

    // The group is keyed on the REF_ASIENTO column, which journalRows sets to the entry number.
    // Each entry therefore gets its own header and footer rule.
    report::Group& entry =
        r.addGroup(QStringLiteral("GroupAsiento"), QStringLiteral("REF_ASIENTO"));
    entry.header.setHeight(5);
    entry.header.addField(QStringLiteral("txtNumero"), {0, 0, 25, 5}, QStringLiteral("NUMERO"));
    entry.header.addField(QStringLiteral("txtFecha"), {30, 0, 30, 5}, QStringLiteral("FECHA"),
                          QStringLiteral("dd/mm/yyyy"));
    entry.header.addField(QStringLiteral("txtConcepto"), {65, 0, 125, 5},
                          QStringLiteral("CONCEPTO"));
    entry.footer.setHeight(2);
    entry.footer.addLine({0, 1, 190, 0}, 0.2);

    report::Band& detail = r.band(BandKind::Detail);
    detail.setHeight(4);
    detail.addField(QStringLiteral("txtCodigo"), {0, 0, 25, 4}, QStringLiteral("CODIGO"))
        .setFont({QStringLiteral("Courier New"), 8});
    detail.addField(QStringLiteral("txtCuenta"), {30, 0, 60, 4}, QStringLiteral("CUENTA"))
        .setFont({QStringLiteral("Courier New"), 8});
    detail
        .addField(QStringLiteral("txtDebe"), {150, 0, 40, 4}, QStringLiteral("DEBE"),
                  QStringLiteral(",0.00;-,0.00"))
        .setFont({QStringLiteral("Courier New"), 8})
        .setAlign(Align::Right);

    report::Band& summary = r.band(BandKind::Summary);
    summary.setHeight(6);
    summary.addLabel(QStringLiteral("lblTotales"), {0, 1, 40, 5}, QStringLiteral("TOTALES :"));
    // The total label starts with no text.
    summary.addLabel(QStringLiteral("lblTotalDebe"), {150, 1, 40, 5}, QString())
        .setAlign(Align::Right);

    report::Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(8);
    footer.addLine({0, 0.5, 190, 0}, 0.5);
    footer.addSystemField(QStringLiteral("lblPaginas"), {0, 2, 80, 5},
                          QStringLiteral("Página : {page} de {pages}"));
    footer
        .addLabel(QStringLiteral("lblFechaInforme"), {110, 2, 80, 5},
                  QStringLiteral("FECHA INFORME"))
        .setAlign(Align::Right);
}

// Rows of entries: entry k (from 1) holds linesPerEntry lines.
inline report::TableRowSource journalRows(int entries, int linesPerEntry) {
    // These names must match the field names in buildJournal and the group key, or the fields find
    // no column.
    report::TableRowSource rows({QStringLiteral("REF_ASIENTO"), QStringLiteral("NUMERO"),
                                 QStringLiteral("FECHA"), QStringLiteral("CONCEPTO"),
                                 QStringLiteral("CODIGO"), QStringLiteral("CUENTA"),
                                 QStringLiteral("DEBE")});
    for (int e = 1; e <= entries; ++e) {
        for (int l = 1; l <= linesPerEntry; ++l) {
            // Every line of entry e shares key e. The day e % 28 + 1 stays in 1..28, for example e
            // = 28 gives 1. The amount is 123456·l + e hundredths, for example l = 2, e = 3 gives
            // 2469.15.
            rows.addRow({std::int64_t(e), std::int64_t(e), QDate(2024, 3, e % 28 + 1),
                         QStringLiteral("Asiento %1").arg(e),
                         QStringLiteral("1%1").arg(l, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Cuenta %1").arg(l),
                         db::Decimal::fromUnits(123456 * l + e, 2)});
        }
    }
    return rows;
}

// The journal of 40 entries of 2 lines: three pages.
inline report::PageList threeJournalPages() {
    report::Report r;
    buildJournal(r);
    auto rows = journalRows(40, 2);
    return r.generate(rows);
}

// Keeps only text items, in page order.
inline QStringList textsOf(const report::Page& page) {
    QStringList out;
    for (const report::PageItem& item : page.items) {
        if (item.kind == report::PageItem::Kind::Text)
            out.append(item.text);
    }
    return out;
}

// The pointers refer into page.items and are valid only while that page lives unchanged.
inline QList<const report::PageItem*> itemsNamed(const report::Page& page, const QString& name) {
    QList<const report::PageItem*> out;
    for (const report::PageItem& item : page.items) {
        if (item.name == name)
            out.append(&item);
    }
    return out;
}

} // namespace fixtures
