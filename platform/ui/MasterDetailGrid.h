#pragma once

#include "DBGrid.h"
#include "GridStyle.h"

#include "platform/db/DataSet.h"
#include "platform/db/Decimal.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QTreeView>

#include <optional>
#include <vector>

namespace ui {

// A grid of two levels over two data sets: one row per master row (an account) and, under
// an expanded master row, the detail rows that belong to it (its movements), framed by a
// header row with the detail columns' captions and a footer row with the sums of the detail
// columns marked footerSum.
//
//     ui::MasterDetailGrid grid;
//     grid.setMaster(dtsCuentas, "ID_CUENTA",
//                    {{"Código", "CODIGO", 85}, {"Cuenta", "DESCRIPCION", 300}});
//     grid.setDetail(dtsMovimientos, "REF_CUENTA",
//                    {{"", "NUMERO", 30}, {"Fecha", "FECHA", 80}, ...,
//                     {"Debe", "DEBE", 75, right, GridColumn::Kind::Amount, .footerSum = true}});
//     grid.expandMaster(0);                  // or expandAll() / collapseAll()
//     grid.focusedMasterRow();               // -1 when no account row has the focus
//     grid.focusedDetailRow();               // detail data set row, -1 unless one has it
//     grid.footerSum(0, "DEBE");             // exact, over the account's rows
//
// A detail row belongs to the master row whose key field equals its link field. The rows
// of one master row must be consecutive in the detail data set (in any order of masters);
// detail rows whose link matches no master row show nowhere. The grid is built lazily: a
// master row's detail rows are looked for only when it is expanded (or asked for), reading
// the detail data set just that far, so a detail data set fetched in steps opens at once
// however many rows it holds; expandAll reads them all. The master rows are read the same
// way: the model shows the master rows read so far and reads the next step of a master data
// set fetched in steps when the view scrolls to its end (fetchMore); going to the last row,
// expanding all, counting the master rows or focusing a row not read yet reads what it
// needs first.
//
// Focus follows both ways into the data sets only from the grid: focusing a master row
// makes it the master's current row, focusing a detail row makes it the detail's current
// row (so its fields are readable there). Reopening or closing either data set rebuilds
// the grid collapsed. Master rows have no header; all master cells use the master style,
// detail rows the detail style, odd detail rows the odd style.
class MasterDetailModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { RowKindRole = Qt::UserRole + 10, MasterCellsRole, DetailRowRole };
    enum class RowKind { Master, Header, Detail, Footer };

    explicit MasterDetailModel(QObject* parent = nullptr);

    void setMaster(db::DataSet* dataSet, const QString& keyField, const QList<GridColumn>& columns);
    void setDetail(db::DataSet* dataSet, const QString& linkField,
                   const QList<GridColumn>& columns);
    // A master column's width, changed after the columns were given (the grid's font).
    void setMasterColumnWidth(int column, int width);
    db::DataSet* master() const { return m_master; }
    db::DataSet* detail() const { return m_detail; }
    const QList<GridColumn>& masterColumns() const { return m_masterColumns; }
    // The detail columns shown, which are the grid's columns.
    const QList<GridColumn>& detailColumns() const { return m_detailColumns; }

    void setMasterStyle(const GridStyle& style) { m_masterStyle = style; }
    void setDetailStyle(const GridStyle& style) { m_detailStyle = style; }
    void setDetailOddStyle(const GridStyle& style) { m_detailOddStyle = style; }
    // Without a footer an expanded master row shows the header row and its detail rows only
    // (for details without sums).
    void setFooterShown(bool shown);

    // The detail data set rows of a master row: first and count (count 0 when none).
    struct Range {
        int first = 0;
        int count = 0;
    };
    Range detailRange(int masterRow) const;
    // Whether the rows of a master row have been looked for already.
    bool isLocated(int masterRow) const;
    db::Decimal footerSum(int masterRow, const QString& field) const;
    QString footerText(int masterRow, int detailColumn) const;
    QString masterText(int masterRow, const QString& field) const;
    QString detailText(int detailRow, int detailColumn) const;

    // Shows the master rows up to masterRow (reading them as needed); whether it exists.
    bool fetchMasterTo(int masterRow);
    // Shows every master row, reading the rest first.
    void fetchAllMasters();

    QModelIndex masterIndex(int masterRow) const;
    // The index of a detail data set row under its master row (invalid when it shows
    // under none).
    QModelIndex detailIndex(int masterRow, int detailRow) const;
    RowKind kindOf(const QModelIndex& index) const;
    // Master row of an index at either level; -1 for none.
    int masterRowOf(const QModelIndex& index) const;
    // Detail data set row of a detail index; -1 for any other index.
    int detailRowOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // While held there is nothing more to read: the grid's layouts must not read on (the
    // tree reads on at every layout), only scrolling to the end does.
    void setFetchHeld(bool held) { m_fetchHeld = held; }
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Group {
        Range range;
        bool closed = false; // the row after its last was read (or the data ended)
        mutable std::vector<std::optional<db::Decimal>> sums;
    };

    void rebuild();
    // Inserts the master rows the data set has read beyond those shown.
    void showFetchedMasters();
    // Reads detail rows until the group of key is complete or the rows end.
    void locate(const db::Value& key) const;
    QString cellText(const GridColumn& column, const db::Value& value) const;
    QVariant styleOf(const std::optional<GridStyle>& style, int role) const;
    int keyIndex() const;

    QPointer<db::DataSet> m_master;
    QPointer<db::DataSet> m_detail;
    QString m_keyField;
    QString m_linkField;
    QList<GridColumn> m_masterColumns;
    QList<GridColumn> m_detailColumns;
    QList<std::optional<db::DecimalFormat>> m_detailFormats;
    QList<std::optional<db::DecimalFormat>> m_footerFormats;
    std::optional<GridStyle> m_masterStyle;
    std::optional<GridStyle> m_detailStyle;
    std::optional<GridStyle> m_detailOddStyle;
    bool m_footerShown = true;
    QList<QMetaObject::Connection> m_connections;
    int m_masterRows = 0; // master rows shown: those read when the model last looked
    bool m_fetchHeld = false;

    // Lazy index of the detail rows: groups found so far by link value, and how far the
    // detail rows have been read for it.
    mutable QHash<QString, Group> m_groups;
    mutable int m_scanned = 0;
    mutable QString m_lastKey;
    mutable bool m_hasLast = false;
};

class MasterDetailGrid : public QTreeView {
    Q_OBJECT
public:
    explicit MasterDetailGrid(QWidget* parent = nullptr);

    MasterDetailModel* masterDetailModel() const { return m_model; }
    void setMaster(db::DataSet* dataSet, const QString& keyField, const QList<GridColumn>& columns);
    void setDetail(db::DataSet* dataSet, const QString& linkField,
                   const QList<GridColumn>& columns);
    void setMasterStyle(const GridStyle& style);
    void setDetailStyle(const GridStyle& style);
    void setDetailOddStyle(const GridStyle& style);
    void setFooterShown(bool shown);

    // Every master row (reads the rest of a master data set fetched in steps).
    int masterCount() const;
    void expandMaster(int masterRow);
    void collapseMaster(int masterRow);
    bool isMasterExpanded(int masterRow) const;
    void expandAll();
    void collapseAll();

    // The master row that has the focus, or that the focused detail, header or footer row
    // belongs to; -1 when none.
    int focusedMasterRow() const;
    // The detail data set row that has the focus; -1 when the focus is on no detail row.
    int focusedDetailRow() const;
    void setFocusedMaster(int masterRow);
    // Focuses a detail data set row under its master row (expanding it).
    void setFocusedDetail(int detailRow);

    db::Decimal footerSum(int masterRow, const QString& field) const;
    void doItemsLayout() override;

signals:
    void focusedRowChanged();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;

private:
    void followFocus(const QModelIndex& current);
    void spanMasterRows(const QModelIndex& parent, int first, int last);
    // The columns' widths as given, or what their widest texts need in the grid's font.
    void applyColumnWidths();

    MasterDetailModel* m_model;
    QList<int> m_masterWidths; // as given
    QList<int> m_detailWidths;
};

} // namespace ui
