/*
 * Implements exact fixed-point arithmetic on a 64-bit unit count plus a scale, and a
 * pattern-driven formatter built on it. Every step that could leave 64 bits goes through checked
 * helpers that throw DecimalOverflow, and parse turns that into an empty result instead. Places
 * are dropped only in rescaled, so half-away-from-zero rounding lives only in dropPlaces.
 * DecimalFormat splits its pattern into positive, negative and zero sections once, in the
 * constructor. format rounds the value before it picks a section, so a value that rounds to zero
 * takes the zero section.
 */
#include "Decimal.h"

#include <QStringList>

#include <limits>

namespace db {

namespace {

// Signed 128-bit integer, used only by the comparison so that bringing both operands to one scale
// cannot overflow.
__extension__ typedef __int128 Wide;

// Callers pass at most maxScale (18), and 10^18 still fits in int64, so this loop cannot overflow.
constexpr std::int64_t powerOfTen(int exponent) {
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        throw DecimalOverflow(QStringLiteral("Desbordamiento aritmético en un importe"));
    return result;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        throw DecimalOverflow(QStringLiteral("Desbordamiento aritmético en un importe"));
    return result;
}

// Accepts 0 through maxScale. fromUnits, fromInteger and rescaled call it first, so an
// out-of-range scale never reaches powerOfTen through them.
void checkScale(int scale) {
    if (scale < 0 || scale > Decimal::maxScale)
        throw DecimalOverflow(QStringLiteral("Escala decimal fuera de rango: %1").arg(scale));
}

// Divides by 10^drop rounding half away from zero.
std::int64_t dropPlaces(std::int64_t units, int drop) {
    // Example: units -125, drop 1 gives quotient -12 (truncated toward zero), remainder -5 and
    // twice 5. Since 5 >= 10 - 5, the quotient moves away from zero to -13. With units 124 the
    // remainder 4 fails 4 >= 6, and 12 stays.
    const std::int64_t divisor = powerOfTen(drop);
    std::int64_t quotient = units / divisor;
    const std::int64_t remainder = units % divisor;
    const std::int64_t twice = remainder < 0 ? -remainder : remainder;
    // twice holds the remainder's magnitude. The test means 2*|r| >= divisor, written without
    // doubling so it cannot overflow.
    if (twice >= divisor - twice)
        quotient += units < 0 ? -1 : 1;
    return quotient;
}

} // namespace

Decimal Decimal::fromUnits(std::int64_t units, int scale) {
    checkScale(scale);
    return Decimal(units, scale);
}

Decimal Decimal::fromInteger(std::int64_t value, int scale) {
    checkScale(scale);
    return Decimal(checkedMultiply(value, powerOfTen(scale)), scale);
}

std::optional<Decimal> Decimal::parse(QStringView text, std::optional<int> scale,
                                      QChar decimalSeparator) {
    // Surrounding whitespace is ignored, and empty or blank text gives no value.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    int places = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    try {
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            // Only the given separator counts as a point, and a second one rejects the text.
            if (c == decimalSeparator) {
                if (seenPoint)
                    return std::nullopt;
                seenPoint = true;
                continue;
            }
            // isDigit alone would accept digits of other scripts; the code-point test keeps only
            // '0' to '9'.
            if (!c.isDigit() || c.unicode() > u'9')
                return std::nullopt;
            seenDigit = true;
            if (seenPoint) {
                // Text with more than maxScale fraction digits is rejected rather than rounded.
                if (places == maxScale)
                    return std::nullopt;
                ++places;
            }
            // Accumulates all digits as one integer whose scale is the count of fraction digits:
            // "12.50" gives units 1250, places 2. Overflow surfaces as DecimalOverflow and becomes
            // an empty result below.
            units = checkedAdd(checkedMultiply(units, 10), c.unicode() - u'0');
        }
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
    // A sign or separator alone, such as "-" or ".", has no digits and is refused, while ".5" and
    // "5." are accepted.
    if (!seenDigit)
        return std::nullopt;
    // Negating cannot overflow here because units is non-negative and at most the int64 maximum.
    Decimal value(negative ? -units : units, places);
    if (!scale)
        return value;
    // With a requested scale the parsed value is rounded to it. An out-of-range scale or a result
    // too large yields no value rather than a throw.
    try {
        return value.rescaled(*scale);
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
}

Decimal Decimal::rescaled(int scale) const {
    checkScale(scale);
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(checkedMultiply(m_units, powerOfTen(scale - m_scale)), scale);
    return Decimal(dropPlaces(m_units, m_scale - scale), scale);
}

Decimal Decimal::abs() const {
    return m_units < 0 ? -*this : *this;
}

Decimal Decimal::operator+(const Decimal& other) const {
    // Both operands are brought to the larger scale first: 1.5 + 0.25 becomes 150 + 25 at scale 2,
    // giving 1.75.
    const int scale = std::max(m_scale, other.m_scale);
    return Decimal(checkedAdd(rescaled(scale).m_units, other.rescaled(scale).m_units), scale);
}

Decimal Decimal::operator-(const Decimal& other) const {
    // Implemented as addition of the negation, so it shares operator+'s scale rule and overflow
    // checks.
    return *this + (-other);
}

Decimal Decimal::operator-() const {
    // The most negative int64 has no positive counterpart, so its negation throws.
    if (m_units == std::numeric_limits<std::int64_t>::min())
        throw DecimalOverflow(QStringLiteral("Desbordamiento aritmético en un importe"));
    return Decimal(-m_units, m_scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    if (m_scale == other.m_scale)
        return m_units <=> other.m_units;
    // Compare in 128 bits so that rescaling can never overflow.
    const int scale = std::max(m_scale, other.m_scale);
    // Each factor is at most 10^18, so the 128-bit products cannot overflow.
    const Wide a = static_cast<Wide>(m_units) * powerOfTen(scale - m_scale);
    const Wide b = static_cast<Wide>(other.m_units) * powerOfTen(scale - other.m_scale);
    return a <=> b;
}

QString Decimal::toString() const {
    const bool negative = m_units < 0;
    // Work on the unsigned magnitude so that the most negative value prints too.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(m_units)
                                                  : static_cast<unsigned long long>(m_units);
    // Example: units -5, scale 2 gives digits "5", padded to "005"; the point goes before the last
    // two digits to make "0.05", and the sign makes "-0.05".
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Pads so that at least one digit stays before the point.
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - m_scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

DecimalFormat::DecimalFormat(const QString& pattern, QChar decimalSeparator, QChar groupSeparator)
    : m_decimalSeparator(decimalSeparator)
    , m_groupSeparator(groupSeparator) {
    // A missing or empty negative section copies the positive one with a leading '-', so ",0.00"
    // gets negative prefix "-". A missing or empty zero section reuses the positive one.
    const QStringList sections = pattern.split(u';');
    m_positive = parseSection(sections.value(0));
    m_positive.present = true;
    if (sections.size() > 1 && !sections[1].isEmpty())
        m_negative = parseSection(sections[1]);
    else {
        m_negative = m_positive;
        m_negative.prefix = u'-' + m_positive.prefix;
    }
    m_negative.present = true;
    m_zero = sections.size() > 2 && !sections[2].isEmpty() ? parseSection(sections[2]) : m_positive;
}

DecimalFormat::Section DecimalFormat::parseSection(const QString& text) {
    Section section;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The numeric body runs from the first to the last of '0', '#', ',' or '.', and what lies
        // around it is literal text: "$ ,0.00 USD" has prefix "$ " and suffix " USD".
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section with no placeholders is all prefix, keeping the default of one integer digit and
    // no places.
    if (first < 0) {
        section.prefix = text;
        return section;
    }
    section.prefix = text.left(first);
    section.suffix = text.mid(last + 1);
    const QString body = text.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString fractionPart = point < 0 ? QString() : body.mid(point + 1);
    section.grouping = integerPart.contains(u',');
    // Only '0' forces integer digits. "#,##0" gives one, so zero prints as "0"; "#.##" gives none,
    // so 0.5 prints as ".5".
    section.minIntegerDigits = static_cast<int>(integerPart.count(u'0'));
    // Both '0' and '#' after the point count toward the places rounded to. Only the '0' places
    // survive as trailing zeros.
    section.places = static_cast<int>(fractionPart.count(u'0') + fractionPart.count(u'#'));
    section.minPlaces = static_cast<int>(fractionPart.count(u'0'));
    return section;
}

QString DecimalFormat::formatSection(const Section& section, const Decimal& magnitude) const {
    // The places are capped at maxScale, so the target scale itself never makes rescaled throw.
    const Decimal rounded = magnitude.rescaled(std::min(section.places, Decimal::maxScale));
    // toString always uses '.', so this split does not depend on the output separator.
    QString plain = rounded.abs().toString();
    QString integerDigits = plain;
    QString fraction;
    const qsizetype point = plain.indexOf(u'.');
    if (point >= 0) {
        integerDigits = plain.left(point);
        fraction = plain.mid(point + 1);
    }
    // Trailing zeros beyond the '0' places are dropped: with "0.0#", 1.50 prints as "1.5" and 1.25
    // as "1.25".
    while (fraction.size() > section.minPlaces && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integerDigits == QLatin1String("0") && section.minIntegerDigits == 0)
        integerDigits.clear();
    while (integerDigits.size() < section.minIntegerDigits)
        integerDigits.prepend(u'0');
    if (section.grouping) {
        // Inserts separators every three digits from the right and stops before the first digit:
        // "1234567" becomes "1,234,567".
        for (qsizetype i = integerDigits.size() - 3; i > 0; i -= 3)
            integerDigits.insert(i, m_groupSeparator);
    }
    QString result = section.prefix + integerDigits;
    if (!fraction.isEmpty())
        result += m_decimalSeparator + fraction;
    return result + section.suffix;
}

QString DecimalFormat::format(const Decimal& value) const {
    // Rounds with the positive section's places before choosing a section. So -0.004 under "0.00"
    // counts as zero and takes the zero section, not the negative one.
    const Decimal rounded = value.rescaled(std::min(m_positive.places, Decimal::maxScale));
    if (rounded.isZero())
        return formatSection(m_zero, rounded);
    if (rounded.isNegative())
        return formatSection(m_negative, rounded.abs());
    return formatSection(m_positive, rounded);
}

} // namespace db
