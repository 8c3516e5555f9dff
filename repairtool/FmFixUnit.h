#pragma once

#include <QWidget>

#include <memory>

namespace db {
class Database;
class Statement;
class Transaction;
} // namespace db

// The repair tool's only window, never shown: creating it runs the whole repair in one
// unattended pass and asks the application to end.
class TFmFix : public QWidget {
    Q_OBJECT
public:
    // Runs FormCreate.
    explicit TFmFix(QWidget* parent = nullptr);
    ~TFmFix() override;

    db::Database* dbContabilidad;
    db::Transaction* trPrincipal;
    std::unique_ptr<db::Statement> sqlFix;

    // Connects, starts the transaction, runs the repair, shows its values and ends; an
    // error ends the run at once and is shown in the standard error box after the closing
    // steps.
    void FormCreate();

private:
    // Rolls back a started transaction, disconnects and asks the application to end with
    // exitCode (0 after a run that showed its values, 1 after an error). Never throws.
    void closingSteps(int exitCode) noexcept;
};

extern TFmFix* FmFix;
