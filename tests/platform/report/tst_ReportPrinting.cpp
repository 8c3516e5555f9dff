/*
 * Tests that printing sends the right pages to a printer. One test prints three journal pages to a
 * PDF-backed QPrinter under several copy counts and page ranges, then counts the file's pages.
 * Another checks how PrinterSettings moves its values onto a QPrinter and reads them back after a
 * dialog-like change. The last prints with only the settings, whose output file name sets where
 * the pages go.
 */
#include "ReportFixtures.h"
#include "support/PdfPages.h"

#include "platform/report/Printing.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

class tst_ReportPrinting : public QObject {
    Q_OBJECT

private slots:
    void fileBackedPrinterGetsEveryCopy_data();
    void fileBackedPrinterGetsEveryCopy();
    void settingsGoThroughThePrinterAsTheDialogLeavesThem();
    void printsToTheFileNamedInTheSettings();

private:
    QTemporaryDir m_dir;
};

void tst_ReportPrinting::fileBackedPrinterGetsEveryCopy_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expectedPages");
    // A from and to of 0 mean all pages, so one copy of three pages gives 3.
    QTest::newRow("one copy, all pages") << 1 << 0 << 0 << 3;
    QTest::newRow("two copies, all pages") << 2 << 0 << 0 << 6;
    // Pages 2 to 3 are two pages; two copies give 4.
    QTest::newRow("two copies of pages 2 to 3") << 2 << 2 << 3 << 4;
    // Only page 3 exists in the range 3 to 9, so one page prints.
    QTest::newRow("range past the end") << 1 << 3 << 9 << 1;
}

void tst_ReportPrinting::fileBackedPrinterGetsEveryCopy() {
    QFETCH(int, copies);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expectedPages);
    const PageList pages = fixtures::threeJournalPages();
    QCOMPARE(pages.pages.size(), 3);
    PrinterSettings settings;
    settings.copies = copies;
    settings.fromPage = from;
    settings.toPage = to;
    const QString path =
        m_dir.filePath(QStringLiteral("copias-%1-%2-%3.pdf").arg(copies).arg(from).arg(to));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    print(pages, settings, printer);
    QCOMPARE(pdfPages(path), expectedPages);
}

void tst_ReportPrinting::settingsGoThroughThePrinterAsTheDialogLeavesThem() {
    PrinterSettings chosen;
    chosen.copies = 2;
    chosen.fromPage = 2;
    chosen.toPage = 7;
    QPrinter printer;
    // The second argument caps the range's end: toPage 7 becomes 5, while the start stays 2.
    chosen.applyTo(printer, 5);
    QCOMPARE(printer.copyCount(), 2);
    QCOMPARE(printer.printRange(), QPrinter::PageRange);
    QCOMPARE(printer.fromPage(), 2);
    QCOMPARE(printer.toPage(), 5);

    // What a printer dialog does when the user picks all pages and three copies.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(3);
    PrinterSettings kept;
    kept.readFrom(printer);
    QCOMPARE(kept.copies, 3);
    QCOMPARE(kept.fromPage, 0);
    // Choosing all pages brings the range back to 0 and 0, the form used for all pages.
    QCOMPARE(kept.toPage, 0);
}

void tst_ReportPrinting::printsToTheFileNamedInTheSettings() {
    PrinterSettings settings;
    settings.outputFileName = m_dir.filePath("impreso.pdf");
    settings.copies = 2;
    // Two copies of three pages give 6.
    print(fixtures::threeJournalPages(), settings);
    QCOMPARE(pdfPages(settings.outputFileName), 6);
}

QTEST_MAIN(tst_ReportPrinting)
#include "tst_ReportPrinting.moc"
