/*
 * Converts a tagged database value held in a std::variant to and from Qt types. fromVariant() maps
 * a QVariant's type onto the nearest alternative. Each to*() method accepts its own alternative
 * and a few exact widenings, reads null as an empty or zero result, and throws DatabaseError
 * through cannotConvert() for anything else. Equality compares integers and decimals by numeric
 * value and everything else by alternative and content.
 */
#include "Value.h"

#include "Error.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// Marked noreturn, so the conversion functions can end with this call without a return statement.
[[noreturn]] void cannotConvert(const QString& text, const char* target) {
    throw DatabaseError(
        QStringLiteral("'%1' no es un valor %2 válido.").arg(text, QString::fromLatin1(target)));
}

} // namespace

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    // Decimal and Value are checked by metatype before the switch, since the switch below only
    // handles Qt's built-in type ids.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    if (v.metaType() == QMetaType::fromType<Value>())
        return v.value<Value>();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        // A bool is stored as the integer 1 or 0; Value has no boolean alternative.
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer kind widens through toLongLong into the int64 alternative.
        return static_cast<long long>(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        // Any other type becomes text through QVariant::toString.
        return v.toString();
    }
}

std::int64_t Value::toInt64() const {
    if (isNull())
        return 0;
    if (auto p = std::get_if<std::int64_t>(&m_data))
        return *p;
    if (auto p = std::get_if<Decimal>(&m_data)) {
        // If rescaling to scale 0 changes the value, the decimal had a fraction and is refused:
        // 5.00 converts to 5, while 5.50 throws.
        const Decimal whole = p->rescaled(0);
        if (whole != *p)
            cannotConvert(p->toString(), "entero");
        return whole.units();
    }
    if (auto p = std::get_if<QString>(&m_data)) {
        bool ok = false;
        // Surrounding spaces are ignored, so " 42 " reads as 42, but "4.0" is not accepted as an
        // integer.
        const qlonglong v = p->trimmed().toLongLong(&ok);
        if (!ok)
            cannotConvert(*p, "entero");
        return v;
    }
    if (auto p = std::get_if<double>(&m_data)) {
        // Only a whole number inside the 64-bit range converts: anything else would be cut
        // or wrap round. 2^63 itself is the first double that does not fit.
        constexpr double limit = 9223372036854775808.0;
        // NaN fails the range test because every comparison with NaN is false. Both 1e19 and 2.5
        // are refused.
        if (!(*p >= -limit && *p < limit) || std::trunc(*p) != *p)
            cannotConvert(toString(), "entero");
        return static_cast<std::int64_t>(*p);
    }
    // Dates, times and null-free non-numeric kinds reach this line and throw.
    cannotConvert(toString(), "entero");
}

int Value::toInt() const {
    const std::int64_t v = toInt64();
    // The value must fit in int as well as in int64. For example, 3000000000 passes toInt64 but
    // throws here.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        cannotConvert(QString::number(v), "entero");
    return static_cast<int>(v);
}

Decimal Value::toDecimal() const {
    if (isNull())
        return {};
    if (auto p = std::get_if<Decimal>(&m_data))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&m_data))
        return Decimal::fromInteger(*p);
    if (auto p = std::get_if<QString>(&m_data)) {
        // Text is accepted only when Decimal::parse gives a value; a double is never converted to
        // a decimal.
        if (auto d = Decimal::parse(*p))
            return *d;
        cannotConvert(*p, "decimal");
    }
    cannotConvert(toString(), "decimal");
}

QString Value::toString() const {
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, Decimal>)
                return v.toString();
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(v, 'g', 17);
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, QDate>)
                return v.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, QTime>)
                return v.toString(Qt::ISODateWithMs);
            else
                return v.toString(Qt::ISODateWithMs);
        },
        m_data);
}

QDate Value::toDate() const {
    if (auto p = std::get_if<QDate>(&m_data))
        return *p;
    if (auto p = std::get_if<QDateTime>(&m_data))
        return p->date();
    if (isNull())
        return {};
    if (auto p = std::get_if<QString>(&m_data)) {
        // Only ISO text (year-month-day) converts; text in any other form falls through to the
        // error.
        const QDate d = QDate::fromString(p->trimmed(), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    cannotConvert(toString(), "de fecha");
}

QTime Value::toTime() const {
    if (auto p = std::get_if<QTime>(&m_data))
        return *p;
    if (auto p = std::get_if<QDateTime>(&m_data))
        return p->time();
    if (isNull())
        return {};
    cannotConvert(toString(), "de hora");
}

QDateTime Value::toDateTime() const {
    if (auto p = std::get_if<QDateTime>(&m_data))
        return *p;
    // A bare date becomes that day at midnight.
    if (auto p = std::get_if<QDate>(&m_data))
        return QDateTime(*p, QTime(0, 0));
    if (isNull())
        return {};
    cannotConvert(toString(), "de fecha y hora");
}

double Value::toDouble() const {
    if (auto p = std::get_if<double>(&m_data))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&m_data))
        return static_cast<double>(*p);
    // Only double and integer convert; a Decimal or numeric text throws here.
    if (isNull())
        return 0;
    cannotConvert(toString(), "numérico");
}

QVariant Value::toVariant() const {
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QVariant::fromValue(static_cast<qlonglong>(v));
            else
                return QVariant::fromValue(v);
        },
        m_data);
}

bool Value::operator==(const Value& other) const {
    // Null equals only null.
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    // Numbers compare by value whatever their kind: 5 == 5.00.
    const bool numeric = isInteger() || isDecimal();
    const bool otherNumeric = other.isInteger() || other.isDecimal();
    if (numeric && otherNumeric)
        return toDecimal() == other.toDecimal();
    // A double is not treated as numeric above, so it equals only a double of the same value and
    // never the integer 5.
    return m_data == other.m_data;
}

} // namespace db
