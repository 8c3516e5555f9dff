#pragma once

#include "PageList.h"

#include <QFont>
#include <QStringList>

namespace report {

// Measures text in millimetres at a fixed resolution (hundredths of a millimetre as
// font pixels, no hinting), so that layout is the same on every screen and printer.
class TextMeter {
public:
    // The QFont that draws font in a coordinate system of hundredths of a millimetre.
    static QFont qfont(const Font& font);

    static double width(const QString& text, const Font& font);
    static double lineHeight(const Font& font);
    // From the top of a line to its baseline.
    static double ascent(const Font& font);
    // The font, of font's family and no larger than it, in which text fits width: font's
    // own size when it fits, else the largest size below it in steps of half a point, down
    // to smallest (which is returned even when the text is still too wide).
    static Font fit(const QString& text, const Font& font, double width, double smallest);
    // Breaks text into lines no wider than width: at spaces where it can, inside a
    // word that alone is too wide, and at line breaks of the text.
    static QStringList wrap(const QString& text, const Font& font, double width);
    // The same lines, each with how it goes on from the line above (the first: None).
    struct Line {
        QString text;
        PageItem::Wrap continues = PageItem::Wrap::None;
    };
    static QList<Line> wrapLines(const QString& text, const Font& font, double width);
};

} // namespace report
