#pragma once

#include <QStringList>
#include <QWidget>

namespace ui {

class DBGrid;

// The grid's footer row: each visible column's footer text (its sum, or what the window
// set) under the column, aligned as the column.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DBGrid* grid);

    QStringList texts; // set by the window, for columns without a sum

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DBGrid* m_grid;
};

} // namespace ui
