#pragma once

namespace report {

// Where the next band goes on a page: bands stack downwards from the top of the body
// until one no longer fits above the page footer. A band never moves to a new page
// when nothing but headers stand on the current one, so an oversized band cannot
// make pages without end.
class PageFlow {
public:
    // top: where bands start; bottom: the top of the page footer.
    void startPage(double top, double bottom);
    // Whether a body band of that height fits on this page.
    bool fits(double height) const;
    // Places a band at the current position; returns its top.
    double placeHeader(double height);
    double placeBody(double height);

    double position() const { return m_y; }
    bool hasBody() const { return m_hasBody; }

private:
    double m_y = 0;
    double m_bottom = 0;
    bool m_hasBody = false;
};

} // namespace report
