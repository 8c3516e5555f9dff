// The document's page store: pages read back item by item as they were appended, whatever
// mix of recurring and one-off texts, numbers, shapes and places they hold.
#include "platform/report/PageList.h"

#include <QDate>
#include <QLocale>
#include <QTest>

#include <limits>

using namespace report;

namespace {

QString described(const PageItem& item) {
    return QStringLiteral("%1 %2,%3 %4x%5 [%6] %7/%8/%9 %10 pen %11 %12 #%13 band %14%15")
        .arg(int(item.kind))
        .arg(item.rect.left(), 0, 'g', 17)
        .arg(item.rect.top(), 0, 'g', 17)
        .arg(item.rect.width(), 0, 'g', 17)
        .arg(item.rect.height(), 0, 'g', 17)
        .arg(item.text, item.font.family)
        .arg(item.font.pointSize)
        .arg(item.font.bold)
        .arg(int(item.align))
        .arg(item.penWidth)
        .arg(item.name,
             item.number
                 ? QStringLiteral("%1e-%2").arg(item.number->units()).arg(item.number->scale())
                 : QStringLiteral("-"))
        .arg(item.band)
        .arg(item.pageFrame ? QStringLiteral(" of the page") : QString());
}

QStringList described(const Page& page) {
    QStringList items;
    for (const PageItem& item : page.items)
        items << described(item);
    return items;
}

PageItem text(const QString& name, QRectF rect, const QString& text,
              std::optional<db::Decimal> number = std::nullopt) {
    PageItem item;
    item.name = name;
    item.rect = rect;
    item.text = text;
    item.number = number;
    item.font = {QStringLiteral("Arial Narrow"), 7.5, false};
    item.align = Align::Right;
    return item;
}

// A book's page: a header that differs by page, then lines whose tops move with the
// page (a group header pushes them down on odd pages), each with a recurring name, a
// one-off entry number, an amount and a running balance, and now and then an empty
// field, a rule and a box; the header's texts come from the page's own band, the others
// from the bands of the rows.
Page bookPage(int p) {
    Page page;
    PageItem title = text(QStringLiteral("lblTitulo"), {10, 10, 190, 6}, "Año ñandú — €");
    title.font = {QStringLiteral("Courier New"), 12, true};
    title.align = Align::Center;
    PageItem number = text(QStringLiteral("txtPagina"), {170, 18, 30, 4},
                           QStringLiteral("Página %1 de {pages}").arg(p + 1));
    for (PageItem* item : {&title, &number}) {
        item->band = 1;
        item->pageFrame = true;
    }
    page.items << title << number;
    const double first = p % 2 ? 36.5 : 30;
    page.items << text(QStringLiteral("txtCuenta"), {10, first - 6.5, 100, 5},
                       QStringLiteral("Cuenta %1").arg(p % 3));
    if (p % 3 == 2) // one more item: the items after it move on by one
        page.items << text(QStringLiteral("txtCentro"), {120, first - 6.5, 60, 5},
                           QStringLiteral("Centro %1").arg(p));
    for (int line = 0; line < 40; ++line) {
        const int n = p * 40 + line;
        const double top = first + line * 4.25;
        page.items << text(QStringLiteral("txtNumero"), {10, top, 11, 4}, QString::number(n),
                           db::Decimal::fromUnits(n, 0));
        page.items << text(QStringLiteral("txtLeyenda"), {22, top, 50, 4},
                           QStringLiteral("Cobro en caja %1").arg(n % 3));
        const qint64 units = n % 7 == 0 ? -99999999999999 : n * 101;
        page.items << text(QStringLiteral("txtDebe"), {120, top, 20, 4},
                           n % 5 == 0 ? QString() : QString::number(units),
                           n % 5 == 0 ? std::nullopt
                                      : std::optional(db::Decimal::fromUnits(units, 2)));
        page.items << text(
            QStringLiteral("txtSaldo"), {160, top, 30, 4},
            QLocale(QLocale::Spanish, QLocale::Argentina).toString(double(n) * -10000.03, 'f', 2),
            db::Decimal::fromUnits(qint64(n) * -1000003, 2));
        page.items << text(QStringLiteral("txtFecha"), {75, top, 17, 4},
                           QDate(2026, 1, 1).addDays(n % 365).toString(u"dd/MM/yyyy"));
        if (line % 10 == 9) {
            PageItem rule;
            rule.kind = line % 20 == 19 ? PageItem::Kind::Box : PageItem::Kind::Line;
            rule.rect = {10, top + 4, 190, 0};
            rule.penWidth = 0.1 * (line % 3 + 1);
            rule.name = QStringLiteral("linea");
            page.items << rule;
        }
    }
    for (qsizetype i = 2; i < page.items.size(); ++i)
        page.items[i].band = page.items[i].name == QLatin1String("txtNumero") ? 3 : 6;
    return page;
}

} // namespace

class tst_PageStore : public QObject {
    Q_OBJECT

private slots:
    void pagesReadBackAsAppended() {
        // Enough lines for each element to show whether its texts recur.
        PageStore store;
        QList<Page> pages;
        for (int p = 0; p < 120; ++p) {
            Page page = bookPage(p);
            if (p == 7) {
                // A text longer than a block of the store, an extreme number, an empty text
                // with a number and a label whose text repeats a number's.
                page.items << text(QStringLiteral("txtLargo"), {10, 280, 190, 4},
                                   QString(300000, u'x') + QStringLiteral("ñ"));
                page.items << text(QStringLiteral("txtExtremo"), {10, 284, 40, 4}, "min",
                                   db::Decimal::fromUnits(std::numeric_limits<qint64>::min(), 18));
                page.items << text(QStringLiteral("txtVacio"), {60, 284, 40, 4}, QString(),
                                   db::Decimal::fromUnits(0, 2));
                page.items << text(QStringLiteral("txtNumero"), {10, 288, 11, 4},
                                   QStringLiteral("280"));
            }
            const qsizetype waiting = 1; // "Página x de {pages}"
            store.append(page, {waiting});
            pages << page;
        }
        QCOMPARE(store.size(), pages.size());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QStringList expected = described(pages[p]);
            // Until the count is known, "{pages}" reads as the page's own number.
            expected[1].replace(QLatin1String("{pages}"), QString::number(p + 1));
            QCOMPARE(described(store.at(p)), expected);
        }
        store.setPageCount(120);
        const PageStore copy = store;
        for (qsizetype p : {0, 7, 119}) {
            QStringList expected = described(pages[p]);
            expected[1].replace(QLatin1String("{pages}"), QStringLiteral("120"));
            QCOMPARE(described(copy.at(p)), expected);
        }
        store.clear();
        QVERIFY(store.isEmpty());
        store.append(pages[3]);
        QCOMPARE(described(store.first()), described(pages[3]));
        QCOMPARE(copy.size(), 120);
    }

    // A text that recurs is held once, a page keeping its number in a byte or two; texts
    // that never recur stay in their pages, costing no more than themselves.
    void bytesPerItem_data() {
        QTest::addColumn<bool>("recurs");
        QTest::addColumn<int>("bytes"); // at most, per item
        QTest::newRow("a legend on every line") << true << 5;
        QTest::newRow("an entry number on every line") << false << 14;
    }
    void bytesPerItem() {
        QFETCH(bool, recurs);
        QFETCH(int, bytes);
        PageStore store;
        const QString legend = QStringLiteral("Cobro en caja de la sucursal 1");
        for (int p = 0; p < 4000; ++p) {
            Page page;
            for (int line = 0; line < 50; ++line) {
                const int n = 999999 - p * 50 - line;
                page.items << (recurs
                                   ? text(QStringLiteral("txtLeyenda"),
                                          {22, 30 + line * 4.0, 50, 4}, legend)
                                   : text(QStringLiteral("txtNumero"), {10, 30 + line * 4.0, 11, 4},
                                          QString::number(n), db::Decimal::fromUnits(n, 0)));
            }
            store.append(page);
        }
        QVERIFY2(store.heapBytes() < 4000 * 50 * bytes,
                 qPrintable(QString::number(store.heapBytes() / (4000.0 * 50))));
        QCOMPARE(store.at(3999).items.at(49).text, recurs ? legend : QStringLiteral("800000"));
    }
};

QTEST_GUILESS_MAIN(tst_PageStore)
#include "tst_PageStore.moc"
