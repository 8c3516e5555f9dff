/*
 * Resolves the settings file and the fallback database file to full paths inside the program's
 * folder.
 */
#include "ConfigKeys.h"

#include "platform/os/ProgramFolder.h"

#include <QDir>

namespace ConfigKeys {

QString configFile() {
    return os::ProgramFolder::filePath(fileName());
}

QString defaultDatabase() {
    return QDir::toNativeSeparators(os::ProgramFolder::filePath(QStringLiteral("CONTA.FDB")));
}

} // namespace ConfigKeys
