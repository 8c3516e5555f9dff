#include "ConfigKeys.h"

#include "platform/os/ProgramFolder.h"

namespace ConfigKeys {

QString configFile() {
    return os::ProgramFolder::filePath(fileName());
}

QString defaultDatabase() {
    return os::ProgramFolder::filePath(QStringLiteral("CONTA.FDB"));
}

} // namespace ConfigKeys
