/*
 * Holds rows in memory for the report engine and looks fields up by name in any letter case on the
 * cursor's row.
 */
#include "RowSource.h"

namespace report {

TableRowSource::TableRowSource(QStringList fields)
    : m_fields(std::move(fields)) {
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields.at(i).toUpper(), i);
}

void TableRowSource::addRow(QList<Value> values) {
    // Pads short rows with nulls and drops extra values, so every indexed field exists on every
    // row.
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

Value TableRowSource::value(const QString& field) const {
    const auto found = m_index.constFind(field.toUpper());
    if (found == m_index.constEnd())
        throw UnknownField(QStringLiteral("Campo desconocido en el informe: %1").arg(field));
    if (atEnd())
        return {};
    return m_rows.at(m_current).at(*found);
}

} // namespace report
