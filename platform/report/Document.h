#pragma once

#include "PageList.h"
#include "Printing.h"

#include <QObject>

namespace report {

// The generated pages of one run of a report, as a preview window sees them: pages
// arrive while the report is generated, and the window says when it has closed. Its
// printer settings are the report's, so choices made in a preview stay with the report.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(PrinterSettings* settings = nullptr, QObject* parent = nullptr);
    // A finished document over pages already generated.
    Document(PageList pages, PrinterSettings* settings, QObject* parent = nullptr);

    const PageList& pageList() const { return m_pages; }
    PageList& pageListForGeneration() { return m_pages; }
    int pageCount() const { return int(m_pages.pages.size()); }
    bool isComplete() const { return m_complete; }
    PrinterSettings& printerSettings() { return *m_settings; }

    // The report engine's side: one more page is there; generation has ended.
    void announcePage();
    void markComplete();

    // The preview's side: print with the settings, run the printer dialog, closed.
    void print();
    bool printerSetup(QWidget* parent);
    void closePreview();
    bool isPreviewClosed() const { return m_previewClosed; }

signals:
    void pageAvailable(int pageCount);
    void completed();
    void previewClosed();

private:
    PageList m_pages;
    PrinterSettings m_ownSettings;
    PrinterSettings* m_settings;
    bool m_complete = false;
    bool m_previewClosed = false;
};

} // namespace report
