/*
 * Turns dates, times and field values into display text. formatDateTime reads a pattern left to
 * right, each run of one letter forming a token, with separators from the locale's short formats.
 * formatValue picks by the value's type and passes dates to formatDateTime at midnight.
 */
#include "Formatting.h"

namespace report {

namespace {

// The first character that is not a letter, quote or space: "dd.MM.yy" gives '.'; a format without
// one gives the fallback.
QChar separatorOf(const QString& localeFormat, QChar fallback) {
    for (const QChar c : localeFormat) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

// Counts case-insensitively against a lower-case letter: "MMm" from 0 with 'm' gives 3.
int runLength(const QString& text, qsizetype from, QChar letter) {
    int n = 0;
    while (from + n < text.size() && text.at(from + n).toLower() == letter)
        ++n;
    return n;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QChar dateSeparator = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    const QChar timeSeparator = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    QString out;
    // Decides whether m means minutes: set by an hour, cleared by day, minute, second and year
    // tokens, left as it is by months, quotes, separators and other characters, so "hh:mm" gives
    // minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        // A quote with no closing partner makes the rest of the pattern literal.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'/') {
            out += dateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out += timeSeparator;
            ++i;
            continue;
        }
        const int n = runLength(pattern, i, lower);
        if (lower == u'd') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            afterHour = false;
        } else if (lower == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            afterHour = false;
        } else if (lower == u'm') {
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += twoDigits(date.month());
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == u'y') {
            // Up to two y give the last two digits, 2024 as "24"; more give the full year.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            afterHour = false;
        } else if (lower == u'h') {
            out += n == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            afterHour = true;
        } else if (lower == u'n') {
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            afterHour = false;
        } else if (lower == u's') {
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            afterHour = false;
        } else {
            // A run of any other character is copied as it stands and skipped whole.
            out += pattern.mid(i, n > 0 ? n : 1);
            i += n > 0 ? n : 1;
            continue;
        }
        i += n;
    }
    return out;
}

QString formatValue(const Value& value, const QString& displayFormat, const QLocale& locale) {
    // Only the first character of the locale's decimal point and group separator is used.
    const QChar decimalSeparator = locale.decimalPoint().at(0);
    const QChar groupSeparator = locale.groupSeparator().at(0);
    const auto formatDecimal = [&](const db::Decimal& number) {
        if (displayFormat.isEmpty())
            return number.toString().replace(u'.', decimalSeparator);
        return db::DecimalFormat(displayFormat, decimalSeparator, groupSeparator).format(number);
    };
    if (const auto* decimal = std::get_if<db::Decimal>(&value))
        return formatDecimal(*decimal);
    // With a display format, integers go through the same decimal formatting as Decimal values.
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return displayFormat.isEmpty() ? QString::number(*integer)
                                       : formatDecimal(db::Decimal::fromInteger(*integer));
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* date = std::get_if<QDate>(&value)) {
        const QString pattern =
            displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : displayFormat;
        return formatDateTime(pattern, QDateTime(*date, QTime(0, 0)), locale);
    }
    // Any other alternative of the value, null among them, gives an empty string.
    return {};
}

} // namespace report
