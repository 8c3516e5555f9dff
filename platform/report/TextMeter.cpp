/*
 * Measures text in millimetres for report layout and fits or wraps it to a width. Fonts get pixel
 * sizes in hundredths of a millimetre, without hinting or kerning, and their metrics are cached
 * per family, size and boldness, so each measure divides by that scale. Wrapping breaks at spaces
 * and splits words too long for a line by characters.
 */
#include "TextMeter.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace report {

namespace {

constexpr double unitsPerMm = 100.0;

struct FontKey {
    Font font;
    bool operator==(const FontKey& o) const { return font == o.font; }
};

size_t qHash(const FontKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font.family, key.font.pointSize, key.font.bold);
}

const QFontMetricsF& metricsOf(const Font& font) {
    // Layout runs on the user-interface thread only; a few fonts per report.
    static QHash<FontKey, QFontMetricsF> cache;
    auto found = cache.find(FontKey{font});
    if (found == cache.end())
        found = cache.insert(FontKey{font}, QFontMetricsF(TextMeter::qfont(font)));
    return *found;
}

} // namespace

QFont TextMeter::qfont(const Font& font) {
    QFont result(font.family);
    // A point is 25.4/72 mm, so 10 points gives 352.78 hundredths, rounded to 353 pixels, and
    // never below 1.
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize * 25.4 / 72.0 * unitsPerMm))));
    result.setBold(font.bold);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::PreferOutline);
    result.setKerning(false);
    return result;
}

double TextMeter::width(const QString& text, const Font& font) {
    return metricsOf(font).horizontalAdvance(text) / unitsPerMm;
}

double TextMeter::lineHeight(const Font& font) {
    return metricsOf(font).height() / unitsPerMm;
}

double TextMeter::ascent(const Font& font) {
    return metricsOf(font).ascent() / unitsPerMm;
}

Font TextMeter::fit(const QString& text, const Font& font, double width, double smallest) {
    Font fitted = font;
    const double limit = width + 1e-6;
    // Steps down half a point while the text overflows and the next size stays at or above
    // smallest; the epsilons let an exact fit count. From 10 pt with smallest 8, it tries 9.5, 9,
    // 8.5 and 8 at most.
    while (fitted.pointSize - 0.5 >= smallest - 1e-9 && TextMeter::width(text, fitted) > limit)
        fitted.pointSize -= 0.5;
    return fitted;
}

QStringList TextMeter::wrap(const QString& text, const Font& font, double width) {
    QStringList texts;
    for (const Line& line : wrapLines(text, font, width))
        texts.append(line.text);
    return texts;
}

QList<TextMeter::Line> TextMeter::wrapLines(const QString& text, const Font& font, double width) {
    QList<Line> lines;
    const double limit = width + 1e-6;
    // How the line being filled goes on from the one before it.
    PageItem::Wrap continues = PageItem::Wrap::None;
    const auto close = [&](const QString& line) {
        lines.append({line, continues});
        continues = PageItem::Wrap::AfterSpace;
    };
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (TextMeter::width(candidate, font) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                close(line);
            line = word;
            // A word wider than the line is split, each piece taking as many characters as fit but
            // at least one, so even a single too-wide character ends the loop.
            while (line.size() > 1 && TextMeter::width(line, font) > limit) {
                qsizetype fit = 1;
                while (fit < line.size() && TextMeter::width(line.left(fit + 1), font) <= limit)
                    ++fit;
                close(line.left(fit));
                // Set after close, which marks lines as after a space, so only the next line
                // closed is marked as going on inside the word.
                continues = PageItem::Wrap::InsideWord;
                line = line.mid(fit);
            }
        }
        // Closes every paragraph's last line, even an empty one, so blank paragraphs keep their
        // line.
        close(line);
    }
    return lines;
}

} // namespace report
