#include "FmFixUnit.h"

#include "GeneratorRepair.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseAccount.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>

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
    QString failure;
    try {
        dbContabilidad->open();
        trPrincipal->start();
        const QString values = GeneratorRepair::run(*sqlFix);
        ui::MessageService::information(nullptr, values);
    } catch (const os::Error& error) {
        failure = error.message();
    }
    closingSteps();
    if (!failure.isNull())
        ui::MessageService::error(nullptr, failure);
}

void TFmFix::closingSteps() noexcept {
    try {
        sqlFix.reset(); // frees a cursor a failed statement left open
        if (trPrincipal->isActive())
            trPrincipal->rollback();
    } catch (...) {
        // The connection is closed next, which ends whatever is left.
    }
    dbContabilidad->close();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
