#include "SheetColumns.h"

#include "ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace report {

namespace {

// Rooms are told apart to a hundredth of a millimetre.
QPair<qint64, qint64> keyOf(double left, double width) {
    return {std::llround(left * 100), std::llround((left + width) * 100)};
}

struct Span {
    double left;
    double right;
    double width() const { return std::max(right - left, 0.1); }
};

// The part of the narrower room that the two share.
double sharedPart(const Span& a, const Span& b) {
    const double overlap = std::min(a.right, b.right) - std::max(a.left, b.left);
    return overlap / std::min(a.width(), b.width());
}

} // namespace

SheetColumns::SheetColumns(const PageStore& pages) {
    // Each room once, the highest top it prints at, and which rooms hold texts of one
    // line, empty fields included: a row's fields print on its line whether or not they
    // hold a value.
    std::vector<Span> spans;
    std::vector<double> tops;
    QList<QPair<qint64, qint64>> keys;
    QHash<QPair<qint64, qint64>, size_t> index;
    for (const auto& [left, width] : pages.textRooms()) {
        const auto key = keyOf(left, width);
        if (index.contains(key))
            continue;
        index.insert(key, spans.size());
        keys.append(key);
        spans.push_back({left, left + width});
        tops.push_back(std::numeric_limits<double>::max());
    }
    const size_t n = spans.size();
    std::vector<char> apart(n * n, 0);
    std::vector<size_t> line;
    for (const Page& page : pages) {
        for (const ReadingOrder::Line& place : ReadingOrder::places(page)) {
            line.clear();
            for (const PageItem* item : place.items) {
                const auto found = index.constFind(keyOf(item->rect.left(), item->rect.width()));
                if (found == index.cend())
                    continue;
                tops[*found] = std::min(tops[*found], item->rect.top());
                line.push_back(*found);
            }
            for (const size_t a : line)
                for (const size_t b : line)
                    if (a != b)
                        apart[a * n + b] = 1;
        }
    }

    // Two rooms share a column when they share at least half of the narrower one and
    // never hold texts of one line.
    const auto shares = [&](size_t a, size_t b) {
        return !apart[a * n + b] && sharedPart(spans[a], spans[b]) >= 0.5;
    };
    const auto over = [&](size_t s, size_t a) {
        return a != s && spans[a].width() < spans[s].width() && tops[a] > tops[s] && shares(s, a);
    };
    std::vector<bool> spanning(n, false);
    for (size_t s = 0; s < n; ++s) {
        for (size_t a = 0; a < n && !spanning[s]; ++a) {
            if (!over(s, a))
                continue;
            for (size_t b = a + 1; b < n; ++b) {
                if (over(s, b) && !shares(a, b)) {
                    spanning[s] = true;
                    break;
                }
            }
        }
    }
    // Rooms join, the most overlapping pairs first, as long as every two rooms of a column
    // share it: a wide room joins one column, never the columns it overlaps into one.
    struct Pair {
        double part;
        size_t a;
        size_t b;
    };
    std::vector<Pair> pairs;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            if (!spanning[a] && !spanning[b] && shares(a, b))
                pairs.push_back({sharedPart(spans[a], spans[b]), a, b});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& x, const Pair& y) { return x.part > y.part; });
    std::vector<size_t> group(n);
    std::iota(group.begin(), group.end(), size_t(0));
    std::vector<std::vector<size_t>> members(n);
    for (size_t i = 0; i < n; ++i)
        members[i] = {i};
    for (const Pair& pair : pairs) {
        const size_t ga = group[pair.a], gb = group[pair.b];
        if (ga == gb)
            continue;
        bool all = true;
        for (const size_t x : members[ga])
            for (const size_t y : members[gb])
                all = all && shares(x, y);
        if (!all)
            continue;
        for (const size_t y : members[gb])
            group[y] = ga;
        members[ga].insert(members[ga].end(), members[gb].begin(), members[gb].end());
        members[gb].clear();
    }

    // A room left alone over a column below it (a title over the names) stands in that
    // column rather than in one of its own.
    for (size_t s = 0; s < n; ++s) {
        if (spanning[s] || members[s].size() != 1)
            continue;
        for (size_t m = 0; m < n && !spanning[s]; ++m)
            spanning[s] = !spanning[m] && group[m] != s && over(s, m);
    }

    // Each group of rooms is a column, placed across the page by its narrowest room (a
    // wide one that joined it may begin left of the column before).
    std::vector<size_t> groups;
    for (size_t i = 0; i < n; ++i)
        if (!spanning[i] && group[i] == i)
            groups.push_back(i);
    const auto narrowest = [&](size_t g) {
        return *std::min_element(members[g].begin(), members[g].end(), [&](size_t a, size_t b) {
            return spans[a].width() < spans[b].width();
        });
    };
    std::sort(groups.begin(), groups.end(), [&](size_t a, size_t b) {
        const Span& x = spans[narrowest(a)];
        const Span& y = spans[narrowest(b)];
        return x.left != y.left ? x.left < y.left : x.right < y.right;
    });
    std::vector<int> columnOfGroup(n, -1);
    for (size_t c = 0; c < groups.size(); ++c) {
        columnOfGroup[groups[c]] = int(c);
        Extent extent{spans[groups[c]].left, spans[groups[c]].right};
        for (const size_t m : members[groups[c]]) {
            extent.left = std::min(extent.left, spans[m].left);
            extent.right = std::max(extent.right, spans[m].right);
        }
        m_columns.push_back(extent);
    }
    // A room over several columns goes into the first of them, so that a heading over an
    // entry's number and date stands over the number.
    for (size_t s = 0; s < n; ++s) {
        int column = spanning[s] ? -1 : columnOfGroup[group[s]];
        for (size_t m = 0; m < n && spanning[s]; ++m)
            if (over(s, m) && !spanning[m] && (column < 0 || columnOfGroup[group[m]] < column))
                column = columnOfGroup[group[m]];
        m_roomColumn.insert(keys.at(qsizetype(s)), column);
    }
}

int SheetColumns::columnAt(double x) const {
    // The column whose room holds x, the one whose middle is nearest when several do, else
    // the nearest column.
    int best = -1;
    double bestDistance = 0;
    bool bestHolds = false;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Extent& e = m_columns[c];
        const bool holds = x >= e.left && x <= e.right;
        const double distance = holds ? std::abs(x - (e.left + e.right) / 2)
                                      : std::min(std::abs(x - e.left), std::abs(x - e.right));
        if (best < 0 || (holds && !bestHolds) || (holds == bestHolds && distance < bestDistance)) {
            best = int(c);
            bestDistance = distance;
            bestHolds = holds;
        }
    }
    return std::max(best, 0);
}

int SheetColumns::columnOf(const PageItem& item) const {
    const int column = m_roomColumn.value(keyOf(item.rect.left(), item.rect.width()), -1);
    if (column >= 0)
        return column;
    switch (item.align) {
    case Align::Left:
        return columnAt(item.rect.left());
    case Align::Center:
        return columnAt(item.rect.center().x());
    case Align::Right:
        break;
    }
    return columnAt(item.rect.right());
}

QList<int> SheetColumns::of(const QList<const PageItem*>& items) const {
    // Each text takes the column of its room; where two want one column, the one whose room
    // begins further right moves on to the next free column. The order of the items does
    // not count, so a wide amount that begins left of its room stays in its column.
    struct Want {
        int column;
        double start;
        qsizetype index;
    };
    QList<Want> wants;
    wants.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        wants.append({columnOf(*items.at(i)), items.at(i)->rect.left(), i});
    std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) {
        return a.column != b.column ? a.column < b.column : a.start < b.start;
    });
    QList<int> columns(items.size(), 0);
    int next = 0;
    for (const Want& want : std::as_const(wants)) {
        const int column = std::max(want.column, next);
        columns[want.index] = column;
        next = column + 1;
    }
    return columns;
}

} // namespace report
