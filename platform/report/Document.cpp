/*
 * Implements both sides of one report run's pages: the engine announces pages and completion
 * through signals, while the preview prints, runs the printer dialog and reports its closing.
 */
#include "Document.h"

namespace report {

Document::Document(PrinterSettings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings ? settings : &m_ownSettings) {}

Document::Document(PageList pages, PrinterSettings* settings, QObject* parent)
    : Document(settings, parent) {
    m_pages = std::move(pages);
    m_complete = true;
}

void Document::announcePage() {
    emit pageAvailable(pageCount());
}

void Document::markComplete() {
    m_complete = true;
    emit pageAvailable(pageCount());
    emit completed();
}

void Document::print() {
    report::print(m_pages, *m_settings);
}

bool Document::printerSetup(QWidget* parent) {
    return report::printerSetup(*m_settings, pageCount(), parent);
}

void Document::closePreview() {
    if (m_previewClosed)
        return;
    m_previewClosed = true;
    emit previewClosed();
}

} // namespace report
