/*
 * Turns a report's page list into a print job or a PDF file, and carries the user's printer
 * choices between a QPrinter and PrinterSettings. printerSetup puts the settings on a scratch
 * QPrinter, runs Qt's print dialog and reads the accepted choices back. print(pages, settings)
 * builds a fresh high-resolution printer from the settings and hands it to print(pages, settings,
 * printer), which sizes the paper to the page list and then either writes a PDF through writePdf
 * or paints each page with PagePainter. Before and after painting it asks PrintQueue whether the
 * queue refuses the job, because Qt reports neither; every failure is thrown as os::Error.
 */
#include "Printing.h"

#include "Export.h"
#include "PagePainter.h"
#include "PrintQueue.h"

#include "platform/os/Error.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace report {
namespace {

// Callers that print to a file skip this check, so a PDF can still be written on a machine without
// printers.
void requireAPrinter() {
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw os::Error(QStringLiteral("No hay ninguna impresora instalada."));
}

} // namespace

void PrinterSettings::applyTo(QPrinter& printer, int pageCount) const {
    // A file name wins over a printer name when both are set; with neither set, the printer keeps
    // Qt's default printer.
    if (!outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFileName);
    } else if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
    }
    // Zero or negative copies become one.
    printer.setCopyCount(std::max(1, copies));
    // A range is applied only when a start page is set and the page count is known. For example,
    // fromPage 3, toPage 0 and 10 pages give 3..10; fromPage 12 and toPage 5 give 10..10.
    if (fromPage > 0 && pageCount > 0) {
        const int from = std::clamp(fromPage, 1, pageCount);
        const int to = std::clamp(toPage > 0 ? toPage : pageCount, from, pageCount);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
        // Resetting to 0..0 clears a range left on the printer by earlier settings.
        printer.setFromTo(0, 0);
    }
}

void PrinterSettings::readFrom(const QPrinter& printer) {
    // A PDF format with no file name counts as a printer, so the printer name is kept.
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    printerName = toFile ? QString() : printer.printerName();
    outputFileName = toFile ? printer.outputFileName() : QString();
    copies = std::max(1, printer.copyCount());
    // Only an explicit page range is kept; any other print range reads back as 0 and 0, which
    // means all pages.
    if (printer.printRange() == QPrinter::PageRange) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    } else {
        fromPage = 0;
        toPage = 0;
    }
}

void print(const PageList& pages, const PrinterSettings& settings, QPrinter& printer) {
    const int count = int(pages.pages.size());
    // first stays at least 1 even for an empty list; last lies between first and the page count.
    // For example, 5 pages with fromPage 7 and toPage 0 give 5..5, and no range on an empty list
    // gives 1..0, which paints nothing.
    const int first =
        settings.fromPage > 0 ? std::clamp(settings.fromPage, 1, std::max(1, count)) : 1;
    const int last = settings.toPage > 0 ? std::clamp(settings.toPage, first, count) : count;
    const QSizeF paper = pages.paperSize;
    // QPageSize takes the portrait size and the orientation separately, so landscape paper of
    // 297×210 becomes a 210×297 size with Landscape.
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    // With full page and zero margins, the painter's origin is the paper's corner, and the pages'
    // own margins are the only ones applied.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    const int copies = std::max(1, settings.copies);
    int copiesToSend = copies;
    // The printer makes the copies itself only when it supports them and keeps the asked count.
    // Otherwise it is set to one copy and the pages are sent copiesToSend times. For example, 3
    // copies on a printer that cannot make copies give three passes over the range.
    printer.setCopyCount(copies);
    if (printer.supportsMultipleCopies() && printer.copyCount() == copies)
        copiesToSend = 1;
    else
        printer.setCopyCount(1);
    printer.setDocName(pages.title);

    // Printing to a file is a PDF written as an export is: every write checked, the file
    // in place only once complete; a file holds its copies one after another.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The full copy count goes to writePdf, which repeats the pages inside the file.
        writePdf(pages, printer.outputFileName(), first, last, copies);
        return;
    }

    // A queue that refuses jobs now is reported before any page is painted.
    const PrintQueue queue(printer.printerName());
    if (const QString refusal = queue.refusal(); !refusal.isEmpty())
        throw os::Error(refusal);
    QPainter painter;
    if (!painter.begin(&printer))
        throw os::Error(QStringLiteral("No se pudo iniciar la impresión en \"%1\".")
                            .arg(printer.printerName()));
    // resolution() is in dots per inch and an inch is 25.4 mm, so a 1200 dpi printer gives about
    // 47.24 pixels per millimetre.
    const double pixelsPerMm = printer.resolution() / 25.4;
    bool firstSheet = true;
    for (int copy = 0; copy < copiesToSend; ++copy) {
        for (int number = first; number <= last; ++number) {
            // begin() already opened the first sheet, so newPage() is called only between sheets;
            // all copies share one job.
            if (!firstSheet && !printer.newPage())
                throw os::Error(QStringLiteral("La impresora no aceptó una página nueva."));
            firstSheet = false;
            // Page numbers are 1-based and the list is 0-based.
            PagePainter::paint(painter, pages.pages.at(number - 1), pixelsPerMm);
        }
    }
    if (!painter.end())
        throw os::Error(QStringLiteral("La impresión no pudo completarse."));
    // The job is handed to the queue as the painter ends; the queue may still refuse it.
    if (const QString refusal = queue.lastJobRefusal(); !refusal.isEmpty())
        throw os::Error(refusal);
}

// The printer checks apply only when the settings name no output file.
void print(const PageList& pages, const PrinterSettings& settings) {
    if (settings.outputFileName.isEmpty()) {
        requireAPrinter();
        // A printer chosen earlier and gone since: Qt would print on another one.
        if (!settings.printerName.isEmpty())
            if (const QString gone = PrintQueue(settings.printerName).refusal(); !gone.isEmpty())
                throw os::Error(gone);
    }
    // HighResolution makes resolution() the device's own, which the painting scale depends on.
    QPrinter printer(QPrinter::HighResolution);
    settings.applyTo(printer, int(pages.pages.size()));
    if (!printer.isValid())
        throw os::Error(QStringLiteral("No hay ninguna impresora instalada."));
    print(pages, settings, printer);
}

bool printerSetup(PrinterSettings& settings, int pageCount, QWidget* parent) {
    // No dialog opens without an installed printer, even when the settings name a file.
    requireAPrinter();
    QPrinter printer(QPrinter::HighResolution);
    settings.applyTo(printer, pageCount);
    QPrintDialog dialog(&printer, parent);
    // The dialog's page range is limited to 1..pageCount, with at least one page for an empty
    // report.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A rejected dialog leaves the settings untouched, because readFrom runs only on acceptance.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.readFrom(printer);
    return true;
}

} // namespace report
