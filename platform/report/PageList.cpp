#include "PageList.h"

#include <QHash>

#include <cstring>

#include <unordered_map>

namespace report {

// What an item shares with the items of other pages: everything but its top, its text
// and its number.
struct PageStore::Shape {
    PageItem::Kind kind;
    double left;
    double width;
    double height;
    Font font;
    Align align;
    double penWidth;
    QString name;

    bool operator==(const Shape&) const = default;
};

struct PageStore::Shapes {
    struct Hash {
        size_t operator()(const Shape& s) const {
            return qHashMulti(0, int(s.kind), s.left, s.width, s.height, s.font.family,
                              s.font.pointSize, s.font.bold, int(s.align), s.penWidth, s.name);
        }
    };
    std::vector<Shape> list;
    std::unordered_map<Shape, quint32, Hash> index;

    quint32 of(const PageItem& item) {
        Shape shape{item.kind, item.rect.left(), item.rect.width(), item.rect.height(),
                    item.font, item.align,       item.penWidth,     item.name};
        const auto found = index.find(shape);
        if (found != index.end())
            return found->second;
        const auto added = quint32(list.size());
        list.push_back(shape);
        index.emplace(std::move(shape), added);
        return added;
    }
};

PageStore::PageStore()
    : m_shapes(std::make_shared<Shapes>()) {}

namespace {

// A number as the packed page holds it.
struct StoredNumber {
    qint64 units;
    qint32 scale;
};

template <typename T> void put(QByteArray& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> T take(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

void PageStore::append(const Page& page, const QList<qsizetype>& waitingForCount) {
    QByteArray items;
    QByteArray texts;
    QByteArray numbers;
    items.reserve(page.items.size() * qsizetype(sizeof(StoredItem)) + 8);
    put(items, quint32(page.items.size()));
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items.at(i);
        const QByteArray text = item.text.toUtf8();
        StoredItem s;
        s.top = item.rect.top();
        s.textLength = quint32(text.size());
        s.hasNumber = item.number.has_value();
        s.waitsForCount = waitingForCount.contains(i);
        s.shape = m_shapes->of(item);
        put(items, s);
        texts += text;
        if (item.number)
            put(numbers, StoredNumber{item.number->units(), item.number->scale()});
    }
    put(items, quint32(texts.size()));
    // The fastest level: most of what a page saves comes from its repeated texts.
    QByteArray packed = qCompress(items + texts + numbers, 1);
    packed.squeeze(); // deflating reserves room for the worst case
    m_pages.push_back(std::move(packed));
}

void PageStore::clear() {
    m_pages.clear();
    m_shapes = std::make_shared<Shapes>();
    m_pageCount = 0;
}

Page PageStore::at(qsizetype index) const {
    const QByteArray stored = qUncompress(m_pages.at(size_t(index)));
    const char* at = stored.constData();
    const auto count = take<quint32>(at);
    const char* items = at;
    at += count * sizeof(StoredItem);
    const auto textBytes = take<quint32>(at);
    const char* text = at;
    const char* numbers = at + textBytes;
    Page page;
    page.items.reserve(qsizetype(count));
    const QString pages = QString::number(m_pageCount > 0 ? m_pageCount : int(index) + 1);
    for (quint32 i = 0; i < count; ++i) {
        const auto s = take<StoredItem>(items);
        const Shape& shape = m_shapes->list.at(s.shape);
        PageItem item;
        item.kind = shape.kind;
        item.rect = QRectF(shape.left, s.top, shape.width, shape.height);
        item.text = QString::fromUtf8(text, s.textLength);
        text += s.textLength;
        if (s.waitsForCount)
            item.text.replace(QLatin1String("{pages}"), pages);
        item.font = shape.font;
        item.align = shape.align;
        item.penWidth = shape.penWidth;
        if (s.hasNumber) {
            const auto n = take<StoredNumber>(numbers);
            item.number = db::Decimal::fromUnits(n.units, n.scale);
        }
        item.name = shape.name;
        page.items.append(std::move(item));
    }
    return page;
}

QStringList PageStore::fontFamilies() const {
    QStringList families;
    for (const Shape& shape : m_shapes->list) {
        if (shape.kind == PageItem::Kind::Text && !families.contains(shape.font.family))
            families.append(shape.font.family);
    }
    return families;
}

QList<std::pair<double, double>> PageStore::textRooms() const {
    QList<std::pair<double, double>> rooms;
    for (const Shape& shape : m_shapes->list) {
        const std::pair<double, double> room{shape.left, shape.width};
        if (shape.kind == PageItem::Kind::Text && !rooms.contains(room))
            rooms.append(room);
    }
    return rooms;
}

qint64 PageStore::heapBytes() const {
    qint64 bytes = qint64(m_pages.capacity() * sizeof(StoredPage));
    for (const StoredPage& p : m_pages)
        bytes += p.capacity();
    return bytes;
}

} // namespace report
