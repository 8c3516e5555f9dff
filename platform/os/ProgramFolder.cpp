/*
 * Gives the folder the program's files are looked up in: the folder set by setPath while one is
 * set, otherwise the executable's folder, with filePath joining a name onto whichever is in force.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace os {
namespace {
QString& replacement() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder::path() {
    if (!replacement().isEmpty())
        return replacement();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::filePath(const QString& name) {
    return QDir(path()).filePath(name);
}

void ProgramFolder::setPath(const QString& folder) {
    replacement() = folder;
}

} // namespace os
