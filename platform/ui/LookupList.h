#pragma once

#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QTreeView>

namespace ui {

// One column of a lookup's drop-down list: the list field it shows and its width.
struct LookupListColumn {
    QString caption;
    QString field;
    int width = 100;
};

// Finds the rows of a lookup's list data set by key and by typed text. The key index is
// built once per change of the list, so following the current row of a large data set
// costs a hash look-up, not a scan of the list.
class LookupIndex : public QObject {
    Q_OBJECT
public:
    explicit LookupIndex(QObject* parent = nullptr);

    void setList(db::DataSet* list, const QString& keyField);
    db::DataSet* list() const { return m_list; }
    QString keyField() const { return m_keyField; }

    int rowCount() const;
    // Row of a key; -1 for a null key or one the list does not hold.
    int rowOfKey(const db::Value& key) const;
    db::Value keyAt(int row) const;
    QString textAt(int row, const QString& field) const;
    // Text of a field in the row of a key; empty when the key is not in the list.
    QString textOfKey(const db::Value& key, const QString& field) const;
    // The row that typed text picks in one field: the first whose text equals it, ignoring
    // case, else the first that starts with it; -1 when none does or the text is empty.
    int rowOfText(const QString& field, const QString& text) const;

signals:
    // The list's rows changed: whatever was shown from it must be read again.
    void listChanged();

private:
    void invalidate();
    void build() const;

    QPointer<db::DataSet> m_list;
    QString m_keyField;
    QList<QMetaObject::Connection> m_connections;
    mutable QHash<QString, int> m_rows;
    mutable bool m_built = false;
};

// The rows of a lookup's list as a table model of the chosen list columns.
class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LookupListModel(LookupIndex* index, const QList<LookupListColumn>& columns,
                    QObject* parent = nullptr);

    const QList<LookupListColumn>& listColumns() const { return m_columns; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    LookupIndex* m_index;
    QList<LookupListColumn> m_columns;
};

// The drop-down list of a lookup: its columns side by side at their set widths, without
// header or grid lines. Serves the grid's lookup cells and the lookup boxes alike.
class LookupList : public QTreeView {
    Q_OBJECT
public:
    explicit LookupList(QWidget* parent = nullptr);

    // Sets the widths of the model's columns from `firstColumn` on (the model must be set
    // first) and the list's width: the given one, or the columns' sum when it is 0.
    void applyColumns(const QList<LookupListColumn>& columns, int width = 0, int firstColumn = 0);
};

} // namespace ui
