#pragma once

#include "Document.h"

#include <memory>

class QWidget;

namespace report {

class Report;
class RowSource;

// The window that shows a document on screen. The program registers one at start-up:
//     report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
// The window must call Document::closePreview() when it closes.
class PreviewHandler {
public:
    virtual ~PreviewHandler() = default;
    // Shows the window without making it modal and returns it.
    virtual QWidget* Show(Document* document) = 0;
    // Shows the window modally; returns when it has closed.
    virtual void ShowModal(Document* document) = 0;
};

void setPreviewHandler(std::unique_ptr<PreviewHandler> handler);
PreviewHandler* previewHandler();

// Shows the preview, generates the pages into it (each shown as it is finished) and
// returns once the window has closed. Throws os::Error when no handler is registered.
void preview(Report& report, RowSource& rows);
// The same through the modal show: pages are generated while the modal window runs.
void previewModal(Report& report, RowSource& rows);

// Generates the report into document, announcing every page and letting the window
// system run in between; stops early when the preview closes.
void generateInto(const Report& report, RowSource& rows, Document& document);

} // namespace report
