/*
 * Keeps one registered preview window and drives report generation into a Document shown in it.
 * generateInto hands each finished page to the document and runs pending window events so the
 * window can repaint or be closed between pages. preview shows the window first and then blocks in
 * a local event loop until previewClosed; previewModal queues generation on a zero timer so it
 * starts inside the modal window's own loop.
 */
#include "Preview.h"

#include "Report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace report {

namespace {

std::unique_ptr<PreviewHandler>& registered() {
    static std::unique_ptr<PreviewHandler> handler;
    return handler;
}

PreviewHandler& requireHandler() {
    if (!registered())
        throw os::Error(QStringLiteral("No hay una ventana de previsualización registrada."));
    return *registered();
}

} // namespace

void setPreviewHandler(std::unique_ptr<PreviewHandler> handler) {
    registered() = std::move(handler);
}

PreviewHandler* previewHandler() {
    return registered().get();
}

void generateInto(const Report& report, RowSource& rows, Document& document) {
    report.generate(rows, document.pageListForGeneration(), [&document](int) {
        document.announcePage();
        QCoreApplication::processEvents();
        return !document.isPreviewClosed();
    });
    if (!document.isPreviewClosed())
        document.markComplete();
}

void preview(Report& report, RowSource& rows) {
    PreviewHandler& handler = requireHandler();
    Document document(&report.printerSettings());
    handler.Show(&document);
    generateInto(report, rows, document);
    if (!document.isPreviewClosed()) {
        // Entered only while the window is open: once it is already closed, waiting for
        // previewClosed could block for good.
        QEventLoop wait;
        QObject::connect(&document, &Document::previewClosed, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

void previewModal(Report& report, RowSource& rows) {
    PreviewHandler& handler = requireHandler();
    Document document(&report.printerSettings());
    QTimer::singleShot(0, &document, [&] { generateInto(report, rows, document); });
    handler.ShowModal(&document);
}

} // namespace report
