#pragma once

#include "platform/ui/DBGrid.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>

// Grid cells as a user reads them: a text is shown whole when it fits the room the style
// gives it, the cell's text rectangle less the text margin on either side that the item
// delegate keeps (QStyle::PM_FocusFrameHMargin + 1); otherwise the delegate elides it.
// Checked are the values a column must show whole: numbers, codes, dates and amounts (names,
// concepts and legends end in an ellipsis where their column is narrower, as in any grid).
//
//     QCOMPARE(cutCells(*grid), QStringList());
namespace gridchecks {

inline bool isValue(const QString& text) {
    static const QRegularExpression value(QStringLiteral("^-?[\\d.,/]+$"));
    return value.match(text).hasMatch();
}

inline int textMargin(const QWidget* view) {
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The room the delegate gives a cell's text: the style's text rectangle of the cell, less
// the margins.
inline int textRoom(const QAbstractItemView& view, const QModelIndex& index, const QFont& font) {
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect text = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    return text.width() - 2 * textMargin(&view);
}

inline QString cut(const QString& where, const QString& text, const QFontMetrics& metrics,
                   int room) {
    if (!isValue(text) || metrics.elidedText(text, Qt::ElideRight, room) == text)
        return {};
    return QStringLiteral("%1: '%2' needs %3 px, has %4")
        .arg(where, text)
        .arg(metrics.horizontalAdvance(text))
        .arg(room);
}

// Every cell and footer text of a data grid that does not show whole.
inline QStringList cutCells(const ui::DBGrid& grid) {
    QStringList faults;
    const QAbstractItemModel* model = grid.model();
    const QFontMetrics metrics(grid.font());
    for (int c = 0; c < grid.columns().size(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const QString name = grid.columnName(c);
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, c);
            const QString fault =
                cut(QStringLiteral("%1 row %2").arg(name).arg(row), index.data().toString(),
                    metrics, textRoom(grid, index, grid.font()));
            if (!fault.isEmpty())
                faults << fault;
        }
        // The footer draws its text 2 px inside either edge of its column, unelided.
        const QString footer = grid.footerText(c);
        const QString fault =
            cut(name + QStringLiteral(" footer"), footer, metrics, grid.columnWidth(c) - 4);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

// Every column title of a grid's header that the style elides: it draws a title
// QStyle::PM_HeaderMargin inside either edge of its section, in the header's font.
inline QStringList cutCaptions(const QTableView& grid) {
    QStringList faults;
    const QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; grid.model() && c < grid.model()->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const QString caption = grid.model()->headerData(c, Qt::Horizontal).toString();
        const int room = header->sectionSize(c) - 2 * margin;
        if (metrics.elidedText(caption, Qt::ElideRight, room) != caption)
            faults << QStringLiteral("title '%1' needs %2 px, has %3")
                          .arg(caption)
                          .arg(metrics.horizontalAdvance(caption))
                          .arg(room);
    }
    return faults;
}

// Every cell of a master/detail grid that does not show whole, over the master rows and
// the rows of those expanded: master cells (drawn side by side at their columns' widths, 4 px
// inside either edge), detail cells, and the bold header and footer rows.
inline QStringList cutCells(const ui::MasterDetailGrid& grid) {
    QStringList faults;
    const ui::MasterDetailModel& model = *grid.masterDetailModel();
    const QFontMetrics metrics(grid.font());
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (int master = 0; master < model.rowCount(); ++master) {
        const QModelIndex parent = model.masterIndex(master);
        const QStringList texts =
            parent.data(ui::MasterDetailModel::MasterCellsRole).toStringList();
        int i = 0;
        for (const ui::GridColumn& column : model.masterColumns()) {
            if (!column.visible)
                continue;
            const QString fault =
                cut(QStringLiteral("%1 of master %2").arg(column.field).arg(master),
                    texts.value(i++), metrics, column.width - 8);
            if (!fault.isEmpty())
                faults << fault;
        }
        if (!grid.isExpanded(parent))
            continue;
        for (int row = 0; row < model.rowCount(parent); ++row)
            for (int c = 0; c < model.detailColumns().size(); ++c) {
                const QModelIndex index = model.index(row, c, parent);
                const bool detail = model.kindOf(index) == ui::MasterDetailModel::RowKind::Detail;
                const QFont& font = detail ? grid.font() : bold;
                const QString fault = cut(QStringLiteral("%1 of master %2 row %3")
                                              .arg(model.detailColumns()[c].field)
                                              .arg(master)
                                              .arg(row),
                                          index.data().toString(), detail ? metrics : boldMetrics,
                                          textRoom(grid, index, font));
                if (!fault.isEmpty())
                    faults << fault;
            }
    }
    return faults;
}

} // namespace gridchecks
