#pragma once

#include "PageList.h"

class QPainter;

namespace report {

// Draws generated pages on any device: the preview control, a printer, a PDF writer.
class PagePainter {
public:
    // Paints page with its paper's top-left corner at the painter's origin, scaled to
    // pixelsPerMm device pixels per millimetre. The painter's state is restored after.
    static void paint(QPainter& painter, const Page& page, double pixelsPerMm);
};

} // namespace report
