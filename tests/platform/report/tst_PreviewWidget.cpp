/*
 * Tests PreviewWidget showing a Document built from journal fixture pages. Page numbers outside
 * the document and zooms outside 2 to 2000 are ignored. Fitting to the width is redone on each
 * resize until a zoom is set by hand, and fitting the whole page bounds the height. The widget
 * also re-emits pageAvailable when its document announces a page appended during generation.
 */
#include "ReportFixtures.h"

#include "platform/report/PreviewWidget.h"

#include <QSignalSpy>
#include <QTest>

using namespace report;

namespace {

// Builds the journal layout and generates its pages for the given number of entries, each with two
// lines. Forty entries give the three pages the first test relies on.
PageList pagesOf(int entries) {
    Report r;
    fixtures::buildJournal(r);
    auto rows = fixtures::journalRows(entries, 2);
    return r.generate(rows);
}

} // namespace

class tst_PreviewWidget : public QObject {
    Q_OBJECT

private slots:
    void pageNumbersOutsideTheDocumentAreIgnored();
    void zoomsOutsideTheRangeAreIgnored_data();
    void zoomsOutsideTheRangeAreIgnored();
    void fitIsKeptOnResizeUntilAZoomIsSet();
    void wholePageFitsBothWays();
    void announcesPagesOfItsDocument();
};

void tst_PreviewWidget::pageNumbersOutsideTheDocumentAreIgnored() {
    Document document(pagesOf(40), nullptr);
    QCOMPARE(document.pageCount(), 3);
    PreviewWidget preview;
    preview.setDocument(&document);
    QCOMPARE(preview.pageNumber(), 1);
    // 0 and -1 lie before the first page and 4 lies past the last of three, so each call is
    // dropped and the page stays 1.
    for (int n : {0, -1, 4})
        preview.setPageNumber(n);
    QCOMPARE(preview.pageNumber(), 1);
    preview.setPageNumber(3);
    QCOMPARE(preview.pageNumber(), 3);
    // Once on page 3, asking for 4 is still refused: a bad number leaves the current page as it is
    // rather than resetting it.
    preview.setPageNumber(4);
    QCOMPARE(preview.pageNumber(), 3);
}

void tst_PreviewWidget::zoomsOutsideTheRangeAreIgnored_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("expected");
    QTest::newRow("lowest") << 2 << 2;
    // A refused zoom leaves the widget's starting zoom, which is 100 in every rejected row.
    QTest::newRow("below") << 1 << 100;
    QTest::newRow("zero") << 0 << 100;
    QTest::newRow("highest") << 2000 << 2000;
    QTest::newRow("above") << 2001 << 100;
    QTest::newRow("inside") << 125 << 125;
}

void tst_PreviewWidget::zoomsOutsideTheRangeAreIgnored() {
    QFETCH(int, zoom);
    QFETCH(int, expected);
    PreviewWidget preview;
    preview.setZoom(zoom);
    QCOMPARE(preview.zoom(), expected);
    // The page is drawn at that zoom: A4 is 210 mm, 794 pixels at 100 %.
    QCOMPARE(preview.widget()->width(), int(std::ceil(210 * PreviewWidget::pixelsPerMm(expected))));
}

void tst_PreviewWidget::fitIsKeptOnResizeUntilAZoomIsSet() {
    Document document(pagesOf(3), nullptr);
    PreviewWidget preview;
    preview.setDocument(&document);
    preview.resize(600, 400);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.zoomToWidth();
    const int narrow = preview.zoom();
    // The viewport of a 600-pixel window is narrower than the 794 pixels of A4 at 100 %, so
    // fitting the width lands between 50 and 80.
    QVERIFY(narrow > 50 && narrow < 80);
    QVERIFY(preview.widget()->width() <= preview.viewport()->width());
    preview.resize(1200, 400);
    // The refit after resizing is polled for. Doubling the window roughly doubles the zoom, and
    // the 10 allows for the viewport's fixed margins.
    QTRY_VERIFY(preview.zoom() > 2 * narrow - 10);
    const int wide = preview.zoom();
    // Setting a zoom by hand ends fitting: after shrinking back and waiting, the zoom keeps the
    // value that was set.
    preview.setZoom(wide + 25);
    preview.resize(600, 400);
    QTest::qWait(20);
    QCOMPARE(preview.zoom(), wide + 25);
}

void tst_PreviewWidget::wholePageFitsBothWays() {
    Document document(pagesOf(3), nullptr);
    PreviewWidget preview;
    preview.setDocument(&document);
    preview.resize(1000, 500);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.zoomToPage();
    // In a window wider than it is tall, fitting the page is bounded by the height, and it fills
    // that height to within 10 pixels.
    QVERIFY(preview.widget()->height() <= preview.viewport()->height());
    QVERIFY(preview.widget()->height() > preview.viewport()->height() - 10);
}

void tst_PreviewWidget::announcesPagesOfItsDocument() {
    Document document;
    PreviewWidget preview;
    preview.setDocument(&document);
    QSignalSpy spy(&preview, &PreviewWidget::pageAvailable);
    // The page is put straight into the list being generated and then announced. The preview
    // passes on the new count, 1, and its own page count follows.
    document.pageListForGeneration().pages.append(Page());
    document.announcePage();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), 1);
    QCOMPARE(preview.pageCount(), 1);
}

QTEST_MAIN(tst_PreviewWidget)
#include "tst_PreviewWidget.moc"
