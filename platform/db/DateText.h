#pragma once

#include <QDate>
#include <QString>

namespace db {

// The one way the programs write a date as text, on screen and in exports: day, month and a
// four-digit year ("01/01/2024"), whatever short format the system's locale has.
inline QString shortDateFormat() {
    return QStringLiteral("dd/MM/yyyy");
}

inline QString shortDate(const QDate& date) {
    return date.toString(shortDateFormat());
}

} // namespace db
