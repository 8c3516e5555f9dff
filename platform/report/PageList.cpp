#include "PageList.h"

#include <QHash>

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

void PageStore::append(const Page& page, const QList<qsizetype>& waitingForCount) {
    StoredPage stored;
    stored.items.reserve(size_t(page.items.size()));
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items.at(i);
        const QByteArray text = item.text.toUtf8();
        StoredItem s;
        s.top = item.rect.top();
        s.textLength = quint32(text.size());
        s.hasNumber = item.number.has_value();
        s.waitsForCount = waitingForCount.contains(i);
        s.shape = m_shapes->of(item);
        stored.items.push_back(s);
        stored.text += text;
        if (item.number)
            stored.numbers.push_back(*item.number);
    }
    stored.items.shrink_to_fit();
    stored.text.squeeze();
    stored.numbers.shrink_to_fit();
    m_pages.push_back(std::move(stored));
}

void PageStore::clear() {
    m_pages.clear();
    m_shapes = std::make_shared<Shapes>();
    m_pageCount = 0;
}

Page PageStore::at(qsizetype index) const {
    const StoredPage& stored = m_pages.at(size_t(index));
    Page page;
    page.items.reserve(qsizetype(stored.items.size()));
    qsizetype offset = 0;
    size_t number = 0;
    const QString count = QString::number(m_pageCount > 0 ? m_pageCount : int(index) + 1);
    for (const StoredItem& s : stored.items) {
        const Shape& shape = m_shapes->list.at(s.shape);
        PageItem item;
        item.kind = shape.kind;
        item.rect = QRectF(shape.left, s.top, shape.width, shape.height);
        item.text = QString::fromUtf8(stored.text.constData() + offset, s.textLength);
        offset += s.textLength;
        if (s.waitsForCount)
            item.text.replace(QLatin1String("{pages}"), count);
        item.font = shape.font;
        item.align = shape.align;
        item.penWidth = shape.penWidth;
        if (s.hasNumber)
            item.number = stored.numbers.at(number++);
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
        bytes += qint64(p.items.capacity() * sizeof(StoredItem) + p.text.capacity() +
                        p.numbers.capacity() * sizeof(db::Decimal));
    return bytes;
}

} // namespace report
