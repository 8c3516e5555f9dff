#include "ReadingOrder.h"

#include <algorithm>

namespace report {

QList<ReadingOrder::Line> ReadingOrder::lines(const Page& page, double lineHeight) {
    QList<const PageItem*> texts;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty())
            texts.append(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    QList<Line> result;
    for (const PageItem* item : texts) {
        if (result.isEmpty() || item->rect.top() >= result.last().top + lineHeight)
            result.append(Line{item->rect.top(), {}});
        result.last().items.append(item);
    }
    for (Line& line : result) {
        std::stable_sort(
            line.items.begin(), line.items.end(),
            [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    }
    return result;
}

} // namespace report
