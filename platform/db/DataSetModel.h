#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace db {

// Exposes a data set to Qt's model/view: one row per buffered row, one column per chosen
// field (all fields when none are chosen). Display text is plain (grids format their
// own columns); ValueRole gives the db::Value and the edit role the field's QVariant.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { ValueRole = Qt::UserRole + 1 };

    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_dataSet; }
    // Field names of the columns, in order; empty = every field of the data set.
    void setColumns(const QStringList& fieldNames);
    QString fieldName(int column) const;
    int columnOf(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int fieldIndex(int column) const;
    void reset();

    QPointer<DataSet> m_dataSet;
    QStringList m_columns;
    int m_rows = 0;
};

} // namespace db
