#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <variant>

namespace db {

// One column or parameter value as this layer reads and binds it: null, an integer, an
// exact decimal, a floating value (only for columns declared so), text, or a date/time.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v)
        : m_data(std::int64_t{v}) {}
    Value(long v)
        : m_data(std::int64_t{v}) {}
    Value(long long v)
        : m_data(std::int64_t{v}) {}
    Value(const Decimal& v)
        : m_data(v) {}
    Value(const QString& v)
        : m_data(v) {}
    Value(const char* v)
        : m_data(QString::fromUtf8(v)) {}
    Value(const QDate& v)
        : m_data(v) {}
    Value(const QTime& v)
        : m_data(v) {}
    Value(const QDateTime& v)
        : m_data(v) {}
    static Value fromDouble(double v) {
        Value value;
        value.m_data = v;
        return value;
    }
    // QVariant of the kinds above (db::Decimal included); an invalid or null variant is null.
    static Value fromVariant(const QVariant& v);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_data); }
    bool isDecimal() const { return std::holds_alternative<Decimal>(m_data); }
    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isDate() const { return std::holds_alternative<QDate>(m_data); }

    // Conversions raise DatabaseError for a value that does not convert (text that is not
    // a number, a decimal with a fraction asked for as an integer). Null reads as 0 / "" /
    // an invalid date.
    std::int64_t toInt64() const;
    int toInt() const;
    Decimal toDecimal() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    double toDouble() const;
    QVariant toVariant() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, std::int64_t, Decimal, double, QString, QDate, QTime, QDateTime>
        m_data;
};

} // namespace db

Q_DECLARE_METATYPE(db::Value)
