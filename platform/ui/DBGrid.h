#pragma once

#include "DataSource.h"

#include "platform/db/DataSetModel.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class QSortFilterProxyModel;

namespace ui {

// One column of a data grid: the field it shows and how.
struct GridColumn {
    enum class Kind { Text, Check };

    QString caption;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kind kind = Kind::Text;
    bool editable = true; // in a grid that edits in place
};

// The grid's model of a data set: captions, alignment, dates as the system shows them, flag
// columns as check boxes (1 checked), and, in a grid that edits in place, values written
// back into the data set's current row.
class GridModel : public db::DataSetModel {
    Q_OBJECT
public:
    GridModel(db::DataSet* dataSet, QObject* parent);

    void setGridColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& gridColumns() const { return m_columns; }
    void setEditable(bool editable) { m_editable = editable; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QList<GridColumn> m_columns;
    bool m_editable = false;
};

// Cell editor of a grid that edits in place: a line edit that accepts what the field holds.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    QWidget* openEditor() const { return m_editor; }

private:
    mutable QPointer<QWidget> m_editor;
};

class GridFooter;

// A data grid over a data set: one row per buffered row, the current row following the data
// set both ways, whole-row selection, optional header sorting, a footer row for sums, and an
// in-place editing mode (cell selection, Enter to the next cell, wrapping to the next row).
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
    int columnOfField(const QString& field) const;

    // Clicking a header sorts the rows by that column (off by default).
    void setSortable(bool sortable);
    // In-place editing of the data set's rows.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // The column that has the focus within the current row.
    void setFocusedColumn(const QString& field);
    QString focusedField() const;

    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setFooterText(int column, const QString& text);
    QString footerText(int column) const;

    // What lies at a point of the grid (grid coordinates), and under the last mouse
    // position the grid saw.
    HitArea hitTest(const QPoint& position) const;
    HitArea hitTestAtPointer() const { return hitTest(m_lastMouse); }

    // Grid row shown for a data set row, and back (they differ once the rows are sorted).
    int viewRow(int dataSetRow) const;
    int dataSetRow(int viewRow) const;

    // Writes what an open cell editor holds into the row and closes the editor.
    void commitOpenEditor();

signals:
    // Any double click in the grid, on data, headers or empty space alike.
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    void bindDataSet();
    void followDataSet();
    void followView(const QModelIndex& current, const QModelIndex& previous);
    void moveToNextCell();

    QPointer<DataSource> m_source;
    GridModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    GridCellDelegate* m_delegate;
    GridFooter* m_footer;
    QList<GridColumn> m_columns;
    QList<QMetaObject::Connection> m_connections;
    QPoint m_lastMouse{-1, -1};
    bool m_editable = false;
    bool m_syncing = false;
};

} // namespace ui
