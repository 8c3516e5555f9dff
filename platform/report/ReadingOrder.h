#pragma once

#include "PageList.h"

#include <QList>

namespace report {

// The text items of a page grouped into lines, top to bottom, each line's items left
// to right as their texts begin (a centred title comes after a year at its left).
// Items whose tops fall in the same band of lineHeight millimetres form one line; the
// band is measured from the line's first item, so lines do not chain.
class ReadingOrder {
public:
    struct Line {
        double top = 0;
        QList<const PageItem*> items;
    };

    // The lines of the texts that print something.
    static QList<Line> lines(const Page& page, double lineHeight = 2.0);
    // The lines of every text item, empty ones too (a field prints on its line whether or
    // not it holds a value), in the order of the page.
    static QList<Line> places(const Page& page, double lineHeight = 2.0);
    // Where the item's text begins on the page, in millimetres: a centred or right-aligned
    // text starts inside its rectangle, so a wide centred title may begin right of a year
    // placed at its left.
    static double textStart(const PageItem& item);
};

} // namespace report
