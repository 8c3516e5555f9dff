/*
 * TreeListModel turns a flat db::DataSet into a tree: each row is a node, and its parent is found
 * by looking up the row's parent-field value among the key-field values. buildNodes rebuilds
 * everything from scratch, while insertRow, removeRow and updateRow patch the tree for one row and
 * return false when they cannot; DBTreeList then falls back to a full rebuild that restores
 * expanded nodes by key. The per-row vectors m_keys, m_parents, m_orders and m_nodeOfRow must
 * shift together with Node::row on every insert or remove, whereas node numbers never change,
 * because removed nodes stay in m_nodes flagged as removed. DBTreeList follows the data set's
 * signals and keeps the view's current index and the data set's current row in step, using
 * m_syncing to stop the echo.
 */
#include "TreeList.h"

#include <algorithm>

#include <QHash>
#include <QHeaderView>
#include <QSet>

namespace ui {

namespace {

// Keys are integers in every tree we show; a text key is hashed by its text.
QString hashKey(const db::Value& value) {
    // An integer key becomes its decimal text, and any other key uses its own text.
    return value.isInteger() ? QString::number(value.toInt64()) : value.toString();
}

// Qt hashes a model index as row * 16 + column + internal id, unmixed, and keeps persistent
// indexes (the view's expanded nodes, the selection) in an open-addressing hash: node numbers
// as ids would sit in one long cluster and make each inserted row cost time in proportion to
// the tree. Ids are node numbers times an odd constant, which spreads them over the table
// and is undone by multiplying with its inverse.
constexpr quintptr idSpread = quintptr(0x9E3779B97F4A7C15ULL);

constexpr quintptr inverseOf(quintptr odd) {
    // Any odd number is its own inverse modulo 8, so three correct bits double to 6, 12, 24, 48,
    // 96 and finally 192 after six steps, which is enough for a 64-bit quintptr.
    quintptr inverse = odd; // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 6; ++i)
        inverse *= quintptr(2) - odd * inverse;
    return inverse;
}

constexpr quintptr idUnspread = inverseOf(idSpread);
// Checked at compile time, so a wrong inverse cannot build.
static_assert(idSpread * idUnspread == 1);

// Unsigned multiplication wraps, so nodeOfId(idOfNode(n)) returns n exactly for any non-negative
// int.
quintptr idOfNode(int node) {
    return quintptr(node) * idSpread;
}

int nodeOfId(const QModelIndex& index) {
    return static_cast<int>(index.internalId() * idUnspread);
}

} // namespace

// --- TreeListModel ---------------------------------------------------------------------

TreeListModel::TreeListModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void TreeListModel::setDataSet(db::DataSet* dataSet) {
    m_dataSet = dataSet;
    // Each property setter resets the whole model, so setting five properties in a row builds the
    // tree five times.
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

// The columns are replaced inside the reset so that views never see the new column count against
// the old indexes.
void TreeListModel::setColumns(const QList<TreeColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    buildNodes();
    endResetModel();
}

int TreeListModel::fieldIndex(const QString& name) const {
    // Returns -1 when there is no data set, the set is closed, the name is empty or the field is
    // unknown. rowValue turns -1 into a null Value, so an unset key field makes every key null.
    if (!m_dataSet || !m_dataSet->isOpen() || name.isEmpty())
        return -1;
    const db::Field* field = m_dataSet->findField(name);
    return field ? field->index() : -1;
}

db::Value TreeListModel::rowValue(int row, int fieldIndex) const {
    return fieldIndex < 0 ? db::Value() : m_dataSet->valueAt(row, fieldIndex);
}

// A null parent, or an integer parent equal to m_rootValue, puts a row at the top level; for
// example, with a root value of 0 a parent of 0 is top level.
bool TreeListModel::isRootValue(const db::Value& value) const {
    return value.isNull() || (value.isInteger() && value.toInt64() == m_rootValue);
}

void TreeListModel::rebuild() {
    beginResetModel();
    buildNodes();
    endResetModel();
}

void TreeListModel::buildNodes() {
    // Everything is cleared before the open check, so a closed or missing data set leaves an empty
    // tree.
    m_nodes.clear();
    m_top.clear();
    m_nodeOfRow.clear();
    m_keys.clear();
    m_parents.clear();
    m_orders.clear();
    m_nodeOfKey.clear();
    m_detached = 0;
    m_ordered = false;
    if (!m_dataSet || !m_dataSet->isOpen())
        return;
    const int rows = m_dataSet->recordCount();
    const int keyIndex = fieldIndex(m_keyField);
    const int parentIndex = fieldIndex(m_parentField);
    m_nodes.resize(static_cast<std::size_t>(rows));
    m_nodeOfRow.resize(static_cast<std::size_t>(rows));
    m_keys.reserve(static_cast<std::size_t>(rows));
    m_parents.reserve(static_cast<std::size_t>(rows));
    QHash<QString, int>& nodeOfKey = m_nodeOfKey;
    nodeOfKey.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        m_nodes[static_cast<std::size_t>(row)].row = row;
        m_nodeOfRow[static_cast<std::size_t>(row)] = row;
        m_keys.push_back(rowValue(row, keyIndex));
        m_parents.push_back(rowValue(row, parentIndex));
        // QHash::insert replaces an existing entry, so when keys repeat, the last row with that
        // key is the one children attach to.
        if (!m_keys.back().isNull())
            nodeOfKey.insert(hashKey(m_keys.back()), row);
    }
    for (int row = 0; row < rows; ++row) {
        const db::Value& parentKey = m_parents[static_cast<std::size_t>(row)];
        if (isRootValue(parentKey))
            continue;
        // A parent key that matches no row gives -1, so the node ends up at the top level and is
        // counted as detached below.
        m_nodes[static_cast<std::size_t>(row)].parent = nodeOfKey.value(hashKey(parentKey), -1);
    }
    // A node is placed once its chain of parents reaches the top level; the nodes left
    // over hang in a loop, and the first of each loop starts a top-level branch.
    std::vector<char> placed(static_cast<std::size_t>(rows), 0);
    std::vector<int> chain;
    // For example, A's parent is B and B's parent is A: the walk from A collects A and then B,
    // meets A again, and cuts A's parent, so A becomes top level with B under it. Placed nodes
    // stop later walks early, although std::find makes a single long chain quadratic.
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
    // m_detached counts rows whose parent field names a parent yet ended at the top, either
    // because that parent is missing or because a loop was broken. While it is non-zero, insertRow
    // and key changes in updateRow refuse, since a new key could be the parent these rows lack.
    for (int row = 0; row < rows; ++row)
        if (m_nodes[static_cast<std::size_t>(row)].parent < 0 &&
            !isRootValue(m_parents[static_cast<std::size_t>(row)]))
            ++m_detached;
    if (const int orderIndex = fieldIndex(m_orderField); orderIndex >= 0) {
        m_ordered = true;
        m_orders.resize(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            m_orders[static_cast<std::size_t>(row)] = rowValue(row, orderIndex).toString();
        // stable_sort keeps data-set order among equal order texts, which slotAmong reproduces.
        // QString's operator< compares UTF-16 code units, not locale collation.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return m_orders[static_cast<std::size_t>(a)] < m_orders[static_cast<std::size_t>(b)];
        });
    }
    // Nodes are appended in sorted order, so each sibling list comes out already sorted and each
    // position equals the node's index in its list.
    for (const int node : order) {
        Node& n = m_nodes[static_cast<std::size_t>(node)];
        std::vector<int>& siblings =
            n.parent < 0 ? m_top : m_nodes[static_cast<std::size_t>(n.parent)].children;
        n.position = static_cast<int>(siblings.size());
        siblings.push_back(node);
    }
}

// Returns false when the parent key matches no node, or when the node is among that parent's
// ancestors, since such a move would make a loop. For a new node the walk can never meet it,
// because its number lies past every existing node.
bool TreeListModel::placeOf(int node, const db::Value& parentKey, int& parentNode) const {
    parentNode = -1;
    if (isRootValue(parentKey))
        return true;
    parentNode = m_nodeOfKey.value(hashKey(parentKey), -1);
    if (parentNode < 0)
        return false;
    for (int up = parentNode; up >= 0; up = m_nodes[static_cast<std::size_t>(up)].parent)
        if (up == node)
            return false;
    return true;
}

// Counts the siblings that sort before the node, skipping the node itself, so one call serves both
// insertion and moves. For example, siblings ordered "a", "c", "d" and a node ordered "b" give
// slot 1.
int TreeListModel::slotAmong(const std::vector<int>& siblings, int node) const {
    // Siblings stand in order text, then data set row, as buildNodes sorts them.
    const auto before = [this](int a, int b) {
        const int rowA = m_nodes[static_cast<std::size_t>(a)].row;
        const int rowB = m_nodes[static_cast<std::size_t>(b)].row;
        if (m_ordered) {
            const QString& orderA = m_orders[static_cast<std::size_t>(rowA)];
            const QString& orderB = m_orders[static_cast<std::size_t>(rowB)];
            if (orderA != orderB)
                return orderA < orderB;
        }
        return rowA < rowB;
    };
    int slot = 0;
    for (const int sibling : siblings)
        if (sibling != node && before(sibling, node))
            ++slot;
    return slot;
}

// Only entries from `from` onward are renumbered; the entries before it keep their positions.
void TreeListModel::renumber(std::vector<Node>& nodes, const std::vector<int>& siblings, int from) {
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < siblings.size(); ++i)
        nodes[static_cast<std::size_t>(siblings[i])].position = static_cast<int>(i);
}

bool TreeListModel::insertRow(int row) {
    // Exactly one row must have been added since the model last matched the data set; any other
    // count means changes were missed, so the caller rebuilds.
    if (!m_dataSet || !m_dataSet->isOpen() || m_detached > 0 || row < 0 ||
        row > static_cast<int>(m_nodeOfRow.size()) ||
        m_dataSet->recordCount() != static_cast<int>(m_nodeOfRow.size()) + 1)
        return false;
    const db::Value key = rowValue(row, fieldIndex(m_keyField));
    const db::Value parentKey = rowValue(row, fieldIndex(m_parentField));
    // A key that is already present would make key lookups ambiguous, so this case is left to a
    // full rebuild.
    if (!key.isNull() && m_nodeOfKey.contains(hashKey(key)))
        return false;
    const int node = static_cast<int>(m_nodes.size());
    int parentNode = -1;
    if (!placeOf(node, parentKey, parentNode))
        return false;

    // Rows are shifted before the new node is appended so that its own row is not shifted. Node
    // numbers come from m_nodes.size() and are never reused.
    for (Node& n : m_nodes)
        if (n.row >= row)
            ++n.row;
    m_nodes.push_back(Node{row, parentNode, 0, false, {}});
    m_nodeOfRow.insert(m_nodeOfRow.begin() + row, node);
    m_keys.insert(m_keys.begin() + row, key);
    m_parents.insert(m_parents.begin() + row, parentKey);
    if (m_ordered)
        m_orders.insert(m_orders.begin() + row, rowValue(row, fieldIndex(m_orderField)).toString());
    if (!key.isNull())
        m_nodeOfKey.insert(hashKey(key), node);

    std::vector<int>& siblings =
        parentNode < 0 ? m_top : m_nodes[static_cast<std::size_t>(parentNode)].children;
    const int slot = slotAmong(siblings, node);
    // Qt requires beginInsertRows before the sibling list changes. An invalid index from
    // indexOfNode(-1) stands for the top level.
    beginInsertRows(indexOfNode(parentNode), slot, slot);
    siblings.insert(siblings.begin() + slot, node);
    renumber(m_nodes, siblings, slot);
    endInsertRows();
    return true;
}

bool TreeListModel::removeRow(int row) {
    if (!m_dataSet || row < 0 || row >= static_cast<int>(m_nodeOfRow.size()))
        return false;
    const int node = m_nodeOfRow[static_cast<std::size_t>(row)];
    Node& gone = m_nodes[static_cast<std::size_t>(node)];
    // Only leaves are removed in place; a node with children makes the caller rebuild.
    if (!gone.children.empty())
        return false;
    std::vector<int>& siblings =
        gone.parent < 0 ? m_top : m_nodes[static_cast<std::size_t>(gone.parent)].children;
    const int slot = gone.position;
    beginRemoveRows(indexOfNode(gone.parent), slot, slot);
    siblings.erase(siblings.begin() + slot);
    renumber(m_nodes, siblings, slot);
    // The node stays in m_nodes so that every other node number, and every id built from it, stays
    // valid; a row of -1 marks it gone.
    gone.removed = true;
    gone.row = -1;
    endRemoveRows();

    // m_parents still holds the old row here, because the erase comes below.
    if (gone.parent < 0 && !isRootValue(m_parents[static_cast<std::size_t>(row)]))
        --m_detached;
    const db::Value& key = m_keys[static_cast<std::size_t>(row)];
    // The hash entry is dropped only if it points at this node, since with repeated keys it may
    // name another row.
    if (!key.isNull() && m_nodeOfKey.value(hashKey(key), -1) == node)
        m_nodeOfKey.remove(hashKey(key));
    m_nodeOfRow.erase(m_nodeOfRow.begin() + row);
    m_keys.erase(m_keys.begin() + row);
    m_parents.erase(m_parents.begin() + row);
    if (m_ordered)
        m_orders.erase(m_orders.begin() + row);
    // Rows after the removed one move up by one, keeping Node::row aligned with the erased
    // vectors.
    for (Node& n : m_nodes)
        if (n.row > row)
            --n.row;
    return true;
}

bool TreeListModel::updateRow(int row) {
    if (!m_dataSet || !m_dataSet->isOpen() || row < 0 ||
        row >= static_cast<int>(m_nodeOfRow.size()) || row >= m_dataSet->recordCount())
        return false;
    const int node = m_nodeOfRow[static_cast<std::size_t>(row)];
    Node& changed = m_nodes[static_cast<std::size_t>(node)];
    const db::Value key = rowValue(row, fieldIndex(m_keyField));
    const db::Value parentKey = rowValue(row, fieldIndex(m_parentField));
    const QString order =
        m_ordered ? rowValue(row, fieldIndex(m_orderField)).toString() : QString();
    const db::Value oldKey = m_keys[static_cast<std::size_t>(row)];
    const bool keyChanged = !(key == oldKey);
    // A key change is refused when the node has children that found it by the old key, when
    // detached rows might be adopted by the new key, or when the new key is already taken.
    if (keyChanged && (!changed.children.empty() || m_detached > 0 ||
                       (!key.isNull() && m_nodeOfKey.contains(hashKey(key)))))
        return false;
    // The parent starts as the current one; placeOf runs only when the parent field changed.
    int parentNode = changed.parent;
    const bool parentChanged = !(parentKey == m_parents[static_cast<std::size_t>(row)]);
    if (parentChanged && !placeOf(node, parentKey, parentNode))
        return false;

    if (keyChanged) {
        if (!oldKey.isNull())
            m_nodeOfKey.remove(hashKey(oldKey));
        if (!key.isNull())
            m_nodeOfKey.insert(hashKey(key), node);
        m_keys[static_cast<std::size_t>(row)] = key;
    }
    m_parents[static_cast<std::size_t>(row)] = parentKey;
    const bool orderChanged = m_ordered && order != m_orders[static_cast<std::size_t>(row)];
    if (m_ordered)
        m_orders[static_cast<std::size_t>(row)] = order;

    if (parentChanged || orderChanged) {
        std::vector<int>& from =
            changed.parent < 0 ? m_top : m_nodes[static_cast<std::size_t>(changed.parent)].children;
        std::vector<int>& to =
            parentNode < 0 ? m_top : m_nodes[static_cast<std::size_t>(parentNode)].children;
        const int source = changed.position;
        const int slot = slotAmong(to, node);
        const bool sameParent = &from == &to;
        if (!sameParent || slot != source) {
            // Qt counts the destination before the node leaves its place.
            const int destination = sameParent && slot > source ? slot + 1 : slot;
            beginMoveRows(indexOfNode(changed.parent), source, source, indexOfNode(parentNode),
                          destination);
            from.erase(from.begin() + source);
            renumber(m_nodes, from, source);
            changed.parent = parentNode;
            to.insert(to.begin() + slot, node);
            // Renumbering starts from the lower changed point, because within one parent every
            // entry between source and slot has shifted.
            renumber(m_nodes, to, std::min(slot, sameParent ? source : slot));
            endMoveRows();
        }
    }
    const QModelIndex first = indexOfNode(node);
    // Emitted even without a move, so new text or images show up. The index is built after the
    // move, so it uses the node's new position.
    emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    return true;
}

const std::vector<int>& TreeListModel::childrenOf(int node) const {
    return node < 0 ? m_top : m_nodes[static_cast<std::size_t>(node)].children;
}

QModelIndex TreeListModel::indexOfNode(int node, int column) const {
    if (node < 0 || node >= static_cast<int>(m_nodes.size()))
        return {};
    return createIndex(m_nodes[static_cast<std::size_t>(node)].position, column, idOfNode(node));
}

QModelIndex TreeListModel::indexOfRow(int dataSetRow) const {
    if (dataSetRow < 0 || dataSetRow >= static_cast<int>(m_nodeOfRow.size()))
        return {};
    return indexOfNode(m_nodeOfRow[static_cast<std::size_t>(dataSetRow)]);
}

int TreeListModel::dataSetRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // A removed node has row -1, so an index to it maps to no data set row.
    return m_nodes[static_cast<std::size_t>(nodeOfId(index))].row;
}

db::Value TreeListModel::keyOf(const QModelIndex& index) const {
    const int row = dataSetRow(index);
    return row < 0 ? db::Value() : m_keys[static_cast<std::size_t>(row)];
}

QModelIndex TreeListModel::indexOfKey(const db::Value& key) const {
    return key.isNull() ? QModelIndex() : indexOfNode(m_nodeOfKey.value(hashKey(key), -1));
}

QList<QModelIndex> TreeListModel::parentNodes() const {
    QList<QModelIndex> found;
    for (std::size_t node = 0; node < m_nodes.size(); ++node)
        if (!m_nodes[node].removed && !m_nodes[node].children.empty())
            found.append(indexOfNode(static_cast<int>(node)));
    return found;
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= columnCount())
        return {};
    // An invalid parent means the top level.
    const int parentNode = parent.isValid() ? nodeOfId(parent) : -1;
    const std::vector<int>& children = childrenOf(parentNode);
    if (row < 0 || row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, column, idOfNode(children[static_cast<std::size_t>(row)]));
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOfNode(m_nodes[static_cast<std::size_t>(nodeOfId(child))].parent);
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(childrenOf(parent.isValid() ? nodeOfId(parent) : -1).size());
}

int TreeListModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(m_columns.size());
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataSet || !m_dataSet->isOpen())
        return {};
    const int row = dataSetRow(index);
    // The check against recordCount guards against a tree that has fallen behind the data set.
    if (row < 0 || row >= m_dataSet->recordCount())
        return {};
    const TreeColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return rowValue(row, fieldIndex(column.field)).toString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::DecorationRole:
        // The picture appears only in the first column and only when images are set; the image
        // field's integer value selects the icon.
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
    // Header captions are always centred, whatever each column's own alignment is.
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
    // The view owns the model as its QObject parent.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // A double click does not expand or collapse a node.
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
    // Dropping the old connections keeps a previous data set from driving this view.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    db::DataSet* ds = dataSet();
    m_model->setDataSet(ds);
    if (!ds)
        return;
    // Opening announces its rows as a reset; afterOpen would build the tree a second time.
    for (auto signal : {&db::DataSet::afterClose, &db::DataSet::dataReset})
        m_connections.append(connect(ds, signal, this, &DBTreeList::rebuild));
    m_connections.append(connect(ds, &db::DataSet::rowInserted, this, &DBTreeList::rowInserted));
    m_connections.append(connect(ds, &db::DataSet::rowRemoved, this, &DBTreeList::rowRemoved));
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
    // m_allExpanded also expands parents that appear after the rebuild, so a tree that was fully
    // open stays fully open.
    if (!parents.isEmpty()) {
        m_expanded.clear();
        m_allExpanded = true;
        for (const QModelIndex& node : parents) {
            // Keys are compared as text, the same form that keyOf(...).toString gives back after
            // the rebuild.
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

void DBTreeList::rowInserted(int row) {
    db::DataSet* ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    // Any case the model cannot patch in place falls back to rebuilding the whole tree.
    if (!m_model->insertRow(row))
        rebuild();
}

void DBTreeList::rowRemoved(int row) {
    db::DataSet* ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    if (!m_model->removeRow(row))
        rebuild();
}

void DBTreeList::rowChanged(int row) {
    db::DataSet* ds = dataSet();
    if (ds && ds->controlsDisabled())
        return;
    if (m_model->updateRow(row))
        followDataSet(); // a moved node stays the current one
    else
        rebuild();
}

void DBTreeList::followDataSet() {
    db::DataSet* ds = dataSet();
    if (!ds || ds->controlsDisabled())
        return;
    const QModelIndex node = m_model->indexOfRow(ds->currentRow());
    // m_syncing makes currentChanged skip writing back to the data set while the view follows it.
    m_syncing = true;
    if (node.isValid()) {
        setCurrentIndex(node);
        scrollTo(node);
    } else {
        // When the current row has no node, the view shows no current item.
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
    // The row is written only when it differs from the data set's current row, so a change coming
    // from the data set is not sent back to it.
    if (ds && ds->isOpen() && row >= 0 && row != ds->currentRow())
        ds->setCurrentRow(row);
}

} // namespace ui
