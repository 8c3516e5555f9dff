#pragma once

#include "RowSource.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace report {

// Date and time by a Delphi-style pattern: d dd ddd dddd, m mm mmm mmmm (minutes when
// right after an hour), yy yyyy, h hh, n nn, s ss, "/" and ":" as the locale's date and
// time separators, quoted text kept as it is.
QString formatDateTime(const QString& pattern, const QDateTime& moment, const QLocale& locale);

// A field value as a display format shows it; null is empty. Numbers without a format
// print plainly with the locale's decimal separator, dates as "dd/mm/yyyy".
QString formatValue(const Value& value, const QString& displayFormat, const QLocale& locale);

} // namespace report
