#pragma once

#include <QString>

// The two settings of "config.dat" the user edits: the database to open and whether the main
// window shows its background picture. Each call opens the file, reads or writes, and lets
// it go, so it never overwrites keys other parts of the program write.
struct UserSettings {
    QString databasePath;
    bool showBackground = true;

    // PATH (default: "CONTA.FDB" in the program's folder) and MOSTRAR_FONDO (default true).
    static UserSettings read();
    // PATH exactly as given, then MOSTRAR_FONDO as "1" or "0". Throws os::Error naming the
    // file when a write is refused; nothing after the failed write is written.
    void write() const;
};
