/*
 * Drives report::PageFlow the way a report generator would. Each page starts with a body from 0 to
 * 100, then places the header. For every band the test asks whether it fits, opening a new page
 * with its header when it does not, then places the band and checks its page and top.
 */
#include "platform/report/PageFlow.h"

#include <QTest>

using report::PageFlow;

class tst_PageFlow : public QObject {
    Q_OBJECT

private slots:
    void placesBands_data();
    void placesBands();
};

void tst_PageFlow::placesBands_data() {
    // A body from 0 to 100 mm after a header of `header` mm; each band is placed,
    // breaking to a new page when it does not fit. Expected: page and top of each band.
    QTest::addColumn<double>("header");
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<double>>("tops");
    QTest::newRow("all fit") << 0.0 << QList<double>{30, 30, 30} << QList<int>{1, 1, 1}
                             << QList<double>{0, 30, 60};
    // 50 + 50 fills the body exactly and stays. The band of 1 goes to page 2.
    QTest::newRow("exact fit stays")
        << 0.0 << QList<double>{50, 50, 1} << QList<int>{1, 1, 2} << QList<double>{0, 50, 0};
    QTest::newRow("break") << 0.0 << QList<double>{40, 40, 40} << QList<int>{1, 1, 2}
                           << QList<double>{0, 40, 0};
    // With the header ending at 20, bands start at 20 and 60. The third would end at 140, so it
    // moves to page 2 at 20.
    QTest::newRow("header on every page")
        << 20.0 << QList<double>{40, 40, 40} << QList<int>{1, 1, 2} << QList<double>{20, 60, 20};
    // A band taller than the body is still placed on an empty page. The next band then starts a
    // new page.
    QTest::newRow("oversized band on a fresh page")
        << 0.0 << QList<double>{150, 10} << QList<int>{1, 2} << QList<double>{0, 0};
    // After other bands, the 150 band moves to page 2 and fills it. The band of 5 then needs page
    // 3.
    QTest::newRow("oversized band after others")
        << 10.0 << QList<double>{10, 150, 5} << QList<int>{1, 2, 3} << QList<double>{10, 10, 10};
    // Zero-height bands fit even at the very end of the body.
    QTest::newRow("zero height") << 0.0 << QList<double>{100, 0, 0} << QList<int>{1, 1, 1}
                                 << QList<double>{0, 100, 100};
}

void tst_PageFlow::placesBands() {
    QFETCH(double, header);
    QFETCH(QList<double>, heights);
    QFETCH(QList<int>, pages);
    QFETCH(QList<double>, tops);
    PageFlow flow;
    int page = 1;
    flow.startPage(0, 100);
    flow.placeHeader(header);
    for (qsizetype i = 0; i < heights.size(); ++i) {
        if (!flow.fits(heights.at(i))) {
            ++page;
            flow.startPage(0, 100);
            flow.placeHeader(header);
        }
        const double top = flow.placeBody(heights.at(i));
        QCOMPARE(page, pages.at(i));
        QCOMPARE(top, tops.at(i));
    }
}

QTEST_APPLESS_MAIN(tst_PageFlow)
#include "tst_PageFlow.moc"
