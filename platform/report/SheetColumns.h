#pragma once

#include "PageList.h"

#include <QHash>
#include <QList>

#include <vector>

namespace report {

// The columns of a sheet exported from a report: one for each place across the page where
// the report prints texts under each other, so that every value lands under its heading
// and an empty field leaves its cell empty. Texts whose rooms share at least half of the
// narrower one (a heading and the values under it) share a column. A text whose room spans
// the rooms of several columns (a title, a company name) goes into the column where its
// text is anchored: its left edge, centre or right edge, as it is aligned.
class SheetColumns {
public:
    // The rooms of the texts across the page: left edge and width in millimetres.
    struct Room {
        double left = 0;
        double width = 0;
    };

    explicit SheetColumns(const QList<Room>& rooms);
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

    QHash<QPair<qint64, qint64>, int> m_roomColumn; // -1: spans columns
    std::vector<Extent> m_columns;
};

} // namespace report
