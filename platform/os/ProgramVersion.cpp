/*
 * Reads and prints four-part versions; text and parse round-trip every version whose parts lie in
 * 0..65535.
 */
#include "ProgramVersion.h"

#include <QCoreApplication>
#include <QStringList>

namespace os {

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

ProgramVersion ProgramVersion::parse(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 10);
        // The check for a leading '+' turns away text such as "+1" even when the number itself
        // would parse.
        if (!ok || value > 0xFFFF || parts[i].startsWith(QLatin1Char('+')))
            return {};
        numbers[i] = static_cast<int>(value);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

ProgramVersion ProgramVersion::running() {
    return parse(QCoreApplication::applicationVersion());
}

} // namespace os
