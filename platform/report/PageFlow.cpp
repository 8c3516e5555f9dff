/*
 * Tracks the vertical position on one page; fits checks room only once a body band stands there.
 */
#include "PageFlow.h"

namespace report {

namespace {
// A band ending a hair below the footer's top still fits despite rounding.
constexpr double tolerance = 1e-6;
}

void PageFlow::startPage(double top, double bottom) {
    m_y = top;
    m_bottom = bottom;
    m_hasBody = false;
}

bool PageFlow::fits(double height) const {
    return !m_hasBody || m_y + height <= m_bottom + tolerance;
}

double PageFlow::placeHeader(double height) {
    const double top = m_y;
    m_y += height;
    return top;
}

double PageFlow::placeBody(double height) {
    m_hasBody = true;
    return placeHeader(height);
}

} // namespace report
