#pragma once

#include "DataSource.h"
#include "ImageList.h"

#include "platform/db/Value.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTreeView>

#include <vector>

namespace ui {

// One column of a tree list: the field it shows and how.
struct TreeColumn {
    QString caption;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The rows of a data set as a tree: each row is a node whose parent is the row whose key
// field equals its parent field. A null parent, the root value, or a parent that is not
// among the rows puts the node at the top level; rows that would close a loop also start
// at the top level. Children keep the data set's row order, or that of an order field.
// The first column shows the
// picture of the image list chosen by the image field's value.
class TreeListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TreeListModel(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return m_dataSet; }
    void setKeyField(const QString& field);
    void setParentField(const QString& field);
    void setRootValue(qint64 value);
    void setImageField(const QString& field);
    void setImages(const ImageList& images);
    // Siblings in the order of this field's text; none keeps the data set's row order.
    void setOrderField(const QString& field);
    void setColumns(const QList<TreeColumn>& columns);
    const QList<TreeColumn>& columns() const { return m_columns; }

    // Builds the nodes again from the data set's rows.
    void rebuild();
    // Follow one row inserted, removed or changed in the data set by touching only its node
    // and its siblings. Each returns false, having changed nothing, when the change reaches
    // other nodes (a key that other rows name as parent, a row that would close a loop or
    // whose parent is missing, a removed row with children): the caller then rebuilds.
    bool insertRow(int row);
    bool removeRow(int row);
    bool updateRow(int row);

    QModelIndex indexOfRow(int dataSetRow) const;
    int dataSetRow(const QModelIndex& index) const;
    // Key of the node's row.
    db::Value keyOf(const QModelIndex& index) const;
    QModelIndex indexOfKey(const db::Value& key) const;
    // Nodes that have children, in no particular order.
    QList<QModelIndex> parentNodes() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node {
        int row = -1;     // in the data set
        int parent = -1;  // node index, -1 at the top level
        int position = 0; // among its parent's children
        bool removed = false;
        std::vector<int> children;
    };

    int fieldIndex(const QString& name) const;
    db::Value rowValue(int row, int fieldIndex) const;
    bool isRootValue(const db::Value& value) const;
    const std::vector<int>& childrenOf(int node) const;
    QModelIndex indexOfNode(int node, int column = 0) const;
    void buildNodes();
    // Where a row hangs now: its parent's node (-1 at the top level), or false when the
    // parent is missing or the row would sit inside its own branch.
    bool placeOf(int node, const db::Value& parentKey, int& parentNode) const;
    // Position among siblings (without node itself) that keeps the siblings' order.
    int slotAmong(const std::vector<int>& siblings, int node) const;
    static void renumber(std::vector<Node>& nodes, const std::vector<int>& siblings, int from);

    QPointer<db::DataSet> m_dataSet;
    QString m_keyField;
    QString m_parentField;
    QString m_imageField;
    QString m_orderField;
    qint64 m_rootValue = -1;
    ImageList m_images;
    QList<TreeColumn> m_columns;

    std::vector<Node> m_nodes;
    std::vector<int> m_top;
    std::vector<int> m_nodeOfRow;
    // Key, parent and order text each row had when the nodes were built.
    std::vector<db::Value> m_keys;
    std::vector<db::Value> m_parents;
    std::vector<QString> m_orders;
    bool m_ordered = false;
    QHash<QString, int> m_nodeOfKey;
    // Nodes at the top level although their parent field names another row (missing, or a
    // loop broken there); an inserted key might be theirs, which takes a rebuild.
    int m_detached = 0;
};

// A read-only tree list over a data source: whole-row selection, the current node and
// the data set's current row following each other, and expand / collapse of every node.
// Nodes stay expanded across a rebuild (a refresh, a new or deleted row).
class DBTreeList : public QTreeView {
    Q_OBJECT
public:
    explicit DBTreeList(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    db::DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    TreeListModel* treeModel() const { return m_model; }

    void setKeyField(const QString& field) { m_model->setKeyField(field); }
    void setParentField(const QString& field) { m_model->setParentField(field); }
    void setRootValue(qint64 value) { m_model->setRootValue(value); }
    void setImageField(const QString& field) { m_model->setImageField(field); }
    void setOrderField(const QString& field) { m_model->setOrderField(field); }
    void setImages(const ImageList& images) { m_model->setImages(images); }
    void setColumns(const QList<TreeColumn>& columns);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void bindDataSet();
    void rebuild();
    void followDataSet();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

    QPointer<DataSource> m_source;
    TreeListModel* m_model;
    QList<QMetaObject::Connection> m_connections;
    bool m_syncing = false;
    QSet<QString> m_expanded;
    bool m_allExpanded = false;
};

} // namespace ui
