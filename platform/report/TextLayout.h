#pragma once

#include "PageList.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <tuple>
#include <vector>

namespace report {

// Where the texts of a document begin on the plain-text export's grid of characters. A text stands
// where the paper prints it, by its alignment: a left text from its left edge, a right one up to
// its right edge, a centred one about its centre. A character in type smaller than 10 points takes
// less room on paper than a column of the grid, so a column whose values fill their room on paper
// overflows it in the text; there the grid takes blank columns in, at the left of the room of the
// text that would be reached, so that everything standing there and further right moves together:
// the values of a column, and the headings and totals that end with them, keep their column and
// stay one blank apart from their neighbours on every line. A label that stands in no column of its
// own and ends where the room of the text after it begins (the page number's) moves with that text.
// The widest texts of the whole document decide, so every page has the same columns; a document
// whose texts fit keeps the places of the paper.
class TextLayout {
public:
    static constexpr double columnWidth = 25.4 / 12; // millimetres

    // The places of the paper, nothing taken in.
    TextLayout() = default;
    // Reads every page once to see which texts share a line.
    explicit TextLayout(const PageStore& pages);

    // The column where the item's text begins; a text of the same line before it may still
    // push it further right when the two stand in the opposite order on the paper.
    int start(const PageItem& item) const;

    // Where an element prints its texts across the page, in thousandths of a column: its
    // name, alignment, the place its alignment holds and its room's edges.
    using Spot = std::tuple<QString, int, qint64, qint64, qint64>;

private:
    struct Taken {
        qint64 at;   // a place across the page
        int columns; // blank columns taken in there
    };

    // The blank columns taken in at or left of a place.
    int takenUpTo(qint64 place) const;
    void take(qint64 at, int columns);

    std::vector<Taken> m_taken;  // by place
    std::map<Spot, int> m_moved; // the blank columns each spot's texts move right by
};

} // namespace report
