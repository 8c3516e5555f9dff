#pragma once

#include "platform/os/ProgramVersion.h"

#include <QString>

// The version row of the database as the start-up uses it.
struct DatabaseVersionRow {
    QString versionBd;                 // VERSION_BD as decimal text; empty when there is no row
    os::ProgramVersion minimumProgram; // APLICACION_MAJOR..BUILD; zeros when there is no row
};

// The texts and the check the start-up adds to the main window's caption.
class VersionTexts {
public:
    static QString edition() { return QStringLiteral(" - Versión MONOUSUARIO"); }
    // "   (v1.2.0.0)"
    static QString program(const os::ProgramVersion& version);
    // "   -   (DATABASE: v1.05)" for 105: the first character, ".", the last two characters.
    static QString database(const QString& versionBd);

    // The database refuses a program older than the minimum it names; equal is accepted.
    static bool refuses(const os::ProgramVersion& minimum, const os::ProgramVersion& program) {
        return minimum > program;
    }
    static QString refusal() {
        return QStringLiteral(
            "La versión mínima que soporta esta base de datos es superior a la del producto.");
    }
};
