#include "SheetColumns.h"

#include "ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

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

// Orders the columns (each a group of rooms, named by its first room) left to right by their
// narrowest room, as a wide room that joined one may begin left of the column before; but a
// column goes before every column that holds a room one of its rooms precedes, whatever
// their places. Columns that precede each other round a circle go by their places.
template <typename Precedes>
void orderColumns(std::vector<size_t>& groups, const std::vector<Span>& spans,
                  const std::vector<std::vector<size_t>>& members, Precedes precedes) {
    const size_t g = groups.size();
    std::vector<const Span*> place(g);
    for (size_t i = 0; i < g; ++i) {
        const std::vector<size_t>& rooms = members[groups[i]];
        place[i] = &spans[*std::min_element(rooms.begin(), rooms.end(), [&](size_t a, size_t b) {
            return spans[a].width() < spans[b].width();
        })];
    }
    const auto leftOf = [&](size_t i, size_t j) {
        return place[i]->left != place[j]->left ? place[i]->left < place[j]->left
                                                : place[i]->right < place[j]->right;
    };
    std::vector<char> first(g * g, 0);
    std::vector<int> waiting(g, 0);
    for (size_t i = 0; i < g; ++i)
        for (size_t j = 0; j < g; ++j)
            for (const size_t a : members[groups[i]])
                for (const size_t b : members[groups[j]])
                    if (i != j && !first[i * g + j] && precedes(a, b)) {
                        first[i * g + j] = 1;
                        ++waiting[j];
                    }
    std::vector<size_t> order;
    std::vector<char> placed(g, 0);
    while (order.size() < g) {
        std::optional<size_t> next;
        std::optional<size_t> leftmost;
        for (size_t i = 0; i < g; ++i) {
            if (placed[i])
                continue;
            if (!leftmost || leftOf(i, *leftmost))
                leftmost = i;
            if (waiting[i] <= 0 && (!next || leftOf(i, *next)))
                next = i;
        }
        const size_t chosen = next ? *next : *leftmost;
        placed[chosen] = 1;
        order.push_back(groups[chosen]);
        for (size_t j = 0; j < g; ++j)
            if (first[chosen * g + j])
                --waiting[j];
    }
    groups = std::move(order);
}

} // namespace

SheetColumns::SheetColumns(const PageStore& pages) {
    // Each room once, the highest top it prints at, which rooms hold texts of one line
    // (empty fields included: a row's fields print on its line whether or not they hold a
    // value), the bands whose texts it holds and whether any of them is not the page's own.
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
    std::vector<QList<int>> bands(n);
    std::vector<char> inBody(n, 0);
    std::vector<size_t> line;
    for (const Page& page : pages) {
        for (const ReadingOrder::Line& place : ReadingOrder::places(page)) {
            line.clear();
            for (const PageItem* item : place.items) {
                const auto found = index.constFind(keyOf(item->rect.left(), item->rect.width()));
                if (found == index.cend())
                    continue;
                tops[*found] = std::min(tops[*found], item->rect.top());
                if (item->band >= 0 && !bands[*found].contains(item->band))
                    bands[*found].append(item->band);
                inBody[*found] = inBody[*found] || !item->pageFrame;
                line.push_back(*found);
            }
            for (const size_t a : line)
                for (const size_t b : line)
                    if (a != b)
                        apart[a * n + b] = 1;
        }
    }

    // Rooms of one band hold the texts of one row, side by side or on its lines one under
    // the other: each is a value of its own, so they never share a column (an account's
    // code stays out of the column of the amount printed below it).
    std::vector<char> ofOneRow(n * n, 0);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            for (const int band : std::as_const(bands[a]))
                if (bands[b].contains(band))
                    ofOneRow[a * n + b] = ofOneRow[b * n + a] = 1;

    // Two rooms share a column when they share at least half of the narrower one and
    // never hold texts of one line or of one row.
    const auto shares = [&](size_t a, size_t b) {
        return !apart[a * n + b] && !ofOneRow[a * n + b] && sharedPart(spans[a], spans[b]) >= 0.5;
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
    // share it: a wide room joins one column, never the columns it overlaps into one. Of
    // pairs that overlap alike, those of rooms nearest in width go first, so that a heading
    // joins the values under it before a wide name that also holds it.
    struct Pair {
        double part;
        double ofWider;
        size_t a;
        size_t b;
    };
    std::vector<Pair> pairs;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            if (!spanning[a] && !spanning[b] && shares(a, b)) {
                const double part = sharedPart(spans[a], spans[b]);
                const double wider = std::max(spans[a].width(), spans[b].width());
                pairs.push_back(
                    {part, part * std::min(spans[a].width(), spans[b].width()) / wider, a, b});
            }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.part != y.part ? x.part > y.part : x.ofWider > y.ofWider;
    });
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

    // Each group of rooms is a column, but for the groups of the page's header and footer
    // alone: their texts take the column they stand in, never one between the body's.
    std::vector<size_t> groups;
    const auto ofThePage = [&](size_t g) {
        return std::none_of(members[g].begin(), members[g].end(),
                            [&](size_t m) { return bool(inBody[m]); });
    };
    for (size_t i = 0; i < n; ++i)
        if (!spanning[i] && group[i] == i && !ofThePage(i))
            groups.push_back(i);
    if (groups.empty())
        for (size_t i = 0; i < n; ++i)
            if (!spanning[i] && group[i] == i)
                groups.push_back(i);
    orderColumns(groups, spans, members, [&](size_t a, size_t b) {
        // A room of a row's upper line goes before the rooms of its lines below.
        return ofOneRow[a * n + b] && !apart[a * n + b] && tops[a] < tops[b];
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
        for (size_t m = 0; m < n && spanning[s]; ++m) {
            const int under = spanning[m] ? -1 : columnOfGroup[group[m]];
            if (over(s, m) && under >= 0 && (column < 0 || under < column))
                column = under;
        }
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
