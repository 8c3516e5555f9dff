#pragma once

#include "CellEditor.h"
#include "DataSource.h"
#include "GridCellDelegate.h"
#include "GridModel.h"
#include "GridStyle.h"

#include "platform/db/Decimal.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

class QSortFilterProxyModel;

namespace ui {

class GridFooter;

// A data grid over a data set: one row per buffered row, the current row following the
// data set both ways, columns known by their own names, optional header sorting that
// keeps the focused row, a footer with exact sums per column, best-fit widths, columns
// hidden at run time, odd/even row styles and an inactive-selection style.
//
// In place editing (setEditable): cell selection while the grid has the focus and row
// selection while it has not; Enter stores the cell and moves to the next cell, from the
// last cell to the next line, and at the last line appends one when appending is on
// (read after the line is posted); a new line starts in its first cell. Esc abandons the
// cell's edit, then the line's, and never reaches the window, unless the window takes an
// Esc that finds nothing to abandon (setIdleEscapeToWindow). Lookup cells open their
// list with F4. Windows hook in through cellEditorPrepared (wrap the editor's handlers),
// gridEnter/gridExit (focus entering or leaving the grid's whole subtree, cell editors
// and drop-downs included) and focusedColumnChanged.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    enum class HitArea { None, Header, Cell, Footer };

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    db::DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    GridModel* gridModel() const { return m_model; }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // Column of a name, else of a field (the first showing it); -1 when none.
    int columnOf(const QString& nameOrField) const;
    int columnOfField(const QString& field) const;
    QString columnName(int column) const;

    // Clicking a header sorts the rows by that column (off by default).
    void setSortable(bool sortable);
    // In-place editing of the data set's rows.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Enter past the last cell of the last line adds a line.
    void setAppending(bool appending) { m_appending = appending; }
    bool isAppending() const { return m_appending; }
    // Esc with neither a cell nor a line to abandon goes on to the window (a list edited in
    // place closes on it like every other list); off by default.
    void setIdleEscapeToWindow(bool on) { m_idleEscapeToWindow = on; }

    // Every editable cell that gets the focus opens its editor at once (off by default:
    // then typing or F2 opens it).
    void setAlwaysShowEditor(bool always);
    bool isAlwaysShowEditor() const { return m_alwaysShowEditor; }

    // Whole rows selected, or single cells; and whether the grid switches between the two
    // by itself as it gains and loses the focus (on in a grid that edits in place).
    void setRowSelection(bool rows);
    bool isRowSelection() const;
    void setSelectionFollowsFocus(bool follows) { m_selectionFollowsFocus = follows; }

    void setOddRowStyle(const GridStyle& style);
    void setEvenRowStyle(const GridStyle& style);
    void setInactiveSelectionStyle(const GridStyle& style);

    // The column that has the focus within the current row, by name or field.
    void setFocusedColumn(const QString& nameOrField);
    QString focusedColumnName() const;
    QString focusedField() const;
    // The cell editor open now, if any.
    CellEditor* cellEditor() const;
    // Opens the editor of the focused cell (as typing would).
    CellEditor* openCellEditor();
    // Closes the open editor: storing its text (false when the cell refused it and stays
    // open), or dropping it. Moving the focus to another column stores it first.
    bool closeCellEditor(bool store);

    // Sizes every visible column to its contents, then widens it by `extra` pixels (never
    // below what its widest text needs).
    void bestFitColumns(int extra = 10);
    // What a column's widest text needs in the grid's font, and its caption in the header's
    // (0 when it names neither).
    int minimumColumnWidth(int column) const;
    void setColumnVisible(const QString& nameOrField, bool visible);
    // A column's header text, set at run time (titles a window receives).
    void setColumnCaption(const QString& nameOrField, const QString& caption);
    QString columnCaption(const QString& nameOrField) const;
    bool isColumnVisible(const QString& nameOrField) const;

    // The data set row shown first at the top, and scrolling to show one there.
    int topRow() const;
    void setTopRow(int dataSetRow);

    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    // The sum of a footer column over every row of the data set, exact (0,00 with none).
    db::Decimal footerSum(const QString& nameOrField) const;
    // The footer text of a column: its sum in its footer format, or what was set.
    QString footerText(int column) const;
    void setFooterText(int column, const QString& text);
    // Where a column's footer cell lies, in grid coordinates (to lay labels over it).
    QRect footerCellRect(const QString& nameOrField) const;

    // What lies at a point of the grid (grid coordinates), and under the last mouse
    // position the grid saw; and the column there (-1 for none).
    HitArea hitTest(const QPoint& position) const;
    HitArea hitTestAtPointer() const { return hitTest(m_lastMouse); }
    int hitColumn(const QPoint& position) const;

    // Grid row shown for a data set row, and back (they differ once the rows are sorted).
    int viewRow(int dataSetRow) const;
    int dataSetRow(int viewRow) const;

signals:
    // Any double click in the grid, on data, headers or empty space alike.
    void dblClick();
    // The focus came into the grid's subtree from elsewhere in its window, or left it.
    void gridEnter();
    void gridExit();
    void focusedColumnChanged(const QString& current, const QString& previous);
    // A cell editor was made for the focused cell and is about to show the cell's value.
    void cellEditorPrepared(ui::CellEditor* editor);
    // The footer sums were computed anew.
    void footerChanged();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    friend class GridCellDelegate;

    void bindDataSet();
    void followDataSet();
    void followView(const QModelIndex& current, const QModelIndex& previous);
    void moveToNextCell();
    void applyEditTriggers();
    int firstEditableColumn() const;
    bool editsCell(int column, int viewRow) const;
    void applyColumnVisibility();
    void focusChanged(QWidget* old, QWidget* now);
    bool containsWidget(const QWidget* widget) const;
    bool escapeGoesToWindow() const;
    int captionWidth(int column) const;
    void invalidateFooter();
    void computeFooter() const;

    // The cell editor's life, driven by its handlers and by the focus.
    void prepareEditor(CellEditor* editor);
    bool storeEditor(CellEditor* editor);
    bool leaveEditor(CellEditor* editor);
    void abandonEditor(CellEditor* editor);
    bool gridKeyDown(CellEditor* editor, QKeyEvent* event);
    void editorFocusLost(CellEditor* editor);

    QPointer<DataSource> m_source;
    GridModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    GridCellDelegate* m_delegate = nullptr;
    GridFooter* m_footer = nullptr;
    QMetaObject::Connection m_focusConnection;
    QList<GridColumn> m_columns;
    QList<LookupIndex*> m_lookups;
    QList<QMetaObject::Connection> m_connections;
    std::optional<GridStyle> m_oddStyle;
    std::optional<GridStyle> m_evenStyle;
    QPoint m_lastMouse{-1, -1};
    bool m_editable = false;
    bool m_appending = false;
    bool m_idleEscapeToWindow = false;
    bool m_alwaysShowEditor = false;
    bool m_selectionFollowsFocus = false;
    bool m_syncing = false;
    bool m_hasFocus = false;
    mutable bool m_footerDirty = true;
    bool m_footerQueued = false;
    mutable QList<std::optional<db::Decimal>> m_sums;
};

} // namespace ui
