#pragma once

#include "PageList.h"

#include <QString>

class QPrinter;
class QWidget;

namespace report {

class Document;

// The printer choices of one report: they live with the report so that a printer
// setup holds for the following prints of it. Pages are 1-based; 0 and 0 is all pages.
struct PrinterSettings {
    QString printerName;    // empty: the system's default printer
    QString outputFileName; // set: print to this PDF file instead of a printer
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;

    // Puts the settings on a printer, the page range limited to 1..pageCount.
    void applyTo(QPrinter& printer, int pageCount) const;
    // Takes back what a printer dialog left on the printer.
    void readFrom(const QPrinter& printer);
};

// Prints the chosen page range of pages on printer, copies times. Printers that cannot
// make copies themselves (PDF and other file printers) get each copy sent in turn.
// Throws os::Error when the printer cannot be started, or when its queue refuses the job
// (it does not accept jobs, or is gone).
void print(const PageList& pages, const PrinterSettings& settings, QPrinter& printer);
// Prints on the printer the settings name; throws os::Error when no printer is installed
// and the settings name no file.
void print(const PageList& pages, const PrinterSettings& settings);

// The printer dialog for a report of pageCount pages; accepted choices go into settings.
// Returns whether the user accepted. Throws os::Error, and opens no dialog, when no printer
// is installed.
bool printerSetup(PrinterSettings& settings, int pageCount, QWidget* parent = nullptr);

} // namespace report
