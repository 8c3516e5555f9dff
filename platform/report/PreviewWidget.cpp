/*
 * A scroll area holding a PageView child, sized to the paper at the current zoom, that paints the
 * widget's current page through PagePainter. The page number, zoom and fit mode live on
 * PreviewWidget and PageView reads them at each paint. relayout resizes the view after a zoom or
 * document change, applyFit recomputes the zoom from the viewport while a fit mode is on, and
 * resize events reapply it. Paging keys become page numbers and go through setPageNumber, which
 * drops those out of range.
 */
#include "PreviewWidget.h"

#include "PagePainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace report {

class PageView : public QWidget {
public:
    explicit PageView(PreviewWidget* owner)
        : QWidget(owner)
        , m_owner(owner) {
        // paintEvent fills its whole rect white itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const Document* document = m_owner->document();
        const int index = m_owner->pageNumber() - 1;
        // Before the first page arrives (pageCount 0) the view shows only blank paper.
        if (!document || index < 0 || index >= document->pageCount())
            return;
        PagePainter::paint(painter, document->pageList().pages.at(index),
                           PreviewWidget::pixelsPerMm(m_owner->zoom()));
    }

private:
    PreviewWidget* m_owner;
};

PreviewWidget::PreviewWidget(QWidget* parent)
    : QScrollArea(parent)
    , m_view(new PageView(this)) {
    setWidget(m_view);
    // The view keeps the paper's size at the zoom and is scrolled, not stretched to the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    relayout();
}

void PreviewWidget::setDocument(Document* document) {
    // Drops every connection from the old document so its later pages no longer reach this widget.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_pageNumber = 1;
    if (document) {
        connect(document, &Document::pageAvailable, this, [this](int count) {
            // The view is resized again on the first page so its size follows the document's
            // paperSize at that point; later pages leave it as it is.
            if (count == 1)
                relayout();
            emit pageAvailable(count);
        });
    }
    relayout();
}

int PreviewWidget::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

void PreviewWidget::setPageNumber(int number) {
    if (number < 1 || number > pageCount() || number == m_pageNumber)
        return;
    m_pageNumber = number;
    m_view->update();
    emit pageNumberChanged(number);
}

void PreviewWidget::setZoom(int percent) {
    if (percent < minimumZoom || percent > maximumZoom)
        return;
    m_fit = Fit::None;
    m_zoom = percent;
    relayout();
}

void PreviewWidget::zoomToWidth() {
    m_fit = Fit::Width;
    applyFit();
}

void PreviewWidget::zoomToPage() {
    m_fit = Fit::Page;
    applyFit();
}

void PreviewWidget::applyFit() {
    if (m_fit == Fit::None)
        return;
    const QSizeF paper = m_document ? m_document->pageList().paperSize : QSizeF(210, 297);
    const QSize room = maximumViewportSize() - QSize(2, 2);
    // Zoom = room / (paper mm × pixels per mm at 100 %) × 100; e.g. an 800 px viewport leaves 798
    // px, over A4's 210 mm at 3.78 px/mm about 100.5 %, floored to 100.
    const double widthZoom = room.width() / (paper.width() * pixelsPerMm(100)) * 100.0;
    const double pageZoom =
        std::min(widthZoom, room.height() / (paper.height() * pixelsPerMm(100)) * 100.0);
    // Fitting to the width leaves room for the vertical scroll bar the page then needs.
    const double chosen = m_fit == Fit::Width
                              ? (room.width() - verticalScrollBar()->sizeHint().width()) /
                                    (paper.width() * pixelsPerMm(100)) * 100.0
                              : pageZoom;
    // Flooring keeps the page within the room; the clamp holds the zoom in
    // minimumZoom..maximumZoom even for a tiny or huge viewport.
    m_zoom = std::clamp(int(std::floor(chosen)), minimumZoom, maximumZoom);
    relayout();
}

void PreviewWidget::relayout() {
    const QSizeF paper = m_document ? m_document->pageList().paperSize : QSizeF(210, 297);
    const double scale = pixelsPerMm(m_zoom);
    // Rounding up lets the view cover the last partial pixel of the paper.
    m_view->resize(int(std::ceil(paper.width() * scale)), int(std::ceil(paper.height() * scale)));
    m_view->update();
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Keeps an active fit up to date; with Fit::None applyFit returns at once and the zoom stays.
    applyFit();
}

std::optional<int> PreviewWidget::pageForKey(const QKeyEvent& event) const {
    // The keypad modifier is dropped so paging keys from the numeric keypad count as plain.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool plainOrCtrl = plain || modifiers == Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_PageDown:
        // May lead before page 1 or past the last page; setPageNumber ignores those.
        return plain ? std::optional(m_pageNumber + 1) : std::nullopt;
    case Qt::Key_PageUp:
        return plain ? std::optional(m_pageNumber - 1) : std::nullopt;
    case Qt::Key_End:
        return plainOrCtrl ? std::optional(pageCount()) : std::nullopt;
    case Qt::Key_Home:
        return plainOrCtrl ? std::optional(1) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void PreviewWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> page = pageForKey(*event);
    if (!page) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    // Taken even at the ends, where the page stays: the key must not scroll the page instead.
    setPageNumber(*page);
    event->accept();
}

} // namespace report
