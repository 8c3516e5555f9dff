#include "UserSettings.h"

#include "accounting/datamodule/ConfigKeys.h"
#include "platform/os/IniFile.h"

// Reads the user's two settings from the configuration file through os::IniFile, each falling back
// to its default when missing; write() stores both under their sections and then flushes the file.
UserSettings UserSettings::read() {
    const os::IniFile config(ConfigKeys::configFile());
    UserSettings settings;
    settings.databasePath = config.readString(ConfigKeys::sectionBaseDeDatos(),
                                              ConfigKeys::keyPath(), ConfigKeys::defaultDatabase());
    settings.showBackground =
        config.readBool(ConfigKeys::sectionApariencia(), ConfigKeys::keyMostrarFondo(), true);
    return settings;
}

void UserSettings::write() const {
    os::IniFile config(ConfigKeys::configFile());
    config.writeString(ConfigKeys::sectionBaseDeDatos(), ConfigKeys::keyPath(), databasePath);
    config.writeBool(ConfigKeys::sectionApariencia(), ConfigKeys::keyMostrarFondo(),
                     showBackground);
    config.flush();
}
