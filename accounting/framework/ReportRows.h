#pragma once

#include "platform/report/RowSource.h"

#include <QHash>
#include <QString>

#include <vector>

namespace db {
class DataSet;
}

namespace framework {

// A data set's rows as a report reads them. The report walks the data set itself, so its
// current row moves: query windows keep their position around a report run. A closed data
// set has no rows.
class DataSetRowSource : public report::RowSource {
public:
    explicit DataSetRowSource(db::DataSet& dataSet);

    void first() override;
    void next() override;
    bool atEnd() const override;
    // Integers, exact decimals, texts and dates as they are; a timestamp prints as its
    // date, a time or floating value as its text. Throws report::UnknownField.
    report::Value value(const QString& field) const override;

private:
    db::DataSet& m_dataSet;
};

// A data set's rows in the order of one field's text (rows of equal text in their own
// order), read where they stand: the data set's current row does not move, so a window
// keeps its place, and rows it added or changed since it read them print in their place.
class DataSetRowsByField : public report::RowSource {
public:
    // Throws report::UnknownField when the data set is open and has no such field.
    DataSetRowsByField(const db::DataSet& dataSet, const QString& orderField);

    // Takes the order of the rows as they are now.
    void first() override;
    void next() override { ++m_position; }
    bool atEnd() const override { return m_position >= m_order.size(); }
    report::Value value(const QString& field) const override;

private:
    const db::DataSet& m_dataSet;
    QString m_orderField;
    std::vector<int> m_order;
    std::size_t m_position = 0;
};

// Rows of another source plus named values handed in by the window (grid footer sums):
// a field of such a name prints the handed-in value on every row.
class ValuedRowSource : public report::RowSource {
public:
    ValuedRowSource(report::RowSource& rows, const QHash<QString, report::Value>& values);

    void first() override { m_rows.first(); }
    void next() override { m_rows.next(); }
    bool atEnd() const override { return m_rows.atEnd(); }
    report::Value value(const QString& field) const override;

private:
    report::RowSource& m_rows;
    const QHash<QString, report::Value>& m_values;
};

} // namespace framework
