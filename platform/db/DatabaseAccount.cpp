/*
 * Builds the login account from the process environment: ISC_USER, or SYSDBA when that is unset or
 * empty, and ISC_PASSWORD, which may be empty.
 */
#include "DatabaseAccount.h"

#include <QProcessEnvironment>

namespace db {

DatabaseAccount DatabaseAccount::fromEnvironment() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    DatabaseAccount account;
    account.userName = environment.value(QStringLiteral("ISC_USER"));
    if (account.userName.isEmpty())
        account.userName = QStringLiteral("SYSDBA");
    account.password = environment.value(QStringLiteral("ISC_PASSWORD"));
    return account;
}

} // namespace db
