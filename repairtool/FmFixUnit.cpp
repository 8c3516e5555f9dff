#include "FmFixUnit.h"

#include "GeneratorRepair.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseAccount.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/MessageService.h"

#include <optional>

TFmFix* FmFix = nullptr;

TFmFix::TFmFix(QWidget* parent)
    : QWidget(parent)
    , dbContabilidad(new db::Database(this))
    , trPrincipal(
          new db::Transaction(*dbContabilidad, db::Transaction::Kind::ReadCommitted, this)) {
    setObjectName(QStringLiteral("FmFix"));
    dbContabilidad->setObjectName(QStringLiteral("dbContabilidad"));
    trPrincipal->setObjectName(QStringLiteral("trPrincipal"));
    trPrincipal->setEndAction(db::Transaction::EndAction::Rollback);
    // No folder is added: where "CONTA.FDB" leads is for the database client to resolve (a
    // databases.conf alias, or the working folder on the embedded engine).
    dbContabilidad->setDatabaseName(QStringLiteral("CONTA.FDB"));
    ui::ErrorMessages::setDatabaseNameHint(QStringLiteral(
        "Sendrel abre la base de datos CONTA.FDB de la carpeta desde la que se lo ejecuta."));
    const db::DatabaseAccount account = db::DatabaseAccount::fromEnvironment();
    dbContabilidad->setUserName(account.userName);
    dbContabilidad->setPassword(account.password);
    sqlFix = std::make_unique<db::Statement>(*trPrincipal);
    FormCreate();
}

TFmFix::~TFmFix() {
    sqlFix.reset(); // before its transaction
}

void TFmFix::FormCreate() {
    std::optional<QString> failure;
    try {
        dbContabilidad->open();
        trPrincipal->start();
        const QString values = GeneratorRepair::run(*sqlFix);
        ui::MessageService::information(nullptr, values);
    } catch (const os::Error& error) {
        failure = ui::ErrorMessages::forUser(error);
    }
    closingSteps(failure ? 1 : 0);
    if (failure)
        ui::MessageService::error(nullptr, *failure);
}

void TFmFix::closingSteps(int exitCode) noexcept {
    try {
        sqlFix.reset(); // frees a cursor a failed statement left open
        if (trPrincipal->isActive())
            trPrincipal->rollback();
    } catch (...) {
        // The connection is closed next, which ends whatever is left.
    }
    dbContabilidad->close();
    // A request, not a queued quit: the error box shown next runs a loop of its own, which
    // would take a queued quit for itself and leave the program running after it.
    ui::Application::requestEnd(exitCode);
}
