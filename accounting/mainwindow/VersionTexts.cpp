/*
 * Formats the program and database version texts that are appended to the main window's caption.
 */
#include "VersionTexts.h"

QString VersionTexts::program(const os::ProgramVersion& version) {
    return QStringLiteral("   (v") + version.text() + QLatin1Char(')');
}

QString VersionTexts::database(const QString& versionBd) {
    return QStringLiteral("   -   (DATABASE: v") + versionBd.left(1) + QLatin1Char('.') +
           versionBd.right(2) + QLatin1Char(')');
}
