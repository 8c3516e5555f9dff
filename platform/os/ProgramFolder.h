#pragma once

#include <QString>

namespace os {

// The folder of the program's executable, where the program keeps "config.dat", its
// database and its help file.
class ProgramFolder {
public:
    static QString path();
    // The folder followed by "/" and name.
    static QString filePath(const QString& name);

    // Makes another folder stand for the program's own (tests and benchmarks run a program
    // of theirs against a folder they made); an empty path restores the executable's folder.
    static void setPath(const QString& folder);
};

} // namespace os
