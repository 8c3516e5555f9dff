#pragma once

#include "platform/os/Error.h"

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace db {

// Raised when a decimal result does not fit in 64 bits, or a value does not fit the
// column it is bound to.
class DecimalOverflow : public os::Error {
public:
    using os::Error::Error;
};

// An exact fixed-point number: a 64-bit count of units of 10^-scale. Amounts travel
// as scaled integers end to end; there is deliberately no constructor from double.
// The one rounding rule, used when a value loses decimal places, is half away from zero.
class Decimal {
public:
    static constexpr int maxScale = 18;

    constexpr Decimal() = default;

    static Decimal fromUnits(std::int64_t units, int scale);
    static Decimal fromInteger(std::int64_t value, int scale = 0);
    // Parses plain text such as "1234.5", "-0.25" or "7" (an optional sign, digits and
    // one decimal separator, '.' unless another is given); returns nothing for anything
    // else. The scale is the text's own unless one is given, in which case the value is
    // rounded to it.
    static std::optional<Decimal> parse(QStringView text, std::optional<int> scale = {},
                                        QChar decimalSeparator = u'.');

    std::int64_t units() const noexcept { return m_units; }
    int scale() const noexcept { return m_scale; }

    // The same value with another number of decimal places (rounding half away from
    // zero when places are dropped). Throws DecimalOverflow when it does not fit.
    Decimal rescaled(int scale) const;

    bool isZero() const noexcept { return m_units == 0; }
    bool isNegative() const noexcept { return m_units < 0; }
    Decimal abs() const;

    // Results take the larger scale of the two operands. Throw DecimalOverflow.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // Values compare equal across scales: 1.5 == 1.50.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    // Plain text with '.' and all of the scale's places: "-1234.50".
    QString toString() const;

private:
    constexpr Decimal(std::int64_t units, int scale)
        : m_units(units)
        , m_scale(scale) {}

    std::int64_t m_units = 0;
    int m_scale = 0;
};

// Formats decimals by a display pattern of the kind the reports and grids use:
// ",0.00;-,0.00" (positive;negative[;zero] sections), ",0.00", "0.00", "#,##0". A ','
// anywhere before the point asks for grouping of thousands; the number of '0'/'#' after
// the point gives the places (rounded half away from zero). The separators are passed
// in, never taken from global state. A pattern without a negative section prefixes '-'.
class DecimalFormat {
public:
    DecimalFormat(const QString& pattern, QChar decimalSeparator, QChar groupSeparator);

    QString format(const Decimal& value) const;

private:
    struct Section {
        QString prefix;
        QString suffix;
        bool grouping = false;
        int minIntegerDigits = 1;
        int places = 0;
        int minPlaces = 0;
        bool present = false;
    };
    static Section parseSection(const QString& text);
    QString formatSection(const Section& section, const Decimal& magnitude) const;

    Section m_positive;
    Section m_negative;
    Section m_zero;
    QChar m_decimalSeparator;
    QChar m_groupSeparator;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
