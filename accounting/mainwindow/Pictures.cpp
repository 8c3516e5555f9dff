/*
 * Paints every picture of the main window at run time with QPainter instead of loading image
 * files. command() looks up an index in the glyph table, and drawGlyph() paints that entry's
 * letters in white on a rounded square of its colour, once at 32 and once at 16 pixels. splash()
 * paints a vertical gradient with faint diagonal stripes and two centred lines of text.
 * background() paints a grey tile with a circle and a cross.
 */
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Pictures {
namespace {

struct Glyph {
    const char* letters;
    QRgb colour;
};

// One entry per Pictures::Index value, in the enum's order; command() indexes it directly, so a
// new command needs its entry at the same position.
const Glyph glyphs[Count] = {
    {"Cf", 0x607080}, {"Em", 0x2f6db5}, {"SE", 0x2f6db5}, {"?", 0x3a8a3a},  {"i", 0x3a8a3a},
    {"X", 0xb03030},  {"Ej", 0x8a5a20}, {"SJ", 0x8a5a20}, {"PC", 0x6a3d9a}, {"CC", 0x6a3d9a},
    {"TA", 0x6a3d9a}, {"AM", 0x6a3d9a}, {"TD", 0x6a3d9a}, {"As", 0x1f7f7f}, {"Rn", 0x1f7f7f},
    {"C", 0xa02020},  {"D", 0x208020},  {"Ap", 0x1f7f7f}, {"AI", 0x1f7f7f}, {"My", 0x9a6a00},
    {"SS", 0x9a6a00}, {"BP", 0x9a6a00}, {"Di", 0x9a6a00}, {"IC", 0x9a6a00}, {"BC", 0x9a6a00},
    {"BE", 0x9a6a00},
};

QPixmap drawGlyph(const Glyph& glyph, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset and the size - 1 side keep the antialiased edge inside the pixmap; the
    // corner radius is a sixth of the side, about 5.3 px at 32.
    shape.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    painter.fillPath(shape, QColor(glyph.colour));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Two-letter glyphs get a smaller font so both letters fit: at 32 px, 32 / 2.4 gives 13 px,
    // against 32 / 1.6 = 20 px for one letter (the result is truncated to an int).
    font.setPixelSize(size / (qstrlen(glyph.letters) > 1 ? 2.4 : 1.6));
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(glyph.letters));
    return pixmap;
}

} // namespace

// Out-of-range indexes give a null icon rather than reading past the table.
QIcon command(int index) {
    if (index < 0 || index >= Count)
        return {};
    QIcon icon;
    // Both sizes go into one icon so each view picks the pixmap closest to the size it draws.
    icon.addPixmap(drawGlyph(glyphs[index], 32));
    icon.addPixmap(drawGlyph(glyphs[index], 16));
    return icon;
}

QPixmap splash() {
    QPixmap pixmap(400, 275);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, 275);
    gradient.setColorAt(0, QColor(30, 60, 110));
    gradient.setColorAt(1, QColor(90, 140, 190));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 255, 255, 60));
    // Starting at -275 lets stripes whose lower end lies left of the picture still cross it; each
    // runs 275 px up and to the right at 45 degrees, one every 24 px.
    for (int x = -275; x < 400; x += 24)
        painter.drawLine(x, 275, x + 275, 0);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 80, 400, 50), Qt::AlignCenter, QStringLiteral("Quorlane"));
    font.setPixelSize(22);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 130, 400, 40), Qt::AlignCenter, QStringLiteral("Contabilidad"));
    return pixmap;
}

QPixmap background() {
    QPixmap pixmap(96, 96);
    pixmap.fill(QColor(128, 128, 128));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 150, 150), 2));
    painter.drawEllipse(QRectF(12, 12, 72, 72));
    painter.setPen(QPen(QColor(115, 115, 115), 1));
    painter.drawLine(0, 48, 96, 48);
    painter.drawLine(48, 0, 48, 96);
    return pixmap;
}

} // namespace Pictures
