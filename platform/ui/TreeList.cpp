#include "TreeList.h"

#include <algorithm>

#include <QHash>
#include <QHeaderView>
#include <QSet>

namespace ui {

namespace {

// Keys are integers in every tree we show; a text key is hashed by its text.
QString hashKey(const db::Value& value) {
    return value.isInteger() ? QString::number(value.toInt64()) : value.toString();
}

} // namespace

// --- TreeListModel ---------------------------------------------------------------------

TreeListModel::TreeListModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void TreeListModel::setDataSet(db::DataSet* dataSet) {
    m_dataSet = dataSet;
    rebuild();
}

void TreeListModel::setKeyField(const QString& field) {
    m_keyField = field;
    rebuild();
}

void TreeListModel::setParentField(const QString& field) {
    m_parentField = field;
    rebuild();
}

void TreeListModel::setRootValue(qint64 value) {
    m_rootValue = value;
    rebuild();
}

void TreeListModel::setImageField(const QString& field) {
    m_imageField = field;
    rebuild();
}

void TreeListModel::setOrderField(const QString& field) {
    m_orderField = field;
    rebuild();
}

void TreeListModel::setImages(const ImageList& images) {
    m_images = images;
    rebuild();
}

void TreeListModel::setColumns(const QList<TreeColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    buildNodes();
    endResetModel();
}

int TreeListModel::fieldIndex(const QString& name) const {
    if (!m_dataSet || !m_dataSet->isOpen() || name.isEmpty())
        return -1;
    const db::Field* field = m_dataSet->findField(name);
    return field ? field->index() : -1;
}

db::Value TreeListModel::rowValue(int row, int fieldIndex) const {
    return fieldIndex < 0 ? db::Value() : m_dataSet->valueAt(row, fieldIndex);
}

bool TreeListModel::isRootValue(const db::Value& value) const {
    return value.isNull() || (value.isInteger() && value.toInt64() == m_rootValue);
}

void TreeListModel::rebuild() {
    beginResetModel();
    buildNodes();
    endResetModel();
}

void TreeListModel::buildNodes() {
    m_nodes.clear();
    m_top.clear();
    m_nodeOfRow.clear();
    m_keys.clear();
    m_parents.clear();
    m_orders.clear();
    if (!m_dataSet || !m_dataSet->isOpen())
        return;
    const int rows = m_dataSet->recordCount();
    const int keyIndex = fieldIndex(m_keyField);
    const int parentIndex = fieldIndex(m_parentField);
    m_nodes.resize(static_cast<std::size_t>(rows));
    m_nodeOfRow.resize(static_cast<std::size_t>(rows));
    m_keys.reserve(static_cast<std::size_t>(rows));
    m_parents.reserve(static_cast<std::size_t>(rows));
    QHash<QString, int> nodeOfKey;
    nodeOfKey.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        m_nodes[static_cast<std::size_t>(row)].row = row;
        m_nodeOfRow[static_cast<std::size_t>(row)] = row;
        m_keys.push_back(rowValue(row, keyIndex));
        m_parents.push_back(rowValue(row, parentIndex));
        if (!m_keys.back().isNull())
            nodeOfKey.insert(hashKey(m_keys.back()), row);
    }
    for (int row = 0; row < rows; ++row) {
        const db::Value& parentKey = m_parents[static_cast<std::size_t>(row)];
        if (isRootValue(parentKey))
            continue;
        m_nodes[static_cast<std::size_t>(row)].parent = nodeOfKey.value(hashKey(parentKey), -1);
    }
    // A node is placed once its chain of parents reaches the top level; the nodes left
    // over hang in a loop, and the first of each loop starts a top-level branch.
    std::vector<char> placed(static_cast<std::size_t>(rows), 0);
    std::vector<int> chain;
    for (int start = 0; start < rows; ++start) {
        chain.clear();
        int node = start;
        while (node >= 0 && !placed[static_cast<std::size_t>(node)]) {
            if (std::find(chain.begin(), chain.end(), node) != chain.end()) {
                m_nodes[static_cast<std::size_t>(node)].parent = -1; // breaks the loop here
                break;
            }
            chain.push_back(node);
            node = m_nodes[static_cast<std::size_t>(node)].parent;
        }
        for (const int n : chain)
            placed[static_cast<std::size_t>(n)] = 1;
    }
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        order[static_cast<std::size_t>(row)] = row;
    if (const int orderIndex = fieldIndex(m_orderField); orderIndex >= 0) {
        m_orders.resize(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            m_orders[static_cast<std::size_t>(row)] = rowValue(row, orderIndex).toString();
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return m_orders[static_cast<std::size_t>(a)] < m_orders[static_cast<std::size_t>(b)];
        });
    }
    for (const int node : order) {
        Node& n = m_nodes[static_cast<std::size_t>(node)];
        std::vector<int>& siblings =
            n.parent < 0 ? m_top : m_nodes[static_cast<std::size_t>(n.parent)].children;
        n.position = static_cast<int>(siblings.size());
        siblings.push_back(node);
    }
}

bool TreeListModel::rowMoved(int row) const {
    if (!m_dataSet || row < 0 || row >= static_cast<int>(m_keys.size()) ||
        row >= m_dataSet->recordCount())
        return true;
    const db::Value key = rowValue(row, fieldIndex(m_keyField));
    const db::Value parentKey = rowValue(row, fieldIndex(m_parentField));
    if (!(key == m_keys[static_cast<std::size_t>(row)]) ||
        !(parentKey == m_parents[static_cast<std::size_t>(row)]))
        return true;
    const int orderIndex = fieldIndex(m_orderField);
    return orderIndex >= 0 && row < static_cast<int>(m_orders.size()) &&
           rowValue(row, orderIndex).toString() != m_orders[static_cast<std::size_t>(row)];
}

void TreeListModel::rowUpdated(int row) {
    const QModelIndex first = indexOfRow(row);
    if (first.isValid())
        emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
}

const std::vector<int>& TreeListModel::childrenOf(int node) const {
    return node < 0 ? m_top : m_nodes[static_cast<std::size_t>(node)].children;
}

QModelIndex TreeListModel::indexOfNode(int node, int column) const {
    if (node < 0 || node >= static_cast<int>(m_nodes.size()))
        return {};
    return createIndex(m_nodes[static_cast<std::size_t>(node)].position, column, quintptr(node));
}

QModelIndex TreeListModel::indexOfRow(int dataSetRow) const {
    if (dataSetRow < 0 || dataSetRow >= static_cast<int>(m_nodeOfRow.size()))
        return {};
    return indexOfNode(m_nodeOfRow[static_cast<std::size_t>(dataSetRow)]);
}

int TreeListModel::dataSetRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    return m_nodes[static_cast<std::size_t>(index.internalId())].row;
}

db::Value TreeListModel::keyOf(const QModelIndex& index) const {
    const int row = dataSetRow(index);
    return row < 0 ? db::Value() : m_keys[static_cast<std::size_t>(row)];
}

QModelIndex TreeListModel::indexOfKey(const db::Value& key) const {
    for (std::size_t row = 0; row < m_keys.size(); ++row)
        if (m_keys[row] == key)
            return indexOfRow(static_cast<int>(row));
    return {};
}

QList<QModelIndex> TreeListModel::parentNodes() const {
    QList<QModelIndex> found;
    for (std::size_t node = 0; node < m_nodes.size(); ++node)
        if (!m_nodes[node].children.empty())
            found.append(indexOfNode(static_cast<int>(node)));
    return found;
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= columnCount())
        return {};
    const int parentNode = parent.isValid() ? static_cast<int>(parent.internalId()) : -1;
    const std::vector<int>& children = childrenOf(parentNode);
    if (row < 0 || row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, column, quintptr(children[static_cast<std::size_t>(row)]));
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOfNode(m_nodes[static_cast<std::size_t>(child.internalId())].parent);
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(
        childrenOf(parent.isValid() ? static_cast<int>(parent.internalId()) : -1).size());
}

int TreeListModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(m_columns.size());
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataSet || !m_dataSet->isOpen())
        return {};
    const int row = dataSetRow(index);
    if (row < 0 || row >= m_dataSet->recordCount())
        return {};
    const TreeColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return rowValue(row, fieldIndex(column.field)).toString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::DecorationRole:
        if (index.column() == 0 && m_images.count() > 0) {
            const db::Value image = rowValue(row, fieldIndex(m_imageField));
            return image.isNull() ? QVariant() : QVariant(m_images.icon(image.toInt()));
        }
        return {};
    default:
        return {};
    }
}

QVariant TreeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- DBTreeList ------------------------------------------------------------------------

DBTreeList::DBTreeList(QWidget* parent)
    : QTreeView(parent)
    , m_model(new TreeListModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    header()->setDefaultAlignment(Qt::AlignCenter);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void DBTreeList::setColumns(const QList<TreeColumn>& columns) {
    m_model->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns[c].width);
    followDataSet();
}

void DBTreeList::setDataSource(DataSource* source) {
    m_source = source;
    bindDataSet();
}

void DBTreeList::bindDataSet() {
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    db::DataSet* ds = dataSet();
    m_model->setDataSet(ds);
    if (!ds)
        return;
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterClose, &db::DataSet::dataReset})
        m_connections.append(connect(ds, signal, this, &DBTreeList::rebuild));
    for (auto signal : {&db::DataSet::rowInserted, &db::DataSet::rowRemoved})
        m_connections.append(connect(ds, signal, this, &DBTreeList::rebuild));
    m_connections.append(connect(ds, &db::DataSet::rowChanged, this, &DBTreeList::rowChanged));
    m_connections.append(
        connect(ds, &db::DataSet::currentChanged, this, &DBTreeList::followDataSet));
    followDataSet();
}

void DBTreeList::rebuild() {
    db::DataSet* ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    // Expanded nodes are remembered by key, since rows move when one is added or removed,
    // and kept while the data set is closed, so that a reopen shows the tree as it was.
    const QList<QModelIndex> parents = m_model->parentNodes();
    if (!parents.isEmpty()) {
        m_expanded.clear();
        m_allExpanded = true;
        for (const QModelIndex& node : parents) {
            if (isExpanded(node))
                m_expanded.insert(m_model->keyOf(node).toString());
            else
                m_allExpanded = false;
        }
    }
    m_model->rebuild();
    if (m_allExpanded) {
        expandAll();
    } else {
        for (const QModelIndex& node : m_model->parentNodes())
            if (m_expanded.contains(m_model->keyOf(node).toString()))
                setExpanded(node, true);
    }
    followDataSet();
}

void DBTreeList::rowChanged(int row) {
    db::DataSet* ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    if (m_model->rowMoved(row))
        rebuild();
    else
        m_model->rowUpdated(row);
}

void DBTreeList::followDataSet() {
    db::DataSet* ds = dataSet();
    if (!ds || ds->controlsDisabled())
        return;
    const QModelIndex node = m_model->indexOfRow(ds->currentRow());
    m_syncing = true;
    if (node.isValid()) {
        setCurrentIndex(node);
        scrollTo(node);
    } else {
        setCurrentIndex({});
    }
    m_syncing = false;
}

void DBTreeList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (m_syncing)
        return;
    db::DataSet* ds = dataSet();
    const int row = m_model->dataSetRow(current);
    if (ds && ds->isOpen() && row >= 0 && row != ds->currentRow())
        ds->setCurrentRow(row);
}

} // namespace ui
