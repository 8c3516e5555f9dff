#pragma once

#include "CellEditor.h"
#include "DataSource.h"
#include "GridStyle.h"
#include "LookupList.h"

#include "platform/db/DataSetModel.h"
#include "platform/db/Decimal.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

class QSortFilterProxyModel;

namespace ui {

// A display format of amounts with the system's decimal and group separators.
db::DecimalFormat systemFormat(const QString& pattern);

// The width a cell of an item view needs to show text whole in font: its advance and the
// margin the item delegate keeps on either side of a cell's text.
int cellWidthFor(const QWidget* view, const QFont& font, const QString& text);

// What a lookup column looks values up in: the list data set, its key field (what the
// grid's field holds), the field the cell shows, and the drop-down's columns and width.
struct GridLookup {
    QPointer<db::DataSet> list{};
    QString keyField{};
    QString displayField{};
    QList<LookupListColumn> dropDown{};
    int dropDownWidth = 0;
};

// One column of a data grid: its own name (two columns may show one field), the field it
// shows and how. Amount columns show with `displayFormat` and are edited with
// `editFormat`, always with the decimal comma; lookup columns show a field of the
// lookup's list and store its key.
struct GridColumn {
    enum class Kind { Text, Check, Amount, Lookup };

    QString caption;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kind kind = Kind::Text;
    bool editable = true; // in a grid that edits in place
    QString name{};       // empty: the field's name
    QString displayFormat = QStringLiteral(",0.00;-,0.00");
    QString editFormat = QStringLiteral("0.00");
    GridLookup lookup{};
    bool footerSum = false; // the footer shows the column's sum
    // The widest text the column shows (its widest value, or footer sum): whatever width is
    // asked for, the column is never narrower than this text needs in the grid's font with
    // the item delegate's margins.
    QString widest{};
    QString footerFormat = QStringLiteral(",0.00");
    bool visible = true;
    // When set, an editable column edits only the data set rows it accepts (read-only on
    // the others, which Enter then passes over).
    std::function<bool(int dataSetRow)> editableInRow{};

    QString columnName() const { return name.isEmpty() ? field : name; }
};

// The grid's model of a data set: captions, alignment, dates as the system shows them,
// amounts formatted, lookups shown by their list's text, flag columns as check boxes
// (1 checked), row styles, and, in a grid that edits in place, values written back into
// the data set's current row (text turned into the field's type; a lookup's key as is).
class GridModel : public db::DataSetModel {
    Q_OBJECT
public:
    GridModel(db::DataSet* dataSet, QObject* parent);

    void setGridColumns(const QList<GridColumn>& columns, const QList<LookupIndex*>& lookups);
    const QList<GridColumn>& gridColumns() const { return m_columns; }
    // A column's header text, changed at run time.
    void setCaption(int column, const QString& caption);
    LookupIndex* lookupOf(int column) const { return m_lookups.value(column); }
    void setEditable(bool editable) { m_editable = editable; }
    void setRowStyles(const std::optional<GridStyle>& odd, const std::optional<GridStyle>& even);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text (EditRole as QString) or a db::Value (a lookup's key). Throws InputError for
    // text the column cannot take; the row is then left as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The value a column's text stands for. Throws InputError.
    db::Value valueFromText(int column, const QString& text) const;
    QString displayText(int column, const db::Value& value) const;
    QString editText(int column, const db::Value& value) const;

private:
    QList<GridColumn> m_columns;
    QList<LookupIndex*> m_lookups;
    QList<std::optional<db::DecimalFormat>> m_displayFormats;
    QList<std::optional<db::DecimalFormat>> m_editFormats;
    std::optional<GridStyle> m_oddStyle;
    std::optional<GridStyle> m_evenStyle;
    bool m_editable = false;
};

class DBGrid;

// Makes the grid's cell editors (a lookup editor for lookup columns) and lets the grid
// decide when their text is stored.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(DBGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    CellEditor* openEditor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBGrid* m_grid;
    mutable QPointer<CellEditor> m_editor;
};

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
// cell's edit, then the line's, and never reaches the window. Lookup cells open their
// list with F4. Windows hook in through cellEditorPrepared (wrap the editor's handlers),
// gridEnter/gridExit (focus entering or leaving the grid's whole subtree, cell editors
// and drop-downs included) and focusedColumnChanged.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    enum class HitArea { None, Header, Cell, Footer };

    explicit DBGrid(QWidget* parent = nullptr);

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
    // What a column's widest text needs in the grid's font (0 when it names none).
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
    GridCellDelegate* m_delegate;
    GridFooter* m_footer;
    QList<GridColumn> m_columns;
    QList<LookupIndex*> m_lookups;
    QList<QMetaObject::Connection> m_connections;
    std::optional<GridStyle> m_oddStyle;
    std::optional<GridStyle> m_evenStyle;
    QPoint m_lastMouse{-1, -1};
    bool m_editable = false;
    bool m_appending = false;
    bool m_alwaysShowEditor = false;
    bool m_selectionFollowsFocus = false;
    bool m_syncing = false;
    bool m_hasFocus = false;
    mutable bool m_footerDirty = true;
    bool m_footerQueued = false;
    mutable QList<std::optional<db::Decimal>> m_sums;
};

} // namespace ui
