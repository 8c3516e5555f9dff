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
    // Breaks text into lines no wider than width: at spaces where it can, inside a
    // word that alone is too wide, and at line breaks of the text.
    static QStringList wrap(const QString& text, const Font& font, double width);
};

} // namespace report
