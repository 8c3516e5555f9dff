/*
 * Groups a page's text items into lines for reading. grouped collects the Text items, sorts them
 * by their top, and starts a new line whenever an item's top lies lineHeight or more below the top
 * of the current line's first item. lines drops texts that print only blanks and orders each line
 * by where its text visibly starts, measured with TextMeter; places keeps every item and leaves
 * each line in page order.
 */
#include "ReadingOrder.h"

#include "TextMeter.h"

#include <algorithm>

namespace report {

namespace {

QList<ReadingOrder::Line> grouped(const Page& page, double lineHeight, bool blanks) {
    QList<const PageItem*> texts;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Kind::Text && (blanks || !item.text.trimmed().isEmpty()))
            texts.append(&item);
    }
    // A stable sort keeps page order among items with equal tops.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    QList<ReadingOrder::Line> result;
    for (const PageItem* item : texts) {
        // With lineHeight 2 and tops 10.0, 11.5 and 12.1, the first two form a line at 10; 12.1 is
        // not below 12 and starts a new line.
        if (result.isEmpty() || item->rect.top() >= result.last().top + lineHeight)
            result.append(ReadingOrder::Line{item->rect.top(), {}});
        result.last().items.append(item);
    }
    return result;
}

} // namespace

// Left alignment falls through to the rectangle's left edge. In a rectangle spanning 0..100 mm, a
// centred text 30 mm wide starts at 35, and a right-aligned one starts at 70.
double ReadingOrder::textStart(const PageItem& item) {
    switch (item.align) {
    case Align::Left:
        break;
    case Align::Center:
        return item.rect.center().x() - TextMeter::width(item.text, item.font) / 2;
    case Align::Right:
        return item.rect.right() - TextMeter::width(item.text, item.font);
    }
    return item.rect.left();
}

QList<ReadingOrder::Line> ReadingOrder::lines(const Page& page, double lineHeight) {
    QList<Line> result = grouped(page, lineHeight, false);
    for (Line& line : result) {
        // A stable sort keeps page order for texts that start at the same place.
        std::stable_sort(
            line.items.begin(), line.items.end(),
            [](const PageItem* a, const PageItem* b) { return textStart(*a) < textStart(*b); });
    }
    return result;
}

QList<ReadingOrder::Line> ReadingOrder::places(const Page& page, double lineHeight) {
    return grouped(page, lineHeight, true);
}

} // namespace report
