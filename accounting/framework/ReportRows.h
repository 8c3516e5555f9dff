#pragma once

#include "platform/report/RowSource.h"

#include <QHash>
#include <QString>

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
