#pragma once

#include <QString>

// The account the program logs in to the database with. It comes from the Firebird
// client's own environment (ISC_USER, default SYSDBA, and ISC_PASSWORD), so no password is
// ever written to "config.dat" or kept by the program; the embedded engine needs none.
struct DatabaseAccount {
    QString userName;
    QString password;

    static DatabaseAccount fromEnvironment();
};
