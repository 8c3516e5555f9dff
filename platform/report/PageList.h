#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace report {

enum class Align { Left, Center, Right };

// A font as the layouts name it; the family goes through fontconfig, so "Courier New",
// "Arial" and "Verdana" land on their metric-compatible stand-ins.
struct Font {
    QString family = QStringLiteral("Courier New");
    double pointSize = 10;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

// One positioned thing on a generated page. Coordinates are millimetres from the
// paper's top-left corner. A text item is always a single line: wrapped texts arrive
// as one item per line.
struct PageItem {
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    QRectF rect;               // for a line: from topLeft() to bottomRight()
    QString text;              // Text only
    Font font;                 // Text only
    Align align = Align::Left; // Text only
    double penWidth = 0.2;     // Line and Box, millimetres
    // The value behind a text printed from a number field, so that exports can write a
    // number instead of its display text. Empty when a print handler changed the text.
    std::optional<db::Decimal> number;
    QString name; // the layout element it came from ("lblFechaInforme")
};

struct Page {
    QList<PageItem> items;
};

// The result of a generation: plain copyable data that previews, printers and export
// filters read.
struct PageList {
    QSizeF paperSize{210, 297}; // millimetres, already turned for landscape
    QString title;
    QList<Page> pages;
};

} // namespace report
