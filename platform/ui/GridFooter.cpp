/*
 * Paints a DBGrid's footer strip: a band in the palette's button colour with a line along its top,
 * then each visible column's non-empty footer text at the column's current position in the
 * viewport.
 */
#include "GridFooter.h"

#include "DBGrid.h"

#include <QPainter>

namespace ui {

GridFooter::GridFooter(DBGrid* grid)
    : QWidget(grid)
    , m_grid(grid) {
    setObjectName(QStringLiteral("footer"));
    hide();
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QList<GridColumn>& columns = m_grid->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        const QString text = m_grid->footerText(c);
        if (text.isEmpty())
            continue;
        // Inset two pixels on each side; the x follows columnViewportPosition, so the text stays
        // under its column when the grid scrolls sideways.
        const QRect cell(m_grid->columnViewportPosition(c) + 2, 0, m_grid->columnWidth(c) - 4,
                         height());
        painter.drawText(cell, int(columns[c].alignment), text);
    }
}

} // namespace ui
