#include "SheetColumns.h"

#include <algorithm>
#include <cmath>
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

// Two rooms share a column when they share at least half of the narrower one.
bool shareColumn(const Span& a, const Span& b) {
    const double overlap = std::min(a.right, b.right) - std::max(a.left, b.left);
    return overlap >= 0.5 * std::min(a.width(), b.width());
}

} // namespace

SheetColumns::SheetColumns(const QList<Room>& rooms) {
    std::vector<Span> spans;
    QList<QPair<qint64, qint64>> keys;
    for (const Room& room : rooms) {
        const auto key = keyOf(room.left, room.width);
        if (keys.contains(key))
            continue;
        keys.append(key);
        spans.push_back({room.left, room.left + room.width});
    }
    const size_t n = spans.size();
    // A room that shares a column with two rooms that share none spans columns.
    std::vector<bool> spanning(n, false);
    for (size_t s = 0; s < n; ++s) {
        for (size_t a = 0; a < n && !spanning[s]; ++a) {
            if (a == s || !shareColumn(spans[s], spans[a]))
                continue;
            for (size_t b = a + 1; b < n; ++b) {
                if (b != s && shareColumn(spans[s], spans[b]) && !shareColumn(spans[a], spans[b])) {
                    spanning[s] = true;
                    break;
                }
            }
        }
    }
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t(0));
    const auto root = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            if (!spanning[a] && !spanning[b] && shareColumn(spans[a], spans[b]))
                parent[root(a)] = root(b);

    // Each group of rooms is a column, ordered across the page.
    std::vector<size_t> roots;
    std::vector<Extent> extents;
    for (size_t i = 0; i < n; ++i) {
        if (spanning[i])
            continue;
        const size_t r = root(i);
        const auto found = std::find(roots.begin(), roots.end(), r);
        if (found == roots.end()) {
            roots.push_back(r);
            extents.push_back({spans[i].left, spans[i].right});
        } else {
            Extent& e = extents[size_t(found - roots.begin())];
            e.left = std::min(e.left, spans[i].left);
            e.right = std::max(e.right, spans[i].right);
        }
    }
    std::vector<size_t> order(roots.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return extents[a].left != extents[b].left ? extents[a].left < extents[b].left
                                                  : extents[a].right < extents[b].right;
    });
    std::vector<int> columnOfRoot(roots.size());
    for (size_t c = 0; c < order.size(); ++c) {
        columnOfRoot[order[c]] = int(c);
        m_columns.push_back(extents[order[c]]);
    }
    for (size_t i = 0; i < n; ++i) {
        int column = -1;
        if (!spanning[i]) {
            const size_t r = root(i);
            column = columnOfRoot[size_t(std::find(roots.begin(), roots.end(), r) - roots.begin())];
        }
        m_roomColumn.insert(keys.at(qsizetype(i)), column);
    }
}

SheetColumns::SheetColumns(const PageStore& pages)
    : SheetColumns([&pages] {
        QList<Room> rooms;
        for (const auto& [left, width] : pages.textRooms())
            rooms.append({left, width});
        return rooms;
    }()) {}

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
