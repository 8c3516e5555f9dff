#pragma once

#include "ServerDatabase.h"

#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <exception>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

// Entries saved the way the entry editor saves them, and programs saving them at once on one
// server, each through a connection of its own in a thread of its own.

using SteadyClock = std::chrono::steady_clock;

// An entry whose commit returned: its header, and its lines as lineText() writes them, in the
// order they were inserted.
struct SavedEntry {
    int id = 0;
    int year = 0;
    QStringList lines;
};

// A save that did not commit: what was thrown, and when the save began and failed.
struct SaveFailure {
    QString message;
    QList<long> codes; // the server's, when the server refused it
    SteadyClock::time_point began;
    SteadyClock::time_point failed;
};

SaveFailure failureOf(const std::exception& error, SteadyClock::time_point began);

// The server met an internal consistency check: it refuses everything until restarted.
bool isBugcheck(const QString& message);

// A line as "ID_MOVIMIENTO REF_CUENTA DEBE HABER", "-" for an empty side.
QString lineText(int id, int account, const db::Value& debit, const db::Value& credit);

// The postable accounts of a year, by id; throws when it has none.
QList<int> postableAccounts(db::Database& connection, int year);

// Saves one entry of lineCount lines (2 or more) on accounts drawn from `accounts`, as the
// editor does: in one transaction NUEVO_ASIENTO, the lines (keys from
// GEN_MOVIMIENTOS_ASIENTO_ID), the saved mark (VALIDO = 1), the commit. One line carries the
// total on a side drawn at random, the others its parts on the other side. The transaction
// must not be running; a save that fails is rolled back and the error thrown.
SavedEntry saveEntry(db::Transaction& transaction, int year, const QList<int>& accounts,
                     int lineCount, std::mt19937& random);

// What one writer does: the year it saves into, the kind of its transactions, and the most it
// waits between two saves (drawn at random: a user's pause; zero saves back to back).
struct WriterPlan {
    db::Transaction::Kind kind = db::Transaction::Kind::ReadCommitted;
    int year = 0;
    std::chrono::milliseconds pauseUpTo{0};
};

// Everything one writer committed and every save of it that failed.
struct WriterLog {
    QList<SavedEntry> saved;
    QList<SaveFailure> failures;
};

// Writers saving entries of 2 to 4 lines from start() until stop(). A writer whose connection
// is lost, or whose server stopped at a consistency check, stops by itself; one refused
// otherwise goes on with its next entry.
class EntryWriters {
public:
    EntryWriters(const ServerDatabase& server, QList<WriterPlan> plans);
    ~EntryWriters();
    EntryWriters(const EntryWriters&) = delete;
    EntryWriters& operator=(const EntryWriters&) = delete;

    // Connects every writer and reads its accounts, then lets them all save at once.
    void start();
    // Lets each writer end the save it is in and waits for them all.
    void stop();

    const std::vector<WriterLog>& logs() const { return m_logs; }
    // From the moment the writers began saving to the moment the last one ended.
    double seconds() const;

private:
    void run(std::size_t writer);
    void saveUntilStopped(db::Database& connection, const QList<int>& accounts, std::size_t writer);

    const ServerDatabase& m_server;
    QList<WriterPlan> m_plans;
    std::vector<WriterLog> m_logs;
    std::vector<std::thread> m_threads;
    std::unique_ptr<std::latch> m_ready;
    std::atomic<bool> m_go{false};
    std::atomic<bool> m_stop{false};
    SteadyClock::time_point m_began;
    SteadyClock::time_point m_ended;
};
