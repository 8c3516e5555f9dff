/*
 * Tests the report host that every layout derives from: its page defaults, the shared header and
 * footer it puts on each prepared page, the report date text, the row sources that feed a data set
 * into a layout, and the preview and print paths. Each test builds a bare host or the derived
 * TfrmInformePrueba over a BooksQuery on the OpenBooks that init creates anew for every test. It
 * calls Prepare to get a PageList and finds the positioned PageItems by name. Values handed in
 * with setValor are read by the next Prepare, so a later setValor shows only in a later run.
 */
#include "ReportHostFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"

#include "accounting/framework/ReportRows.h"
#include "accounting/framework/StandardReport.h"
#include "platform/report/Export.h"

#include "accounting/mainwindow/Startup.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using report::PageItem;
using report::PageList;

namespace {

// Returns the first item on the page with that name, or nullptr when none has it, so callers can
// QVERIFY presence before using the pointer.
const PageItem* itemNamed(const report::Page& page, const QString& name) {
    for (const PageItem& item : page.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Collects every Line item on the page in page order; the pointers point into the page's own items
// and last only as long as that page.
QList<const PageItem*> lines(const report::Page& page) {
    QList<const PageItem*> found;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Kind::Line)
            found.append(&item);
    return found;
}

// Gets the printed PDF's text by running the external pdftotext tool with -layout and "-" to send
// it to standard output. A wait over 60 seconds or a non-zero exit returns a marker string
// instead, so the caller's contains checks fail with readable text.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A layout as the books are written against the host: rows of its data set in the
// detail, a handed-in total in the summary.
class TfrmInformePrueba : public TfrmStandardReport {
public:
    // Builds a one-title layout: the detail band repeats CODIGO and DESCRIPCION for each data set
    // row, detailHeight tall per row, and the summary band shows a label and the TOTAL_DEBITOS
    // value handed in through setValor, masked with ",0.00" and right-aligned. A taller detail
    // height fits fewer rows on a page, which the multi-page test uses.
    TfrmInformePrueba(QWidget* owner, db::DataSet* dataSet, double detailHeight = 5)
        : TfrmStandardReport(owner) {
        Report.setTitle(QStringLiteral("Plan de Cuentas"));
        DataSet = dataSet;
        report::Band& detail = Report.band(report::BandKind::Detail);
        detail.setHeight(detailHeight);
        detail.addField(QStringLiteral("txtCodigo"), {0, 0, 30, 5}, QStringLiteral("CODIGO"));
        detail.addField(QStringLiteral("txtDescripcion"), {35, 0, 80, 5},
                        QStringLiteral("DESCRIPCION"));
        report::Band& summary = Report.band(report::BandKind::Summary);
        summary.setHeight(6);
        summary.addLabel(QStringLiteral("lblTotales"), {0, 1, 40, 5}, QStringLiteral("TOTALES :"));
        summary
            .addField(QStringLiteral("lblTotalDebitos"), {120, 1, 70, 5},
                      QStringLiteral("TOTAL_DEBITOS"), QStringLiteral(",0.00"))
            .setAlign(report::Align::Right);
    }
};

// Lists the chart of accounts in code order; on the sample books the tests expect five rows from
// it.
const QString cuentasSql =
    QStringLiteral("select CODIGO, DESCRIPCION from CUENTAS order by CODIGO");

} // namespace

class tst_StandardReport : public QObject {
    Q_OBJECT

    std::unique_ptr<OpenBooks> m_books;

private slots:
    void initTestCase() { InitMarvesta(); }
    // A fresh OpenBooks for each test, released in cleanup, so each test's host reads the same
    // starting books.
    void init() { m_books = std::make_unique<OpenBooks>(); }
    void cleanup() { m_books.reset(); }

    // Pins what every layout inherits from the host constructor: a hidden widget parented to the
    // owner, portrait 210 by 297 paper, 10 margins except 15 at the bottom, header on the first
    // page, footer on the last, one copy, both page bounds at 0, and the base font. The printable
    // width of 190 is 210 less the two side margins of 10.
    void hostStartsEveryLayoutTheSameWay() {
        QWidget owner;
        TfrmStandardReport host(&owner);
        QVERIFY(!host.isVisible());
        QCOMPARE(host.parent(), &owner);
        const report::PageSetup& setup = host.Report.pageSetup();
        QCOMPARE(setup.orientation, report::Orientation::Portrait);
        QCOMPARE(setup.paperSize(), QSizeF(210, 297));
        QCOMPARE(setup.topMargin, 10.0);
        QCOMPARE(setup.bottomMargin, 15.0);
        QCOMPARE(setup.leftMargin, 10.0);
        QCOMPARE(setup.rightMargin, 10.0);
        QVERIFY(setup.pageHeaderOnFirstPage);
        QVERIFY(setup.pageFooterOnLastPage);
        QCOMPARE(host.Report.font(), (report::Font{QStringLiteral("Courier New"), 10}));
        QCOMPARE(host.Report.printerSettings().copies, 1);
        QCOMPARE(host.Report.printerSettings().fromPage, 0);
        QCOMPARE(host.Report.printerSettings().toPage, 0);
        QCOMPARE(host.AnchoImpresion(), 190.0);
    }

    // Runs the empty-report check twice, once with no data set at all and once with a query whose
    // where 1 = 0 yields no rows; both must still give exactly one page with the shared bands.
    void sharedHeaderAndFooterOnAnEmptyReport_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no data set") << QString();
        QTest::newRow("data set without rows")
            << QStringLiteral("select CODIGO from CUENTAS where 1 = 0");
    }
    // Only the title is set on the host here; the company and year texts arrive without the test
    // setting them, and every header and footer item must be present even with nothing in the
    // detail.
    void sharedHeaderAndFooterOnAnEmptyReport() {
        QFETCH(QString, sql);
        std::unique_ptr<BooksQuery> query =
            sql.isEmpty() ? nullptr : std::make_unique<BooksQuery>(sql);
        TfrmStandardReport host(nullptr);
        host.Report.setTitle(QStringLiteral("Balance de Sumas y Saldos"));
        host.DataSet = query ? &query->dataSet : nullptr;

        // Reading the clock on both sides of Prepare brackets the moment the footer date is taken,
        // so the check below accepts either minute if Prepare runs across a minute change.
        const QDateTime before = QDateTime::currentDateTime();
        const PageList pages = host.Prepare();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(pages.pages.size(), 1);
        const report::Page& page = pages.pages.first();

        const PageItem* empresa = itemNamed(page, QStringLiteral("txtEmpresa"));
        const PageItem* ejercicio = itemNamed(page, QStringLiteral("txtEjercicio"));
        const PageItem* titulo = itemNamed(page, QStringLiteral("lblTitulo"));
        const PageItem* pagina = itemNamed(page, QStringLiteral("lblPagina"));
        const PageItem* numero = itemNamed(page, QStringLiteral("txtPagina"));
        const PageItem* fecha = itemNamed(page, QStringLiteral("lblFechaInforme"));
        QVERIFY(empresa && ejercicio && titulo && pagina && numero && fecha);

        QCOMPARE(empresa->text, QStringLiteral("Quorlane S.A."));
        QCOMPARE(empresa->font.pointSize, 16.0);
        QCOMPARE(empresa->align, report::Align::Center);
        QCOMPARE(empresa->rect.top(), 10.0); // the top margin
        QCOMPARE(empresa->rect.left(), 10.0);
        // A right edge of 200 is the left margin of 10 plus the printable width of 190, so the
        // company name spans the whole printable width.
        QCOMPARE(empresa->rect.right(), 200.0);

        QCOMPARE(ejercicio->text, QStringLiteral("Ejercicio 2026"));
        QCOMPARE(ejercicio->font.pointSize, 10.0);
        QCOMPARE(ejercicio->align, report::Align::Left);
        QCOMPARE(ejercicio->rect.left(), 10.0);
        QVERIFY(ejercicio->rect.top() >= empresa->rect.bottom());

        QCOMPARE(titulo->text, QStringLiteral("Balance de Sumas y Saldos"));
        QCOMPARE(titulo->font.pointSize, 12.0);
        QCOMPARE(titulo->align, report::Align::Center);
        // 105 is the middle of the printable width: 10 + 190 / 2.
        QCOMPARE(titulo->rect.center().x(), 105.0);

        QCOMPARE(pagina->text, QStringLiteral("PÁGINA :"));
        QCOMPARE(pagina->font.pointSize, 8.0);
        QCOMPARE(numero->text, QStringLiteral("1"));
        QCOMPARE(numero->font.pointSize, 8.0);
        QCOMPARE(numero->align, report::Align::Right);
        QCOMPARE(numero->rect.right(), 200.0);
        QVERIFY(pagina->rect.right() <= numero->rect.left());
        // The page label must start more than 40 to the right of the title's centre and end before
        // the page number begins.
        QVERIFY(pagina->rect.left() > titulo->rect.center().x() + 40);

        // Year, title and page stand on one line, below the company.
        for (const PageItem* onLine : {titulo, pagina, numero}) {
            // Centres within 1.5 of the year's centre count as the same line, which leaves room
            // for the different font sizes of 12 and 8.
            QVERIFY(qAbs(onLine->rect.center().y() - ejercicio->rect.center().y()) < 1.5);
            QVERIFY(onLine->rect.top() >= empresa->rect.bottom());
        }

        // Footer: a line across the printable width above the print date at the right, in the
        // band that ends at the bottom margin.
        const QList<const PageItem*> footerLines = lines(page);
        QCOMPARE(footerLines.size(), 1);
        QCOMPARE(footerLines.first()->rect.left(), 10.0);
        QCOMPARE(footerLines.first()->rect.right(), 200.0);
        QCOMPARE(footerLines.first()->rect.top(), footerLines.first()->rect.bottom());
        // The line has zero height and must lie in the footer band, at or below 297 − 15 −
        // AltoPie: the paper height less the bottom margin and the footer height.
        QVERIFY(footerLines.first()->rect.top() >= 297 - 15 - TfrmStandardReport::AltoPie);
        QVERIFY(fecha->rect.top() > footerLines.first()->rect.top());
        QVERIFY(fecha->rect.bottom() <= 297 - 15);
        QCOMPARE(fecha->align, report::Align::Right);
        QCOMPARE(fecha->font.pointSize, 10.0);
        QCOMPARE(fecha->rect.right(), 200.0);
        // The default QLocale is passed to FechaInforme to rebuild the expected text; the pattern
        // below then checks the two-digit day and month, four-digit year, and hours and minutes
        // with no seconds.
        const QLocale locale;
        QVERIFY2(fecha->text == TfrmStandardReport::FechaInforme(before, locale) ||
                     fecha->text == TfrmStandardReport::FechaInforme(after, locale),
                 qPrintable(fecha->text));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                    .match(fecha->text)
                    .hasMatch());
    }

    // Each row gives a moment, a locale name and the expected text: seconds are dropped, not
    // rounded, so 59 seconds still prints the same minute; midnight prints as 00:00; and the date
    // separator follows the locale, a dot for de_DE.
    void fechaInformeFormat_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5 March 2024 09:07")
            << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)) << "es_AR"
            << "05/03/2024 09:07";
        QTest::newRow("last minute of a year")
            << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "es_AR"
            << "31/12/2025 23:59";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << "es_AR"
                                  << "01/01/2026 00:00";
        QTest::newRow("dotted date separator")
            << QDateTime(QDate(2024, 3, 5), QTime(9, 7)) << "de_DE"
            << "05.03.2024 09:07";
    }
    void fechaInformeFormat() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(TfrmStandardReport::FechaInforme(moment, QLocale(locale)), expected);
    }

    // With 60 per detail row, four rows fit between the shared header and footer, so the five
    // accounts spill onto two pages. Each page repeats the header with its own number, the title
    // and the single footer line.
    void headerAndFooterOnEveryPageWithItsNumber() {
        BooksQuery query(cuentasSql);
        TfrmInformePrueba layout(nullptr, &query.dataSet, 60); // four rows to a page
        // Hands in the value the summary's TOTAL_DEBITOS field prints, here zero units at two
        // decimals.
        layout.setValor(QStringLiteral("TOTAL_DEBITOS"), db::Decimal::fromUnits(0, 2));
        const PageList pages = layout.Prepare();
        QCOMPARE(pages.pages.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const report::Page& page = pages.pages[i];
            QCOMPARE(itemNamed(page, QStringLiteral("txtPagina"))->text, QString::number(i + 1));
            QCOMPARE(itemNamed(page, QStringLiteral("txtEmpresa"))->text,
                     QStringLiteral("Quorlane S.A."));
            QCOMPARE(itemNamed(page, QStringLiteral("lblTitulo"))->text,
                     QStringLiteral("Plan de Cuentas"));
            QVERIFY(itemNamed(page, QStringLiteral("lblFechaInforme")));
            QCOMPARE(lines(page).size(), 1);
        }
        // The first detail row stands below the shared header.
        QCOMPARE(itemNamed(pages.pages[0], QStringLiteral("txtCodigo"))->rect.top(),
                 10 + TfrmStandardReport::AltoEncabezado);
    }

    // Landscape swaps the paper to 297 by 210 and widens the printable width to 277 (297 − 10 −
    // 10), so centred items move to 10 + 277 / 2 = 148.5 and right-aligned ones end at 287. The
    // footer band then ends at 210 − 15. Switching back to portrait and preparing again puts the
    // page number's right edge back at 200, so each Prepare lays out for the current orientation.
    void landscapeWidensTheSharedBands() {
        TfrmStandardReport host(nullptr);
        host.setOrientacion(report::Orientation::Landscape);
        QCOMPARE(host.AnchoImpresion(), 277.0);
        const PageList pages = host.Prepare();
        QCOMPARE(pages.paperSize, QSizeF(297, 210));
        const report::Page& page = pages.pages.first();
        QCOMPARE(itemNamed(page, QStringLiteral("txtEmpresa"))->rect.center().x(), 148.5);
        QCOMPARE(itemNamed(page, QStringLiteral("lblTitulo"))->rect.center().x(), 148.5);
        QCOMPARE(itemNamed(page, QStringLiteral("txtPagina"))->rect.right(), 287.0);
        QCOMPARE(itemNamed(page, QStringLiteral("lblFechaInforme"))->rect.right(), 287.0);
        QCOMPARE(lines(page).first()->rect.right(), 287.0);
        QVERIFY(lines(page).first()->rect.top() >= 210 - 15 - TfrmStandardReport::AltoPie);
        host.setOrientacion(report::Orientation::Portrait);
        QCOMPARE(itemNamed(host.Prepare().pages.first(), QStringLiteral("txtPagina"))->rect.right(),
                 200.0);
    }

    // DataSetRowSource walks a data set through first, next and atEnd and turns each column into a
    // report value: integers as int64, dates and timestamps both as QDate, text as QString,
    // amounts as db::Decimal, and SQL nulls as a value report::isNull detects. Two movement rows
    // are expected, a debit then a credit of the same amount.
    void dataSetRowsAsReportValues() {
        BooksQuery query(QStringLiteral(
            "select m.ID_MOVIMIENTO, a.FECHA, cast(a.FECHA as timestamp) as MOMENTO, c.CODIGO, "
            "c.DESCRIPCION, m.DEBE, m.HABER "
            "from MOVIMIENTOS_ASIENTO m join ASIENTOS a on a.ID_ASIENTO = m.REF_ASIENTO "
            "join CUENTAS c on c.ID_CUENTA = m.REF_CUENTA order by m.ID_MOVIMIENTO"));
        framework::DataSetRowSource rows(query.dataSet);
        rows.first();
        QVERIFY(!rows.atEnd());
        QCOMPARE(std::get<std::int64_t>(rows.value(QStringLiteral("ID_MOVIMIENTO"))), 1);
        QCOMPARE(std::get<QDate>(rows.value(QStringLiteral("FECHA"))), QDate(2026, 1, 2));
        QCOMPARE(std::get<QDate>(rows.value(QStringLiteral("MOMENTO"))), QDate(2026, 1, 2));
        QCOMPARE(std::get<QString>(rows.value(QStringLiteral("CODIGO"))), QStringLiteral("110100"));
        // 100000 units at two decimals is 1000.00.
        QCOMPARE(std::get<db::Decimal>(rows.value(QStringLiteral("DEBE"))),
                 db::Decimal::fromUnits(100000, 2));
        QVERIFY(report::isNull(rows.value(QStringLiteral("HABER"))));
        rows.next();
        QVERIFY(!rows.atEnd());
        QCOMPARE(std::get<QString>(rows.value(QStringLiteral("DESCRIPCION"))),
                 QStringLiteral("Capital Social"));
        QVERIFY(report::isNull(rows.value(QStringLiteral("DEBE"))));
        QCOMPARE(std::get<db::Decimal>(rows.value(QStringLiteral("HABER"))),
                 db::Decimal::fromUnits(100000, 2));
        rows.next();
        QVERIFY(rows.atEnd());
        // The lookup throws report::UnknownField for an unknown name even when the source is
        // already past its last row.
        QVERIFY_THROWS_EXCEPTION(report::UnknownField, rows.value(QStringLiteral("NO_EXISTE")));

        // After the data set is closed, first leaves the source at its end rather than failing.
        query.dataSet.close();
        rows.first();
        QVERIFY(rows.atEnd());
    }

    // Rows by a field's text, read where they stand: rows of equal text keep their order,
    // and the data set's current row stays.
    void dataSetRowsByAField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("codes");
        // Accounts sharing one IMPUTABLE text keep the query's description order, so 110200 comes
        // before 110100 in the second row.
        QTest::newRow("code") << "CODIGO"
                              << QStringList{"100000", "110000", "110100", "110200", "300000"};
        QTest::newRow("equal texts in row order")
            << "IMPUTABLE" << QStringList{"100000", "110000", "110200", "110100", "300000"};
    }
    void dataSetRowsByAField() {
        QFETCH(QString, field);
        QFETCH(QStringList, codes);
        // Banco Nación, Caja, Caja y Bancos...: neither order above.
        BooksQuery query(QStringLiteral(
            "select CODIGO, DESCRIPCION, IMPUTABLE from CUENTAS order by DESCRIPCION"));
        // Moving the current row to 2 first lets the check after the walk show that reading the
        // sorted rows leaves the data set's own position where it was.
        query.dataSet.setCurrentRow(2);
        framework::DataSetRowsByField rows(query.dataSet, field);
        QStringList printed;
        for (rows.first(); !rows.atEnd(); rows.next())
            printed << std::get<QString>(rows.value(QStringLiteral("CODIGO")));
        QCOMPARE(printed, codes);
        QCOMPARE(query.dataSet.currentRow(), 2);
        QVERIFY_THROWS_EXCEPTION(report::UnknownField, rows.value(QStringLiteral("NO_EXISTE")));

        query.dataSet.close();
        rows.first();
        QVERIFY(rows.atEnd());
    }

    // Detail rows print in the data set's order, and the handed-in decimal goes through the
    // ",0.00" mask with thousands groups: 123456789 units at two decimals prints as 1.234.567,89,
    // while the item also keeps the raw number. A second setValor of −5 units prints as -0,05 on
    // the next Prepare, keeping the sign and the leading zero.
    void layoutPrintsItsRowsAndHandedInValues() {
        BooksQuery query(cuentasSql);
        TfrmInformePrueba layout(nullptr, &query.dataSet);
        layout.setValor(QStringLiteral("TOTAL_DEBITOS"), db::Decimal::fromUnits(123456789, 2));
        const PageList pages = layout.Prepare();
        QCOMPARE(pages.pages.size(), 1);
        QStringList codes;
        const PageItem* total = nullptr;
        const report::Page first = pages.pages.first();
        for (const PageItem& item : first.items) {
            if (item.name == QLatin1String("txtCodigo"))
                codes.append(item.text);
            if (item.name == QLatin1String("lblTotalDebitos"))
                total = &item;
        }
        QCOMPARE(codes, (QStringList{"100000", "110000", "110100", "110200", "300000"}));
        QVERIFY(total);
        QCOMPARE(total->text, QStringLiteral("1.234.567,89"));
        QCOMPARE(total->number,
                 db::Decimal::fromUnits(123456789, 2)); // a number cell in a spreadsheet
        // A new value shows in the next run.
        layout.setValor(QStringLiteral("TOTAL_DEBITOS"), db::Decimal::fromUnits(-5, 2));
        const PageList again = layout.Prepare();
        QCOMPARE(itemNamed(again.pages.first(), QStringLiteral("lblTotalDebitos"))->text,
                 QStringLiteral("-0,05"));
    }

    void previewWaitsUntilThePreviewCloses_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("preview") << false;
        QTest::newRow("modal preview") << true;
    }
    // Preview and PreviewModal must both block until the preview window closes. The
    // whenPreviewComplete callback reads the status bar text, here one page of one, and presses
    // Escape, so closedByUser is already set when the call returns. The MessageRecorder collects
    // messages raised during the run for VERIFY_MESSAGES to check.
    void previewWaitsUntilThePreviewCloses() {
        QFETCH(bool, modal);
        BooksQuery query(cuentasSql);
        TfrmInformePrueba layout(nullptr, &query.dataSet);
        layout.setValor(QStringLiteral("TOTAL_DEBITOS"), db::Decimal::fromUnits(0, 2));
        QString status;
        bool closedByUser = false;
        whenPreviewComplete([&](TfrmPrevisualizar* preview) {
            status = preview->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"))->text();
            QTest::keyClick(preview, Qt::Key_Escape);
            closedByUser = true;
        });
        MessageRecorder messages;
        if (modal)
            layout.PreviewModal();
        else
            layout.Preview();
        QVERIFY(closedByUser);
        QCOMPARE(status, QStringLiteral("Página : 1 de 1"));
        // QTRY_VERIFY keeps processing events and retrying until shownPreview no longer reports a
        // preview.
        QTRY_VERIFY(!shownPreview());
        VERIFY_MESSAGES(messages);
    }

    // Print writes to the outputFileName of the printer settings, here a PDF in a temporary
    // directory removed when dir goes out of scope. The extracted text must hold the header texts,
    // a detail code and description, and the total of 100000 units masked as 1.000,00.
    void printGoesToThePrinterOfTheSettings() {
        QTemporaryDir dir;
        BooksQuery query(cuentasSql);
        TfrmInformePrueba layout(nullptr, &query.dataSet);
        layout.setValor(QStringLiteral("TOTAL_DEBITOS"), db::Decimal::fromUnits(100000, 2));
        layout.Report.printerSettings().outputFileName =
            dir.filePath(QStringLiteral("impreso.pdf"));
        layout.Print();
        const QString text = pdfText(dir.filePath(QStringLiteral("impreso.pdf")));
        for (const char* expected : {"Quorlane S.A.", "Ejercicio 2026", "Plan de Cuentas",
                                     "PÁGINA :", "110200", "Banco Nación", "1.000,00"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
};

MARVESTA_TEST_MAIN(tst_StandardReport)
#include "tst_StandardReport.moc"
