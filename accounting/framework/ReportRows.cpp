#include "ReportRows.h"

#include "platform/db/DataSet.h"

namespace framework {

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
    return !m_dataSet.isOpen() || m_dataSet.isEmpty() || m_dataSet.eof();
}

report::Value DataSetRowSource::value(const QString& field) const {
    const db::Field* found = m_dataSet.findField(field);
    if (!found)
        throw report::UnknownField(
            QStringLiteral("El campo %1 no existe en %2.").arg(field, m_dataSet.objectName()));
    const db::Value value = found->value();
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
    if (found->type() == db::FieldType::Timestamp)
        return value.toDateTime().date();
    return value.toString();
}

ValuedRowSource::ValuedRowSource(report::RowSource& rows,
                                 const QHash<QString, report::Value>& values)
    : m_rows(rows)
    , m_values(values) {}

report::Value ValuedRowSource::value(const QString& field) const {
    const auto handedIn = m_values.constFind(field);
    return handedIn != m_values.constEnd() ? *handedIn : m_rows.value(field);
}

} // namespace framework
