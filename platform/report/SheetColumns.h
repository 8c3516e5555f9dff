#pragma once

#include "PageList.h"

#include <QHash>
#include <QList>

#include <vector>

namespace report {

// The columns of a sheet exported from a report: one for each place across the page where
// the report prints texts under each other, so that every value lands under its heading
// and an empty field leaves its cell empty. Texts whose rooms share at least half of the
// narrower one (a heading and the values under it) share a column, as long as every two
// rooms of the column do and no two ever hold texts of one line or of one band: rooms
// printed side by side, or on the lines of one row, keep columns of their own however much
// they overlap, those of a row's upper line before those below it. A room that stands over two
// narrower rooms printed below it which share no column (a heading over an entry's number
// and date, a title, a company name; not a column of amounts below a page number and its
// label) spans columns: it goes into the first of them; so does a room left alone over a
// column below it. Texts of the page's header and footer make no column of their own
// among the body's: they take the column they stand in. Reading which rooms print on one
// line takes a pass over the pages.
class SheetColumns {
public:
    // The columns of the rooms of every text the pages hold.
    explicit SheetColumns(const PageStore& pages);

    int count() const { return int(m_columns.size()); }
    // The columns of the texts of one line: each text the column of its room, or the next
    // free one when another text of the line has it.
    QList<int> of(const QList<const PageItem*>& items) const;

private:
    struct Extent {
        double left;
        double right;
    };
    int columnOf(const PageItem& item) const;
    int columnAt(double x) const;

    QHash<QPair<qint64, qint64>, int> m_roomColumn; // -1: placed by its anchor
    std::vector<Extent> m_columns;
};

} // namespace report
