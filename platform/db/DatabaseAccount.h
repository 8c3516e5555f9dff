#pragma once

#include <QString>

namespace db {

// The account both programs log in to the database with. It comes from the Firebird
// client's own environment (ISC_USER, default SYSDBA, and ISC_PASSWORD), so no password is
// ever written to a settings file or kept by a program; the embedded engine needs none.
struct DatabaseAccount {
    QString userName;
    QString password;

    static DatabaseAccount fromEnvironment();
};

} // namespace db
