#include "TextLayout.h"

#include "ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace report {

namespace {

// Places across the page in thousandths of a column, so that edges that the layouts compute
// in different ways (a total's room ending where a column's ends) meet.
using Place = qint64;
constexpr Place placesPerColumn = 1000;
constexpr Place lineStart = std::numeric_limits<Place>::min();

Place placeOf(double millimetres) {
    return std::llround(millimetres / TextLayout::columnWidth * double(placesPerColumn));
}

// A text as the paper places it on the grid.
struct OnGrid {
    Place anchor;   // the place its alignment holds
    Place textLeft; // where its text begins
    int start;      // the column of its first character
    int end;        // the column after its last one
};

OnGrid onGrid(const PageItem& item) {
    const int length = int(item.text.size());
    const double column = TextLayout::columnWidth;
    OnGrid grid{};
    switch (item.align) {
    case Align::Left:
        grid.anchor = placeOf(item.rect.left());
        grid.textLeft = grid.anchor;
        grid.start = int(std::lround(item.rect.left() / column));
        break;
    case Align::Right:
        grid.anchor = placeOf(item.rect.right());
        grid.textLeft = grid.anchor - length * placesPerColumn;
        grid.start = int(std::lround(item.rect.right() / column)) - length;
        break;
    case Align::Center:
        grid.anchor = placeOf(item.rect.center().x());
        grid.textLeft = grid.anchor - length * placesPerColumn / 2;
        grid.start = int(std::lround(item.rect.center().x() / column - length / 2.0));
        break;
    }
    grid.end = grid.start + length;
    return grid;
}

// Two texts that stood next to each other on a line, over the whole document.
struct Neighbours {
    int need = std::numeric_limits<int>::min();         // most columns the second lacks to stand
                                                        // one blank after the first
    Place textLeft = std::numeric_limits<Place>::max(); // leftmost start of the second's text
};

} // namespace

TextLayout::TextLayout(const PageStore& pages) {
    // Each spot once, and for every two spots whose texts stood next to each other on a
    // line (the first text of a line after the line's start, -1) what they needed.
    std::map<Spot, int> ids;
    std::vector<Spot> spots;
    std::map<std::pair<int, int>, Neighbours> neighbours;
    for (const Page& page : pages) {
        for (const ReadingOrder::Line& line : ReadingOrder::lines(page)) {
            int before = -1;
            int end = 0; // the first text may begin in column 0
            for (const PageItem* item : line.items) {
                const OnGrid text = onGrid(*item);
                const Spot spot{item->name, int(item->align), text.anchor,
                                placeOf(item->rect.left()), placeOf(item->rect.right())};
                const auto [found, added] = ids.try_emplace(spot, int(spots.size()));
                if (added)
                    spots.push_back(spot);
                Neighbours& pair = neighbours[{before, found->second}];
                pair.need = std::max(pair.need, end - text.start);
                pair.textLeft = std::min(pair.textLeft, text.textLeft);
                before = found->second;
                end = text.end + 1;
            }
        }
    }
    const auto anchor = [&](int spot) { return std::get<2>(spots[size_t(spot)]); };
    const auto roomLeft = [&](int spot) { return std::get<3>(spots[size_t(spot)]); };
    const auto roomRight = [&](int spot) { return std::get<4>(spots[size_t(spot)]); };

    // A spot stands in a column when another element's texts hold the same place with the
    // same alignment (a heading and its values, a total under them).
    std::map<std::pair<int, Place>, std::set<QString>> elementsAt;
    for (const Spot& spot : spots)
        elementsAt[{std::get<1>(spot), std::get<2>(spot)}].insert(std::get<0>(spot));
    // A label in no column whose room ends where the next text's begins, and which never
    // reaches into that text, moves with it (when it is always that text that follows).
    constexpr int unseen = -2, alone = -1;
    std::vector<int> follows(spots.size(), unseen);
    for (const auto& [pair, seen] : neighbours) {
        const auto [a, b] = pair;
        if (a < 0)
            continue;
        int& label = follows[size_t(a)];
        const bool glued = elementsAt[{std::get<1>(spots[size_t(a)]), anchor(a)}].size() == 1 &&
                           std::abs(roomRight(a) - roomLeft(b)) <= 1 && seen.need <= 0;
        label = glued && (label == unseen || label == b) ? b : alone;
    }
    // Rooms that touch lie left to right, so following ends.
    std::vector<Place> moves(spots.size());
    for (size_t s = 0; s < spots.size(); ++s) {
        int spot = int(s);
        while (follows[size_t(spot)] >= 0)
            spot = follows[size_t(spot)];
        moves[s] = anchor(spot);
    }

    // How many columns further each place must move than the one before it, for every two
    // texts that do not fit side by side: columns go in at the left of the second's room,
    // so that what stands in the room with it (a heading centred over its values) moves
    // along; where the room begins under the text before, at the left of the text itself;
    // never left of the text before, which stays. Kept once per pair of places, the most.
    std::map<std::tuple<Place, Place, Place>, int> apart; // right place, left place, at
    for (const auto& [pair, seen] : neighbours) {
        const auto [a, b] = pair;
        const Place left = a < 0 ? lineStart : moves[size_t(a)];
        const Place right = moves[size_t(b)];
        if (seen.need <= 0 || left >= right)
            continue;
        Place at = right;
        for (const Place candidate : {roomLeft(b), seen.textLeft}) {
            if (candidate > left && candidate <= right) {
                at = candidate;
                break;
            }
        }
        int& most = apart[{right, left, at}];
        most = std::max(most, seen.need);
    }
    // Left to right; columns taken in never bring two places closer, so each pair stays
    // apart once it is.
    for (const auto& [places, need] : apart) {
        const auto& [right, left, at] = places;
        const int moved = takenUpTo(right) - (left == lineStart ? 0 : takenUpTo(left));
        if (moved < need)
            take(at, need - moved);
    }
    for (size_t s = 0; s < spots.size(); ++s)
        m_moves.emplace(spots[s], moves[s]);
}

int TextLayout::takenUpTo(qint64 place) const {
    int columns = 0;
    for (const Taken& taken : m_taken) {
        if (taken.at > place)
            break;
        columns += taken.columns;
    }
    return columns;
}

void TextLayout::take(qint64 at, int columns) {
    const auto it =
        std::lower_bound(m_taken.begin(), m_taken.end(), at,
                         [](const Taken& taken, qint64 place) { return taken.at < place; });
    if (it != m_taken.end() && it->at == at)
        it->columns += columns;
    else
        m_taken.insert(it, Taken{at, columns});
}

int TextLayout::start(const PageItem& item) const {
    const OnGrid text = onGrid(item);
    if (m_taken.empty())
        return text.start;
    const auto found = m_moves.find(Spot{item.name, int(item.align), text.anchor,
                                         placeOf(item.rect.left()), placeOf(item.rect.right())});
    return text.start + takenUpTo(found == m_moves.end() ? text.anchor : found->second);
}

} // namespace report
