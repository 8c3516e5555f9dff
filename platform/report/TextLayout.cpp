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

TextLayout::Spot spotAt(const PageItem& item, Place anchor) {
    return {item.name, int(item.align), anchor, placeOf(item.rect.left()),
            placeOf(item.rect.right())};
}

// Two texts that stood next to each other on a line, over the whole document.
struct Neighbours {
    // The most columns the second lacked to stand one blank after the first.
    int need = std::numeric_limits<int>::min();
    // The leftmost start of the second's text.
    Place textLeft = std::numeric_limits<Place>::max();
};

// The spots of a document, each once, and for every two spots whose texts stood next to
// each other on a line (the first text of a line after the line's start, -1) what they
// needed.
struct Document {
    std::vector<TextLayout::Spot> spots;
    std::map<std::pair<int, int>, Neighbours> neighbours;

    Place anchor(int spot) const { return std::get<2>(spots[size_t(spot)]); }
    Place roomLeft(int spot) const { return std::get<3>(spots[size_t(spot)]); }
    Place roomRight(int spot) const { return std::get<4>(spots[size_t(spot)]); }
};

Document read(const PageStore& pages) {
    Document document;
    std::map<TextLayout::Spot, int> ids;
    for (const Page& page : pages) {
        for (const ReadingOrder::Line& line : ReadingOrder::lines(page)) {
            int before = -1;
            int end = 0; // the first text may begin in column 0
            for (const PageItem* item : line.items) {
                const OnGrid text = onGrid(*item);
                const auto [found, added] =
                    ids.try_emplace(spotAt(*item, text.anchor), int(document.spots.size()));
                if (added)
                    document.spots.push_back(found->first);
                Neighbours& pair = document.neighbours[{before, found->second}];
                pair.need = std::max(pair.need, end - text.start);
                pair.textLeft = std::min(pair.textLeft, text.textLeft);
                before = found->second;
                end = text.end + 1;
            }
        }
    }
    return document;
}

// The place by whose columns each spot moves: its own, or, for a label in no column whose
// room ends where the next text's begins and which never reaches into that text (when it
// is always that text that follows), that text's.
std::vector<Place> movingPlaces(const Document& document) {
    const size_t count = document.spots.size();
    // A spot stands in a column when another element's texts hold the same place with the
    // same alignment (a heading and its values, a total under them).
    std::map<std::pair<int, Place>, std::set<QString>> elementsAt;
    for (const TextLayout::Spot& spot : document.spots)
        elementsAt[{std::get<1>(spot), std::get<2>(spot)}].insert(std::get<0>(spot));
    constexpr int unseen = -2, alone = -1;
    std::vector<int> follows(count, unseen);
    for (const auto& [pair, seen] : document.neighbours) {
        const auto [a, b] = pair;
        if (a < 0)
            continue;
        const TextLayout::Spot& label = document.spots[size_t(a)];
        const bool glued = elementsAt[{std::get<1>(label), std::get<2>(label)}].size() == 1 &&
                           std::abs(document.roomRight(a) - document.roomLeft(b)) <= 1 &&
                           seen.need <= 0;
        int& followed = follows[size_t(a)];
        followed = glued && (followed == unseen || followed == b) ? b : alone;
    }
    std::vector<Place> places(count);
    for (size_t s = 0; s < count; ++s) {
        // Rooms that touch lie left to right, so following ends (a room of no width at
        // most once round).
        int spot = int(s);
        for (size_t steps = 0; follows[size_t(spot)] >= 0 && steps < count; ++steps)
            spot = follows[size_t(spot)];
        places[s] = document.anchor(spot);
    }
    return places;
}

} // namespace

TextLayout::TextLayout(const PageStore& pages) {
    const Document document = read(pages);
    const std::vector<Place> places = movingPlaces(document);
    // How many columns further each place must move than the one before it, for every two
    // texts that do not fit side by side: columns go in at the left of the second's room,
    // so that what stands in the room with it (a heading centred over its values) moves
    // along; where the room begins under the text before, at the left of the text itself;
    // never left of the text before, which stays. Kept once per pair of places, the most.
    std::map<std::tuple<Place, Place, Place>, int> apart; // right place, left place, at
    for (const auto& [pair, seen] : document.neighbours) {
        const auto [a, b] = pair;
        const Place left = a < 0 ? lineStart : places[size_t(a)];
        const Place right = places[size_t(b)];
        if (seen.need <= 0 || left >= right)
            continue;
        Place at = right;
        for (const Place candidate : {document.roomLeft(b), seen.textLeft}) {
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
    for (const auto& [key, need] : apart) {
        const auto& [right, left, at] = key;
        const int moved = takenUpTo(right) - (left == lineStart ? 0 : takenUpTo(left));
        if (moved < need)
            take(at, need - moved);
    }
    for (size_t s = 0; s < document.spots.size(); ++s)
        m_moved.emplace(document.spots[s], takenUpTo(places[s]));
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
    // A text of an element the layout did not read moves by its own place.
    const auto found = m_moved.find(spotAt(item, text.anchor));
    return text.start + (found == m_moved.end() ? takenUpTo(text.anchor) : found->second);
}

} // namespace report
