/*
 * Reads the login from the process environment. An unset or empty ISC_USER falls back to SYSDBA,
 * and an unset ISC_PASSWORD leaves the password empty.
 */
#include "DatabaseAccount.h"

#include <QProcessEnvironment>

DatabaseAccount DatabaseAccount::fromEnvironment() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    DatabaseAccount account;
    account.userName = environment.value(QStringLiteral("ISC_USER"));
    if (account.userName.isEmpty())
        account.userName = QStringLiteral("SYSDBA");
    account.password = environment.value(QStringLiteral("ISC_PASSWORD"));
    return account;
}
