#pragma once

#include "platform/db/Decimal.h"
#include "platform/os/Error.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

namespace report {

// A field value as the engine sees it; monostate is null.
using Value = std::variant<std::monostate, db::Decimal, std::int64_t, QString, QDate>;

inline bool isNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

class UnknownField : public os::Error {
public:
    using os::Error::Error;
};

// The narrow view of a data set that a report walks. Windows adapt their data sets
// to it; the engine knows no database.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool atEnd() const = 0;
    // Value of the named field on the current row; throws UnknownField (or the
    // adapter's own os::Error) when there is no such field.
    virtual Value value(const QString& field) const = 0;
};

// Rows held in memory: for small fixed reports, tests and benchmarks.
class TableRowSource : public RowSource {
public:
    explicit TableRowSource(QStringList fields);

    void addRow(QList<Value> values);
    qsizetype rowCount() const { return m_rows.size(); }

    void first() override { m_current = 0; }
    void next() override { ++m_current; }
    bool atEnd() const override { return m_current >= m_rows.size(); }
    Value value(const QString& field) const override;

private:
    QStringList m_fields;
    QHash<QString, qsizetype> m_index;
    QList<QList<Value>> m_rows;
    qsizetype m_current = 0;
};

} // namespace report
