/*
 * Paints one generated page onto a QPainter by scaling the painter so that item coordinates in
 * millimetres, multiplied by 100, land on device pixels. Text items are drawn with TextMeter's
 * font, the same unit TextMeter lays text out in; lines and boxes use black pens whose width is
 * scaled the same way.
 */
#include "PagePainter.h"

#include "TextMeter.h"

#include <QPainter>
#include <QPen>

namespace report {

namespace {

// Painting units: hundredths of a millimetre, the unit TextMeter lays text out in.
constexpr double unitsPerMm = 100.0;

QRectF toUnits(const QRectF& mm) {
    return QRectF(mm.left() * unitsPerMm, mm.top() * unitsPerMm, mm.width() * unitsPerMm,
                  mm.height() * unitsPerMm);
}

Qt::Alignment alignmentOf(Align align) {
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void PagePainter::paint(QPainter& painter, const Page& page, double pixelsPerMm) {
    painter.save();
    // One unit (0.01 mm) becomes pixelsPerMm/100 pixels; e.g. at 3.78 px/mm a text at x = 10 mm is
    // 1000 units and lands at 37.8 px.
    painter.scale(pixelsPerMm / unitsPerMm, pixelsPerMm / unitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont current;
    // The size -1 matches no real font, so the first text item always sets the painter's font;
    // later items reset it only when their font differs.
    Font currentFont{QString(), -1, false};
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (!(item.font == currentFont)) {
                currentFont = item.font;
                current = TextMeter::qfont(item.font);
                painter.setFont(current);
            }
            painter.setPen(Qt::black);
            const QRectF rect = toUnits(item.rect);
            // TextDontClip lets a text wider or taller than its rect still show in full, and
            // AlignTop keeps it at the top of its rect whatever the rect's height.
            painter.drawText(rect, int(alignmentOf(item.align) | Qt::AlignTop | Qt::TextDontClip),
                             item.text);
            break;
        }
        case PageItem::Kind::Line:
            // FlatCap keeps the line from running past its end points by half the pen width.
            painter.setPen(QPen(Qt::black, item.penWidth * unitsPerMm, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(item.rect.left(), item.rect.top()) * unitsPerMm,
                             QPointF(item.rect.right(), item.rect.bottom()) * unitsPerMm);
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.penWidth * unitsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toUnits(item.rect));
            break;
        }
    }
    painter.restore();
}

} // namespace report
