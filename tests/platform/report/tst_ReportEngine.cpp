/*
 * Tests report generation from TableRowSource rows into PageList pages, mostly on the A4 journal
 * layout from fixtures::buildJournal. Results are checked through item texts and positions in
 * millimetres. Covered are page headers and footers, group breaks, the summary, word wrap growing
 * a band, onPrint handlers, disabled elements and bands, landscape paper, and the per-page
 * callback that can stop generation. Value and date formatting patterns are also tested, along
 * with the mapping of fonts to installed families, text measurement at a fixed resolution and
 * shrinking a font to fit a width.
 */
#include "ReportFixtures.h"

#include "platform/report/Formatting.h"
#include "platform/report/TextMeter.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace report;
using fixtures::textsOf;

class tst_ReportEngine : public QObject {
    Q_OBJECT

private slots:
    void emptySourceGivesOnePageWithHeaderAndFooter();
    void headerAndFooterOnEveryPage();
    void groupsBreakOnValueChanges_data();
    void groupsBreakOnValueChanges();
    void groupHeaderNotRepeatedOnNewPage();
    void groupFooterPrintsLastRowOfItsRun();
    void summaryOnceAtTheEnd();
    void wordWrapGrowsTheBand();
    void printHandlerChangesAndSuppresses();
    void disabledElementDoesNotPrint();
    void landscapePage();
    void pixelsOfTheLayouts();
    void announcesEachPageAndStopsWhenAsked();
    void numberFieldsKeepTheirValue();
    void formatsValues_data();
    void formatsValues();
    void formatsDateTimes_data();
    void formatsDateTimes();
    void fontsMapToInstalledStandIns_data();
    void fontsMapToInstalledStandIns();
    void measuresAtFixedResolution();
    void fitsTextByHalfPoints_data();
    void fitsTextByHalfPoints();
};

void tst_ReportEngine::emptySourceGivesOnePageWithHeaderAndFooter() {
    Report r;
    fixtures::buildJournal(r);
    // No entries at all still give one page with the page header, column titles, page footer and
    // summary, but no group header.
    auto rows = fixtures::journalRows(0, 0);
    const PageList pages = r.generate(rows);
    QCOMPARE(pages.pages.size(), 1);
    const QStringList texts = textsOf(pages.pages.first());
    QVERIFY(texts.contains("EMPRESA DEMO"));
    QVERIFY(texts.contains("Informe Diario"));
    QVERIFY(texts.contains("PÁGINA : 1"));
    QVERIFY(texts.contains("CÓDIGO"));
    QVERIFY(texts.contains("Página : 1 de 1"));
    QVERIFY(texts.contains("TOTALES :"));
    QVERIFY(fixtures::itemsNamed(pages.pages.first(), "txtConcepto").isEmpty());
}

void tst_ReportEngine::headerAndFooterOnEveryPage() {
    Report r;
    fixtures::buildJournal(r);
    // Body: from 10 + 16 + 7 = 33 to 297 - 15 - 8 = 274 mm, 241 mm. An entry of two
    // lines takes 5 + 2 * 4 + 2 = 15 mm, so 16 entries stand on a page: 80 entries, 5 pages.
    r.band(BandKind::Summary).setEnabled(false); // it would take a sixth page
    auto rows = fixtures::journalRows(80, 2);
    const PageList pages = r.generate(rows);
    // At 16 entries a page, 80 entries take exactly 5 pages.
    QCOMPARE(pages.pages.size(), 5);
    for (int p = 0; p < 5; ++p) {
        const Page& page = pages.pages.at(p);
        const QStringList texts = textsOf(page);
        QVERIFY2(texts.contains(QStringLiteral("PÁGINA : %1").arg(p + 1)),
                 qPrintable(QString::number(p)));
        QVERIFY(texts.contains(QStringLiteral("Página : %1 de 5").arg(p + 1)));
        QCOMPARE(texts.count("CÓDIGO"), 1);
        // The header sits at the 10 mm top margin and the footer label at 276 mm on every page.
        QCOMPARE(fixtures::itemsNamed(page, "lblEmpresa").first()->rect.top(), 10.0);
        QCOMPARE(fixtures::itemsNamed(page, "lblFechaInforme").first()->rect.top(), 276.0);
        // Sixteen group headers fill the page, and the first one begins where the body starts, at
        // 33 mm.
        QCOMPARE(fixtures::itemsNamed(page, "txtConcepto").size(), 16);
        QCOMPARE(fixtures::itemsNamed(page, "txtConcepto").first()->rect.top(), 33.0);
        // Every item stays inside the 10 mm side margins of the 210 mm page; the 0.0001 absorbs
        // rounding in left plus width.
        for (const PageItem& item : page.items)
            QVERIFY2(item.rect.left() >= 10 && item.rect.right() <= 200.0001,
                     qPrintable(item.name));
    }
    // Page 1 holds entries 1 to 16, so page 2 opens with entry 17.
    QCOMPARE(fixtures::itemsNamed(pages.pages.at(1), "txtConcepto").first()->text, "Asiento 17");
}

void tst_ReportEngine::groupsBreakOnValueChanges_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("one run") << QList<int>{1, 1, 1} << QStringList{"1"};
    QTest::newRow("two runs") << QList<int>{1, 1, 2} << QStringList{"1", "2"};
    // A header prints on each change of key, not once per distinct value: in 1, 2, 2, 1 the
    // returning 1 gets a second header.
    QTest::newRow("value comes back") << QList<int>{1, 2, 2, 1} << QStringList{"1", "2", "1"};
    QTest::newRow("every row") << QList<int>{3, 2, 1} << QStringList{"3", "2", "1"};
}

void tst_ReportEngine::groupsBreakOnValueChanges() {
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, headers);
    Report r;
    fixtures::buildJournal(r);
    // These are the columns the journal layout reads. REF_ASIENTO and NUMERO both carry the key,
    // so the group header's number shows the key itself.
    TableRowSource rows({"REF_ASIENTO", "NUMERO", "FECHA", "CONCEPTO", "CODIGO", "CUENTA", "DEBE"});
    for (int key : keys)
        rows.addRow({std::int64_t(key), std::int64_t(key), QDate(2024, 1, key),
                     QStringLiteral("Asiento %1").arg(key), QStringLiteral("C"),
                     QStringLiteral("Caja"), fixtures::amount("1")});
    const PageList pages = r.generate(rows);
    QCOMPARE(pages.pages.size(), 1);
    const Page first = pages.pages.first();
    QStringList printed;
    for (const PageItem* item : fixtures::itemsNamed(first, "txtNumero"))
        printed.append(item->text);
    QCOMPARE(printed, headers);
    // Each group header stands before its first row; each footer rule after its last.
    QCOMPARE(fixtures::itemsNamed(pages.pages.first(), "txtCodigo").size(), keys.size());
    // Group footer rules are the lines with a pen width of 0.2. There is one per run, so their
    // count equals the number of headers.
    int rules = 0;
    for (const PageItem& item : first.items)
        rules += item.kind == PageItem::Kind::Line && qFuzzyCompare(item.penWidth, 0.2) ? 1 : 0;
    QCOMPARE(rules, headers.size());
}

void tst_ReportEngine::groupHeaderNotRepeatedOnNewPage() {
    Report r;
    fixtures::buildJournal(r);
    // One entry with 150 lines forms a single group that spans at least three pages.
    auto rows = fixtures::journalRows(1, 150);
    const PageList pages = r.generate(rows);
    QVERIFY(pages.pages.size() >= 3);
    int headers = 0;
    for (const Page& page : pages.pages)
        headers += int(fixtures::itemsNamed(page, "txtConcepto").size());
    QCOMPARE(headers, 1);
    // Because the header is not repeated, the second page's first detail line starts at the body
    // top, 33 mm.
    QCOMPARE(fixtures::itemsNamed(pages.pages.at(1), "txtCodigo").first()->rect.top(), 33.0);
}

void tst_ReportEngine::groupFooterPrintsLastRowOfItsRun() {
    Report r;
    // The footer shows the DEBITOS value of the last row of each run, not a sum. Key 1 gives
    // 1234.5 and key 2 gives 7.
    report::Group& g = r.addGroup("GroupCuentas", "REF_CUENTA");
    g.footer.setHeight(5);
    g.footer.addLabel("lblTotal", {0, 0, 30, 5}, "TOTAL :");
    g.footer.addField("txtDebitos", {100, 0, 40, 5}, "DEBITOS", ",0.00").setAlign(Align::Right);
    r.band(BandKind::Detail).setHeight(4);
    r.band(BandKind::Detail).addField("txtDetalle", {0, 0, 40, 4}, "DEBITOS", ",0.00");
    TableRowSource rows({"REF_CUENTA", "DEBITOS"});
    rows.addRow({std::int64_t(1), fixtures::amount("10")});
    rows.addRow({std::int64_t(1), fixtures::amount("1234.5")});
    rows.addRow({std::int64_t(2), fixtures::amount("7")});
    const PageList pages = r.generate(rows);
    const Page first = pages.pages.first();
    QStringList totals;
    for (const PageItem* item : fixtures::itemsNamed(first, "txtDebitos"))
        totals.append(item->text);
    // ",0.00" turns 1234.5 into 1.234,50, with dot grouping and decimal comma.
    QCOMPARE(totals, (QStringList{"1.234,50", "7,00"}));
}

void tst_ReportEngine::summaryOnceAtTheEnd() {
    Report r;
    fixtures::buildJournal(r);
    // Forty entries of three lines each run beyond one page.
    auto rows = fixtures::journalRows(40, 3);
    const PageList pages = r.generate(rows);
    QVERIFY(pages.pages.size() > 1);
    for (qsizetype p = 0; p < pages.pages.size(); ++p)
        QCOMPARE(textsOf(pages.pages.at(p)).count("TOTALES :"),
                 p + 1 == pages.pages.size() ? 1 : 0);
    const Page last = pages.pages.last();
    const PageItem* summary = fixtures::itemsNamed(last, "lblTotales").first();
    // The summary comes after every detail line of the last page.
    for (const PageItem* line : fixtures::itemsNamed(last, "txtCodigo"))
        QVERIFY(line->rect.top() < summary->rect.top());
}

void tst_ReportEngine::wordWrapGrowsTheBand() {
    Report r;
    Band& detail = r.band(BandKind::Detail);
    detail.setHeight(4);
    // Only txtCuenta wraps, and the row's band grows with it, pushing the next row down past its 4
    // mm height.
    detail.addField("txtCuenta", {10, 0, 25, 4}, "CUENTA").setWordWrap(true);
    detail.addField("txtCodigo", {0, 0, 10, 4}, "CODIGO");
    TableRowSource rows({"CODIGO", "CUENTA"});
    rows.addRow({QStringLiteral("1"), QStringLiteral("Deudores por ventas del exterior")});
    rows.addRow({QStringLiteral("2"), QStringLiteral("Caja")});
    const PageList pages = r.generate(rows);
    const Page first = pages.pages.first();
    const auto lines = fixtures::itemsNamed(first, "txtCuenta");
    // Courier 10 pt is 2.117 mm a character: 25 mm hold 11 characters.
    QStringList texts;
    for (const PageItem* item : lines)
        texts.append(item->text);
    // Breaks fall at spaces within 11 characters. "Deudores por" is 12 characters, so "Deudores"
    // stands alone; "por ventas" is 10 and fits; "del exterior" is 12, so it splits.
    QCOMPARE(texts, (QStringList{"Deudores", "por ventas", "del", "exterior", "Caja"}));
    const double lineHeight = TextMeter::lineHeight(r.font());
    QVERIFY(lineHeight > 3.5 && lineHeight < 5);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines.at(i)->rect.top(), 10 + i * lineHeight);
    const auto codes = fixtures::itemsNamed(first, "txtCodigo");
    // The first row took four lines, so the second row, both its code and its account, starts at
    // 10 plus four line heights.
    QCOMPARE(codes.at(1)->rect.top(), 10 + 4 * lineHeight);
    QCOMPARE(lines.at(4)->rect.top(), 10 + 4 * lineHeight);
}

void tst_ReportEngine::printHandlerChangesAndSuppresses() {
    Report r;
    fixtures::buildJournal(r);
    r.element("lblFechaInforme")->onPrint([](PrintEvent& e) {
        // A handler can replace an element's text before the element is placed.
        e.text = formatDateTime("dd/mm/yyyy hh:mm", QDateTime(QDate(2024, 3, 5), QTime(9, 7)),
                                QLocale());
    });
    r.element("txtDebe")->onPrint([](PrintEvent& e) {
        // Clearing print drops the item: one line of each entry has code 1002, so 2 entries of 3
        // lines leave 4 debit items against 6 codes.
        if (std::get<QString>(e.rows.value("CODIGO")) == "1002")
            e.print = false;
    });
    r.element("lblTotalDebe")->onPrint([](PrintEvent& e) { e.text = "9.999,00"; });
    auto rows = fixtures::journalRows(2, 3);
    const PageList pages = r.generate(rows);
    const Page& page = pages.pages.first();
    QCOMPARE(fixtures::itemsNamed(page, "lblFechaInforme").first()->text, "05/03/2024 09:07");
    QCOMPARE(fixtures::itemsNamed(page, "txtDebe").size(), 4);
    QCOMPARE(fixtures::itemsNamed(page, "txtCodigo").size(), 6);
    QCOMPARE(fixtures::itemsNamed(page, "lblTotalDebe").first()->text, "9.999,00");
    // The label's own text is gone once the handler has replaced it.
    QVERIFY(!textsOf(page).contains("FECHA INFORME"));
}

void tst_ReportEngine::disabledElementDoesNotPrint() {
    Report r;
    fixtures::buildJournal(r);
    // A disabled element or band leaves no items, while the rest of its band still prints.
    r.element("lblCuenta")->setEnabled(false);
    r.band(BandKind::Summary).setEnabled(false);
    auto rows = fixtures::journalRows(1, 1);
    const QStringList texts = textsOf(r.generate(rows).pages.first());
    QVERIFY(!texts.contains("CUENTA"));
    QVERIFY(!texts.contains("TOTALES :"));
    QVERIFY(texts.contains("CÓDIGO"));
}

void tst_ReportEngine::landscapePage() {
    Report r;
    fixtures::buildJournal(r);
    r.pageSetup().orientation = Orientation::Landscape;
    // In landscape the band width is 297 less 10 mm on each side.
    QCOMPARE(r.pageSetup().bandWidth(), 277.0);
    auto rows = fixtures::journalRows(35, 2);
    const PageList pages = r.generate(rows);
    QCOMPARE(pages.paperSize, QSizeF(297, 210));
    // Body from 33 to 210 - 15 - 8 = 187 mm: 154 mm hold 10 entries of 15 mm.
    QCOMPARE(pages.pages.size(), 4);
    QCOMPARE(fixtures::itemsNamed(pages.pages.first(), "txtConcepto").size(), 10);
    QCOMPARE(fixtures::itemsNamed(pages.pages.first(), "lblFechaInforme").first()->rect.top(),
             189.0);
    // At 10 entries a page, 35 entries need 4 pages.
    QCOMPARE(textsOf(pages.pages.last()).count("Página : 4 de 4"), 1);
}

void tst_ReportEngine::pixelsOfTheLayouts() {
    // px converts pixels at 96 per inch to millimetres. 1047 px is 277.02 mm, or 2770 tenths; 718
    // px is 189.97 mm, and a tenth of that rounds to 19.
    QCOMPARE(qRound(px(1047) * 10), 2770);
    QCOMPARE(qRound(px(718) / 10), 19);
    QCOMPARE(px(96), 25.4);
}

void tst_ReportEngine::announcesEachPageAndStopsWhenAsked() {
    Report r;
    fixtures::buildJournal(r);
    r.band(BandKind::Summary).setEnabled(false);
    auto rows = fixtures::journalRows(80, 2);
    PageList out;
    QList<int> announced;
    qsizetype seen = 0;
    // The callback runs after each page with the running count, once that page is already in out;
    // returning true goes on.
    r.generate(rows, out, [&](int count) {
        announced.append(count);
        seen = out.pages.size();
        return seen == count;
    });
    QCOMPARE(seen, 5);
    QCOMPARE(announced, (QList<int>{1, 2, 3, 4, 5}));

    PageList stopped;
    // Returning false when the count reaches 2 stops generation with two pages.
    r.generate(rows, stopped, [](int count) { return count < 2; });
    QCOMPARE(stopped.pages.size(), 2);
}

void tst_ReportEngine::numberFieldsKeepTheirValue() {
    Report r;
    fixtures::buildJournal(r);
    auto rows = fixtures::journalRows(1, 1);
    const Page first = r.generate(rows).pages.first();
    const PageItem* debe = fixtures::itemsNamed(first, "txtDebe").first();
    QCOMPARE(debe->text, "1.234,57");
    QVERIFY(debe->number.has_value());
    // The field shows formatted text but also keeps the exact decimal it came from.
    QCOMPARE(*debe->number, fixtures::amount("1234.57"));
}

void tst_ReportEngine::formatsValues_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The part after ";" is the pattern for negative values.
    QTest::newRow("amount") << Value(fixtures::amount("1234567.5")) << ",0.00;-,0.00"
                            << "1.234.567,50";
    QTest::newRow("negative amount") << Value(fixtures::amount("-0.5")) << ",0.00;-,0.00"
                                     << "-0,50";
    QTest::newRow("no grouping") << Value(fixtures::amount("1234")) << "0.00"
                                 << "1234,00";
    // An empty pattern still prints a decimal with two places and a comma.
    QTest::newRow("plain decimal") << Value(fixtures::amount("12.3")) << ""
                                   << "12,30";
    QTest::newRow("integer") << Value(std::int64_t(42)) << ""
                             << "42";
    QTest::newRow("integer formatted") << Value(std::int64_t(4200)) << ",0.00"
                                       << "4.200,00";
    QTest::newRow("text") << Value(QStringLiteral("Caja")) << ""
                          << "Caja";
    QTest::newRow("date") << Value(QDate(2024, 3, 5)) << "dd/mm/yyyy"
                          << "05/03/2024";
    QTest::newRow("date default") << Value(QDate(2024, 12, 31)) << ""
                                  << "31/12/2024";
    // A null value prints as empty text whatever the pattern.
    QTest::newRow("null") << Value() << ",0.00"
                          << "";
}

void tst_ReportEngine::formatsValues() {
    QFETCH(Value, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, format, QLocale()), expected);
}

void tst_ReportEngine::formatsDateTimes_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // After hh, mm means minutes, so 09:07 here, while before it mm is the month.
    QTest::newRow("footer date") << "dd/mm/yyyy hh:mm"
                                 << "05/03/2024 09:07";
    QTest::newRow("short") << "d/m/yy"
                           << "5/3/24";
    QTest::newRow("minutes with n") << "hh:nn:ss"
                                    << "09:07:02";
    // mmmm gives the month's full name in the locale, and quoted text is copied as it stands.
    QTest::newRow("month name") << "d 'de' mmmm"
                                << "5 de marzo";
    QTest::newRow("upper case") << "DD/MM/YYYY"
                                << "05/03/2024";
}

void tst_ReportEngine::formatsDateTimes() {
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 2));
    QCOMPARE(formatDateTime(pattern, moment, QLocale()), expected);
}

void tst_ReportEngine::fontsMapToInstalledStandIns_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Verdana") << "Verdana"
                             << "DejaVu Sans";
    QTest::newRow("Arial Narrow") << "Arial Narrow"
                                  << "Liberation Sans Narrow";
}

void tst_ReportEngine::fontsMapToInstalledStandIns() {
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    // QFontInfo reports the family actually resolved, so this checks what is installed and chosen,
    // not only the name that was asked for.
    QCOMPARE(QFontInfo(TextMeter::qfont({family, 10, false})).family(), standIn);
}

void tst_ReportEngine::measuresAtFixedResolution() {
    // Courier's advance is 0.6 em: ten characters of 10 pt are 60 pt = 21.17 mm.
    QVERIFY(qAbs(TextMeter::width("0123456789", {"Courier New", 10, false}) - 21.17) < 0.03);
    QVERIFY(qAbs(TextMeter::width("0123456789", {"Courier New", 8, false}) - 16.93) < 0.03);
}

void tst_ReportEngine::fitsTextByHalfPoints_data() {
    // Ten characters of Courier New are 2.117 mm per point.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("fits as it is") << 21.2 << 5.0 << 10.0;
    // 21.0 is below 21.17, so the size drops by half a point to 9.5, which gives 20.11 mm and
    // fits.
    QTest::newRow("half a point less") << 21.0 << 5.0 << 9.5;
    // At 9.5 pt the text is 20.11 mm, still too wide for 20.0, so the size drops to 9 pt, which
    // gives 19.05 mm.
    QTest::newRow("a point less") << 20.0 << 5.0 << 9.0;
    // 6 pt gives 12.70 mm, which fits in 12.8, while 6.5 pt would give 13.76 mm.
    QTest::newRow("down to the smallest") << 12.8 << 5.0 << 6.0;
    // Nothing fits 5 mm, so the size stops at the smallest allowed, 6, even though it overflows.
    QTest::newRow("never below the smallest") << 5.0 << 6.0 << 6.0;
}

void tst_ReportEngine::fitsTextByHalfPoints() {
    QFETCH(double, width);
    QFETCH(double, smallest);
    QFETCH(double, pointSize);
    const Font fitted = TextMeter::fit("0123456789", {"Courier New", 10, true}, width, smallest);
    QCOMPARE(fitted.pointSize, pointSize);
    // Fitting changes only the size: the family and bold stay as given.
    QCOMPARE(fitted.family, QStringLiteral("Courier New"));
    QVERIFY(fitted.bold);
}

QTEST_MAIN(tst_ReportEngine)
#include "tst_ReportEngine.moc"
