/*
 * Adapts database data sets to the report engine's row interface in three ways: walking the data
 * set's own cursor, walking a sorted list of row numbers while reading cells by position, or
 * laying fixed named values over another source. Every field lookup goes through fieldOf, so an
 * unknown name raises report::UnknownField. Every stored value goes through reportValue, so all
 * three sources print the same kinds the same way.
 */
#include "ReportRows.h"

#include "platform/db/DataSet.h"

#include <algorithm>

namespace framework {

namespace {

const db::Field& fieldOf(const db::DataSet& dataSet, const QString& field) {
    const db::Field* found = dataSet.findField(field);
    // The message names both the field and the data set's object name.
    if (!found)
        throw report::UnknownField(
            QStringLiteral("El campo %1 no existe en %2.").arg(field, dataSet.objectName()));
    return *found;
}

// Integers, exact decimals, texts and dates as they are; a timestamp prints as its date, a
// time or floating value as its text.
report::Value reportValue(const db::Value& value, db::FieldType type) {
    // Null is tested first, so a null of any type prints empty rather than as a converted default.
    if (value.isNull())
        return {};
    if (value.isInteger())
        return value.toInt64();
    if (value.isDecimal())
        return value.toDecimal();
    if (value.isText())
        return value.toString();
    if (value.isDate())
        return value.toDate();
    // The declared type is consulted only after the value's own kinds have been tried.
    if (type == db::FieldType::Timestamp)
        return value.toDateTime().date();
    return value.toString();
}

} // namespace

DataSetRowSource::DataSetRowSource(db::DataSet& dataSet)
    : m_dataSet(dataSet) {}

void DataSetRowSource::first() {
    if (m_dataSet.isOpen())
        m_dataSet.first();
}

void DataSetRowSource::next() {
    if (m_dataSet.isOpen())
        m_dataSet.next();
}

bool DataSetRowSource::atEnd() const {
    // A closed data set counts as ended, matching first and next, which do nothing on it, so a
    // report over it gets no rows.
    return !m_dataSet.isOpen() || m_dataSet.isEmpty() || m_dataSet.eof();
}

report::Value DataSetRowSource::value(const QString& field) const {
    const db::Field& found = fieldOf(m_dataSet, field);
    return reportValue(found.value(), found.type());
}

DataSetRowsByField::DataSetRowsByField(const db::DataSet& dataSet, const QString& orderField)
    : m_dataSet(dataSet)
    , m_orderField(orderField) {}

void DataSetRowsByField::first() {
    m_order.clear();
    m_position = 0;
    // The order stays empty here, so atEnd is true at once.
    if (!m_dataSet.isOpen() || m_dataSet.isEmpty())
        return;
    const int column = fieldOf(m_dataSet, m_orderField).index();
    const int rows = m_dataSet.recordCount();
    // Each row's text is read once before sorting, so the comparator never touches the data set.
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(rows));
    m_order.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        texts.push_back(m_dataSet.valueAt(row, column).toString());
        m_order.push_back(row);
    }
    // Texts compare as strings, so the values 10 and 9 order as "10" before "9"; stable_sort keeps
    // equal texts in data set order.
    std::stable_sort(m_order.begin(), m_order.end(), [&texts](int a, int b) {
        return texts[static_cast<std::size_t>(a)] < texts[static_cast<std::size_t>(b)];
    });
}

report::Value DataSetRowsByField::value(const QString& field) const {
    const db::Field& found = fieldOf(m_dataSet, field);
    // The field is looked up before the end check, so an unknown name throws even past the last
    // row.
    if (atEnd())
        return {};
    // m_order maps the position to a data set row, read by index without moving the cursor.
    return reportValue(m_dataSet.valueAt(m_order[m_position], found.index()), found.type());
}

ValuedRowSource::ValuedRowSource(report::RowSource& rows,
                                 const QHash<QString, report::Value>& values)
    : m_rows(rows)
    , m_values(values) {}

report::Value ValuedRowSource::value(const QString& field) const {
    const auto handedIn = m_values.constFind(field);
    // A handed-in value wins over a field of the same name in the wrapped rows.
    return handedIn != m_values.constEnd() ? *handedIn : m_rows.value(field);
}

} // namespace framework
