/*
 * Indexes the rows of a lookup's list data set and serves them to a multi-column drop-down.
 * LookupIndex reads each row straight from the data set, except for a key-to-row hash that it
 * builds lazily on the first rowOfKey after each invalidate. setList invalidates it, and so do the
 * afterOpen, afterClose, afterPost, afterDelete, afterCancel and dataReset signals of the list;
 * every invalidate emits listChanged. LookupListModel answers that signal with a full reset.
 * LookupList is a tree view set up to look like a flat, headerless list whose column widths come
 * from applyColumns.
 */
#include "LookupList.h"

#include <QHeaderView>

namespace ui {

namespace {
// Keys are hashed by their text, so two values that print the same share one entry and find the
// same row.
QString hashKey(const db::Value& value) {
    return value.toString();
}
} // namespace

// --- LookupIndex -------------------------------------------------------------------------

LookupIndex::LookupIndex(QObject* parent)
    : QObject(parent) {}

void LookupIndex::setList(db::DataSet* list, const QString& keyField) {
    // Connections to the previous list are dropped first, so that list's changes no longer reset
    // this index.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_list = list;
    m_keyField = keyField;
    if (list) {
        for (auto signal :
             {&db::DataSet::afterOpen, &db::DataSet::afterClose, &db::DataSet::afterPost,
              &db::DataSet::afterDelete, &db::DataSet::afterCancel, &db::DataSet::dataReset})
            m_connections.append(connect(list, signal, this, &LookupIndex::invalidate));
    }
    // Runs even for a null list, so whatever shows the rows reads them again at once.
    invalidate();
}

void LookupIndex::invalidate() {
    m_built = false;
    m_rows.clear();
    emit listChanged();
}

void LookupIndex::build() const {
    if (m_built)
        return;
    // Marked built before the early returns: a closed list or a missing key field leaves the hash
    // empty until the next invalidate, instead of being tried again on every look-up.
    m_built = true;
    m_rows.clear();
    if (!m_list || !m_list->isOpen())
        return;
    const db::Field* key = m_list->findField(m_keyField);
    if (!key)
        return;
    m_rows.reserve(m_list->recordCount());
    // Walking backwards lets an earlier row overwrite a later one with the same key: rows 2 and 5
    // both holding key A leave A mapped to row 2.
    for (int row = m_list->recordCount() - 1; row >= 0; --row)
        m_rows.insert(hashKey(m_list->valueAt(row, key->index())), row); // first row wins
}

int LookupIndex::rowCount() const {
    return m_list && m_list->isOpen() ? m_list->recordCount() : 0;
}

int LookupIndex::rowOfKey(const db::Value& key) const {
    // A null key answers -1 without building the hash.
    if (key.isNull())
        return -1;
    build();
    return m_rows.value(hashKey(key), -1);
}

db::Value LookupIndex::keyAt(int row) const {
    // The key field is found by name on each call; a closed list, a missing field or a row out of
    // range gives a null value.
    const db::Field* key = m_list && m_list->isOpen() ? m_list->findField(m_keyField) : nullptr;
    if (!key || row < 0 || row >= m_list->recordCount())
        return {};
    return m_list->valueAt(row, key->index());
}

QString LookupIndex::textAt(int row, const QString& field) const {
    const db::Field* column = m_list && m_list->isOpen() ? m_list->findField(field) : nullptr;
    if (!column || row < 0 || row >= m_list->recordCount())
        return {};
    return m_list->valueAt(row, column->index()).toString();
}

QString LookupIndex::textOfKey(const db::Value& key, const QString& field) const {
    return textAt(rowOfKey(key), field);
}

// Linear scan. An exact match, ignoring case and surrounding blanks, returns at once; otherwise
// the first prefix match is kept. Typing "ab" over rows "Abc" and "AB" picks row 1, the exact one,
// even though row 0 came first.
int LookupIndex::rowOfText(const QString& field, const QString& text) const {
    const db::Field* column = m_list && m_list->isOpen() ? m_list->findField(field) : nullptr;
    const QString wanted = text.trimmed();
    if (!column || wanted.isEmpty())
        return -1;
    int firstPrefix = -1;
    for (int row = 0; row < m_list->recordCount(); ++row) {
        const QString candidate = m_list->valueAt(row, column->index()).toString().trimmed();
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
        if (firstPrefix < 0 && candidate.startsWith(wanted, Qt::CaseInsensitive))
            firstPrefix = row;
    }
    return firstPrefix;
}

// --- LookupListModel ---------------------------------------------------------------------

LookupListModel::LookupListModel(LookupIndex* index, const QList<LookupListColumn>& columns,
                                 QObject* parent)
    : QAbstractTableModel(parent)
    , m_index(index)
    , m_columns(columns) {
    // Any change of the list may move every row, so the model is reset as a whole rather than
    // updated row by row.
    connect(index, &LookupIndex::listChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int LookupListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_index->rowCount();
}

int LookupListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_index->textAt(index.row(), m_columns[index.column()].field);
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].caption;
    return {};
}

// --- LookupList --------------------------------------------------------------------------

LookupList::LookupList(QWidget* parent)
    : QTreeView(parent) {
    // No header, no root decoration and no expanding make the tree look like a flat list; whole
    // rows are selected and nothing can be edited.
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without stretching, the last column keeps the width that applyColumns gives it.
    header()->setStretchLastSection(false);
}

void LookupList::applyColumns(const QList<LookupListColumn>& columns, int width, int firstColumn) {
    int sum = 0;
    for (int c = 0; c < columns.size(); ++c) {
        setColumnWidth(firstColumn + c, columns[c].width);
        sum += columns[c].width;
    }
    // With no width given, the list is the sum of the columns plus 4: columns of 100 and 60 give a
    // minimum width of 164.
    const int total = width > 0 ? width : sum + 4;
    setMinimumWidth(total);
}

} // namespace ui
