/*
 * Adapts a DataSet to Qt's table model. The model keeps its own row count, m_rows, which is taken
 * from the data set's full record count. The data set's reset, insert, remove and change signals
 * refresh that count inside the matching begin/end calls. Each column maps either to a chosen
 * field name, found through findField, or straight to the field of the same index. data() reads
 * each cell through valueAt, so a row being edited shows its pending values.
 */
#include "DataSetModel.h"

#include "DateText.h"

namespace db {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet) {
    // recordCount reads any rows the select still holds, so the model always counts every row.
    // rowCount reports this cached number until a signal refreshes it.
    m_rows = dataSet->recordCount();
    connect(dataSet, &DataSet::dataReset, this, &DataSetModel::reset);
    connect(dataSet, &DataSet::rowInserted, this, [this](int row) {
        // The count changes between begin and end, so attached views see the old size until the
        // insert is announced.
        beginInsertRows({}, row, row);
        m_rows = m_dataSet->recordCount();
        endInsertRows();
    });
    connect(dataSet, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        m_rows = m_dataSet->recordCount();
        endRemoveRows();
    });
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        // Rows outside the cached count, or a model with no columns, send nothing, because index()
        // would be invalid there.
        if (row >= 0 && row < m_rows && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetModel::setColumns(const QStringList& fieldNames) {
    beginResetModel();
    m_columns = fieldNames;
    m_rows = m_dataSet ? m_dataSet->recordCount() : 0;
    endResetModel();
}

void DataSetModel::reset() {
    beginResetModel();
    m_rows = m_dataSet ? m_dataSet->recordCount() : 0;
    endResetModel();
}

QString DataSetModel::fieldName(int column) const {
    // With chosen columns, a column past the list gets an empty name.
    if (!m_columns.isEmpty())
        return m_columns.value(column);
    if (!m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->field(column).name();
}

int DataSetModel::columnOf(const QString& name) const {
    for (int c = 0; c < columnCount(); ++c) {
        // The comparison ignores case and the first matching column wins; for example "codigo"
        // finds a column named "CODIGO".
        if (fieldName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int DataSetModel::fieldIndex(int column) const {
    if (!m_dataSet)
        return -1;
    if (m_columns.isEmpty())
        return column;
    // A chosen name the data set lacks gives -1. For columns {"CODIGO", "X"}, column 1 then shows
    // nothing in data().
    const Field* f = m_dataSet->findField(m_columns.value(column));
    return f ? f->index() : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (!m_columns.isEmpty())
        return static_cast<int>(m_columns.size());
    return m_dataSet ? m_dataSet->fieldCount() : 0;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // m_dataSet is a QPointer, so it reads null once the data set is destroyed.
    if (!index.isValid() || index.row() >= m_rows || !m_dataSet)
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    const Value value = m_dataSet->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        if (value.isDate())
            return shortDate(value.toDate());
        return value.toString();
    case Qt::EditRole:
        return value.toVariant();
    case ValueRole:
        return QVariant::fromValue(value);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace db
