#pragma once

#include "Document.h"

#include <QPointer>
#include <QScrollArea>

#include <optional>

namespace report {

class PageView;

// The preview control: shows one page of a document at a zoom. Out-of-range page
// numbers and zooms are ignored. A fit (width or whole page) is kept on resize until
// a zoom is set. With the focus it takes the paging keys of every preview: PageDown and
// PageUp for the next and previous page, End and Home (with or without Ctrl) for the last
// and first.
class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int minimumZoom = 2;
    static constexpr int maximumZoom = 2000;

    explicit PreviewWidget(QWidget* parent = nullptr);

    void setDocument(Document* document); // shows page 1
    Document* document() const { return m_document; }

    int pageNumber() const { return m_pageNumber; }
    int pageCount() const;
    void setPageNumber(int number);

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    void zoomToWidth();
    void zoomToPage();

    // Screen pixels of one millimetre at a zoom (100 % is 96 per inch).
    static double pixelsPerMm(int zoom) { return zoom / 100.0 * 96.0 / 25.4; }

signals:
    // The document has one more page (or has been completed).
    void pageAvailable(int pageCount);
    // Another page is shown.
    void pageNumberChanged(int number);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void applyFit();
    void relayout();
    // The page a paging key leads to (maybe outside the document), none for other keys.
    std::optional<int> pageForKey(const QKeyEvent& event) const;

    QPointer<Document> m_document;
    PageView* m_view;
    int m_pageNumber = 1;
    int m_zoom = 100;
    Fit m_fit = Fit::None;
};

} // namespace report
