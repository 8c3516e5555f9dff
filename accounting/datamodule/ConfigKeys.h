#pragma once

#include <QString>

// The keys of "config.dat", the program's settings file beside its executable.
namespace ConfigKeys {

inline QString fileName() {
    return QStringLiteral("config.dat");
}

inline QString sectionBaseDeDatos() {
    return QStringLiteral("BASE_DE_DATOS");
}
inline QString keyPath() {
    return QStringLiteral("PATH");
}
inline QString sectionGeneral() {
    return QStringLiteral("GENERAL");
}
inline QString keyEmpresaActual() {
    return QStringLiteral("EMPRESA_ACTUAL");
}
inline QString sectionApariencia() {
    return QStringLiteral("APARIENCIA");
}
inline QString keyMostrarFondo() {
    return QStringLiteral("MOSTRAR_FONDO");
}

// The full path of "config.dat" in the program's folder.
QString configFile();
// The database when "config.dat" names none: "CONTA.FDB" in the program's folder, with the
// platform's separator.
QString defaultDatabase();

} // namespace ConfigKeys
