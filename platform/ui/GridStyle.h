#pragma once

#include <QColor>

namespace ui {

// A named look for grid cells, shared by windows: background and text colour.
struct GridStyle {
    QColor background;
    QColor text;
};

} // namespace ui
