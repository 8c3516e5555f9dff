#include "PageList.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace report {

namespace {

// Bytes copied into blocks that never move, so that what is stored keeps its place.
class Blocks {
public:
    struct Ref {
        quint32 block;
        quint32 offset;
    };

    Ref add(const char* data, size_t size) {
        if (m_blocks.empty() || m_used + size > m_capacity) {
            // Small documents take small blocks.
            m_capacity =
                std::max(std::min(BlockSize, std::max(size_t(4096), 2 * m_capacity)), size);
            m_blocks.emplace_back(new char[m_capacity]);
            m_bytes += qint64(m_capacity);
            m_used = 0;
        }
        const Ref ref{quint32(m_blocks.size() - 1), quint32(m_used)};
        std::memcpy(m_blocks.back().get() + m_used, data, size);
        m_used += size;
        return ref;
    }
    const char* at(Ref ref) const { return m_blocks[ref.block].get() + ref.offset; }
    qint64 bytes() const { return m_bytes; }

private:
    static constexpr size_t BlockSize = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_capacity = 0;
    size_t m_used = 0;
    qint64 m_bytes = 0;
};

void putVarint(std::vector<char>& out, quint64 value) {
    while (value >= 0x80) {
        out.push_back(char(value | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

quint64 takeVarint(const char*& at) {
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        value |= quint64(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

quint64 zigzag(qint64 value) {
    return (quint64(value) << 1) ^ quint64(value >> 63);
}

qint64 unzigzag(quint64 value) {
    return qint64(value >> 1) ^ -qint64(value & 1);
}

// The characters of amounts, numbers and dates, which such texts keep in half a byte each.
constexpr char16_t Figures[] = u"0123456789.,-/: ";

int figureOf(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    for (int f = 10; f < 16; ++f)
        if (Figures[f] == c)
            return f;
    return -1;
}

// A text as the store keeps it: its length (times four; plus two when it is all figures,
// kept two to a byte, else it is UTF-8; plus one when a number follows), its characters,
// and the number's units and scale.
void putText(std::vector<char>& out, const PageItem& item) {
    const QString& text = item.text;
    bool figures = !text.isEmpty();
    bool ascii = true;
    for (const QChar c : text) {
        figures = figures && figureOf(c.unicode()) >= 0;
        ascii = ascii && c.unicode() < 0x80;
    }
    const quint64 number = item.number ? 1 : 0;
    if (figures) {
        putVarint(out, quint64(text.size()) << 2 | 2 | number);
        for (qsizetype i = 0; i < text.size(); i += 2)
            out.push_back(char(figureOf(text[i].unicode()) << 4 |
                               (i + 1 < text.size() ? figureOf(text[i + 1].unicode()) : 0)));
    } else if (ascii) {
        putVarint(out, quint64(text.size()) << 2 | number);
        for (const QChar c : text)
            out.push_back(char(c.unicode()));
    } else {
        const QByteArray utf8 = text.toUtf8();
        putVarint(out, quint64(utf8.size()) << 2 | number);
        out.insert(out.end(), utf8.begin(), utf8.end());
    }
    if (item.number) {
        putVarint(out, zigzag(item.number->units()));
        putVarint(out, zigzag(item.number->scale()));
    }
}

void takeText(const char*& at, PageItem& item) {
    const quint64 head = takeVarint(at);
    const auto length = qsizetype(head >> 2);
    if (head & 2) {
        item.text = QString(length, Qt::Uninitialized);
        QChar* c = item.text.data();
        for (qsizetype i = 0; i < length; i += 2) {
            const auto pair = quint8(*at++);
            c[i] = QChar(Figures[pair >> 4]);
            if (i + 1 < length)
                c[i + 1] = QChar(Figures[pair & 0x0F]);
        }
    } else {
        item.text = QString::fromUtf8(at, length);
        at += length;
    }
    if (head & 1) {
        const qint64 units = unzigzag(takeVarint(at));
        item.number = db::Decimal::fromUnits(units, int(unzigzag(takeVarint(at))));
    }
}

// What an item shares with the items of other pages: everything but its top, its text
// and its number.
struct Shape {
    PageItem::Kind kind;
    double left;
    double width;
    double height;
    Font font;
    Align align;
    double penWidth;
    QString name;
    int band;
    bool pageFrame;
    PageItem::Wrap continues;

    bool operator==(const Shape&) const = default;
};

struct ShapeHash {
    size_t operator()(const Shape& s) const {
        return qHashMulti(0, int(s.kind), s.left, s.width, s.height, s.font.family,
                          s.font.pointSize, s.font.bold, int(s.align), s.penWidth, s.name, s.band,
                          int(s.continues));
    }
};

// A shape at a top of the page.
struct Place {
    quint32 shape;
    double top;

    bool operator==(const Place&) const = default;
};

struct PlaceHash {
    size_t operator()(const Place& p) const { return qHashMulti(0, p.shape, p.top); }
};

} // namespace

struct PageStore::Tables {
    std::vector<Shape> shapes;
    std::unordered_map<Shape, quint32, ShapeHash> shapeIndex;
    std::vector<Place> places;
    std::unordered_map<Place, quint32, PlaceHash> placeIndex;

    // The texts kept once: where each one's bytes are, and an open-addressing index of
    // them (the text's hash above, its number plus one below; 0 is a free slot).
    struct Text {
        Blocks::Ref ref;
        quint32 size;
    };
    Blocks textBytes;
    std::vector<Text> texts;
    std::vector<quint64> textIndex = std::vector<quint64>(1024, 0);
    // How often each shape's texts were already in the table: an element whose texts
    // seldom recur (entry numbers, running balances) keeps them in its pages instead.
    struct Recurrence {
        quint32 tries = 0;
        quint32 found = 0;
        bool inPages = false;
    };
    std::vector<Recurrence> recurrence;

    Blocks pageBytes;
    // The place that followed each place last (plus one; 0 when none yet), and the one a
    // page began with: the items of a book's lines follow each other in the same places
    // from page to page.
    std::vector<quint32> following;
    quint32 firstOfPage = 0;
    std::vector<char> page;
    std::vector<char> text;

    Tables() {
        // Text 0 is the empty one.
        PageItem empty;
        putText(text, empty);
        texts.push_back({textBytes.add(text.data(), text.size()), quint32(text.size())});
    }

    bool isAt(quint32 id, const PageItem& item) const {
        const Place& place = places[id];
        const Shape& shape = shapes[place.shape];
        return place.top == item.rect.top() && shape.kind == item.kind &&
               shape.left == item.rect.left() && shape.width == item.rect.width() &&
               shape.height == item.rect.height() && shape.align == item.align &&
               shape.penWidth == item.penWidth && shape.font == item.font &&
               shape.name == item.name && shape.band == item.band &&
               shape.pageFrame == item.pageFrame && shape.continues == item.continues;
    }

    // The place of an item, after the place of the item before it (-1 for a page's first).
    quint32 placeOf(const PageItem& item, qint64 before) {
        quint32& hint = before < 0 ? firstOfPage : following[size_t(before)];
        if (hint > 0 && isAt(hint - 1, item))
            return hint - 1;
        Shape shape{item.kind, item.rect.left(), item.rect.width(), item.rect.height(),
                    item.font, item.align,       item.penWidth,     item.name,
                    item.band, item.pageFrame,   item.continues};
        auto foundShape = shapeIndex.find(shape);
        if (foundShape == shapeIndex.end()) {
            foundShape = shapeIndex.emplace(shape, quint32(shapes.size())).first;
            shapes.push_back(std::move(shape));
            recurrence.emplace_back();
        }
        const Place place{foundShape->second, item.rect.top()};
        auto foundPlace = placeIndex.find(place);
        if (foundPlace == placeIndex.end()) {
            foundPlace = placeIndex.emplace(place, quint32(places.size())).first;
            places.push_back(place);
            following.push_back(0);
        }
        // following may have grown: the hint is looked up again.
        (before < 0 ? firstOfPage : following[size_t(before)]) = foundPlace->second + 1;
        return foundPlace->second;
    }

    // The number of the text in the table, added when new; -1 when the shape's texts stay
    // in the pages.
    qint64 textOf(quint32 shape) {
        Recurrence& seen = recurrence[shape];
        if (seen.inPages)
            return -1;
        const auto hash = quint32(qHashBits(text.data(), text.size()));
        const size_t mask = textIndex.size() - 1;
        size_t slot = hash & mask;
        ++seen.tries;
        for (; textIndex[slot] != 0; slot = (slot + 1) & mask) {
            if (quint32(textIndex[slot] >> 32) != hash)
                continue;
            const auto id = size_t(quint32(textIndex[slot]) - 1);
            if (texts[id].size == text.size() &&
                std::memcmp(textBytes.at(texts[id].ref), text.data(), text.size()) == 0) {
                ++seen.found;
                return qint64(id);
            }
        }
        if (seen.tries >= 1024 && seen.found * 4 < seen.tries) {
            seen.inPages = true;
            return -1;
        }
        const auto id = quint32(texts.size());
        texts.push_back({textBytes.add(text.data(), text.size()), quint32(text.size())});
        textIndex[slot] = quint64(hash) << 32 | (id + 1);
        if (texts.size() * 3 > textIndex.size() * 2)
            grow();
        return id;
    }

    void grow() {
        std::vector<quint64> larger(textIndex.size() * 2, 0);
        const size_t mask = larger.size() - 1;
        for (const quint64 entry : textIndex) {
            if (entry == 0)
                continue;
            size_t slot = (entry >> 32) & mask;
            while (larger[slot] != 0)
                slot = (slot + 1) & mask;
            larger[slot] = entry;
        }
        textIndex.swap(larger);
    }
};

PageStore::PageStore()
    : m_tables(std::make_shared<Tables>()) {}

// A page: its item count, then per item the difference of its place from the one after
// the place of the item before (mostly none), two flags (the text is in the page; it
// waits for the page count), and the text's number in the table or the text itself.
void PageStore::append(const Page& page, const QList<qsizetype>& waitingForCount) {
    Tables& t = *m_tables;
    std::vector<char>& out = t.page;
    out.clear();
    putVarint(out, quint64(page.items.size()));
    qint64 expected = 0;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items.at(i);
        const quint32 place = t.placeOf(item, expected - 1);
        qint64 id = 0;
        if (!item.text.isEmpty() || item.number) {
            t.text.clear();
            putText(t.text, item);
            id = t.textOf(t.places[place].shape);
        }
        const quint64 flags = (waitingForCount.contains(i) ? 2 : 0) | (id < 0 ? 1 : 0);
        putVarint(out, zigzag(qint64(place) - expected) << 2 | flags);
        expected = qint64(place) + 1;
        if (id < 0)
            out.insert(out.end(), t.text.begin(), t.text.end());
        else
            putVarint(out, quint64(id));
    }
    const Blocks::Ref ref = t.pageBytes.add(out.data(), out.size());
    m_pages.push_back({ref.block, ref.offset, quint32(out.size())});
}

void PageStore::clear() {
    m_pages.clear();
    m_tables = std::make_shared<Tables>();
    m_pageCount = 0;
}

Page PageStore::at(qsizetype index) const {
    const Tables& t = *m_tables;
    const StoredPage& stored = m_pages.at(size_t(index));
    const char* at = t.pageBytes.at({stored.block, stored.offset});
    const auto count = qsizetype(takeVarint(at));
    Page page;
    page.items.reserve(count);
    const QString pages = QString::number(m_pageCount > 0 ? m_pageCount : int(index) + 1);
    qint64 expected = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 head = takeVarint(at);
        const qint64 place = expected + unzigzag(head >> 2);
        expected = place + 1;
        const Place& p = t.places[size_t(place)];
        const Shape& shape = t.shapes[p.shape];
        PageItem item;
        item.kind = shape.kind;
        item.rect = QRectF(shape.left, p.top, shape.width, shape.height);
        if (head & 1) {
            takeText(at, item);
        } else {
            const char* text = t.textBytes.at(t.texts[size_t(takeVarint(at))].ref);
            takeText(text, item);
        }
        if (head & 2)
            item.text.replace(QLatin1String("{pages}"), pages);
        item.font = shape.font;
        item.align = shape.align;
        item.penWidth = shape.penWidth;
        item.name = shape.name;
        item.band = shape.band;
        item.pageFrame = shape.pageFrame;
        item.continues = shape.continues;
        page.items.append(std::move(item));
    }
    return page;
}

QStringList PageStore::fontFamilies() const {
    QStringList families;
    for (const Shape& shape : m_tables->shapes) {
        if (shape.kind == PageItem::Kind::Text && !families.contains(shape.font.family))
            families.append(shape.font.family);
    }
    return families;
}

QList<std::pair<double, double>> PageStore::textRooms() const {
    QList<std::pair<double, double>> rooms;
    for (const Shape& shape : m_tables->shapes) {
        const std::pair<double, double> room{shape.left, shape.width};
        if (shape.kind == PageItem::Kind::Text && !rooms.contains(room))
            rooms.append(room);
    }
    return rooms;
}

qint64 PageStore::heapBytes() const {
    const Tables& t = *m_tables;
    return qint64(m_pages.capacity() * sizeof(StoredPage)) + t.pageBytes.bytes() +
           t.textBytes.bytes() + qint64(t.texts.capacity() * sizeof(Tables::Text)) +
           qint64(t.textIndex.capacity() * sizeof(quint64));
}

} // namespace report
