/*
 * Saves accounting entries as the editor does and runs concurrent writers that do so against one
 * server. saveEntry() writes a header, balanced lines and the saved mark in one transaction.
 * EntryWriters starts one thread per WriterPlan; each connects, reads its year's postable accounts
 * and counts down a latch. It then waits on m_go and calls saveEntry() until m_stop, logging
 * commits and failures. start() releases all threads together once the latch reaches zero. Each
 * thread writes only m_logs[writer], so the logs take no lock.
 */
#include "EntryWriters.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/StoredProc.h"

#include <stdexcept>

namespace {

// A refused writer tries its next entry after this, rather than spinning against the refusal.
constexpr auto kPauseAfterFailure = std::chrono::milliseconds(5);

// One generated line: its account, its side (debit when true) and its amount.
struct EntryLine {
    int account = 0;
    bool debit = false;
    db::Decimal amount;
};

// Both bounds are inclusive.
int drawn(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// One line the total on a side drawn at random, the others its parts (0,01 to 1.000,00 each)
// on the other side.
QList<EntryLine> balancedLines(const QList<int>& accounts, int count, std::mt19937& random) {
    const bool totalOnDebit = drawn(random, 0, 1) == 1;
    // accounts must not be empty, and one account may be drawn for several lines.
    const auto account = [&] { return accounts.at(drawn(random, 0, int(accounts.size()) - 1)); };
    QList<EntryLine> lines;
    // Amounts carry two decimals; a count of 3 with parts 12.34 and 0.50 on credit gives a total
    // of 12.84 on debit, so both sides are equal.
    db::Decimal total = db::Decimal::fromUnits(0, 2);
    for (int part = 1; part < count; ++part) {
        const db::Decimal amount = db::Decimal::fromUnits(drawn(random, 1, 100000), 2);
        lines << EntryLine{account(), !totalOnDebit, amount};
        total += amount;
    }
    // Prepending makes the total the first line inserted.
    lines.prepend(EntryLine{account(), totalOnDebit, total});
    return lines;
}

} // namespace

SaveFailure failureOf(const std::exception& error, SteadyClock::time_point began) {
    // codes stays empty for errors that are not database refusals; the failure time is the moment
    // this is called.
    SaveFailure failure{QString::fromUtf8(error.what()), {}, began, SteadyClock::now()};
    if (const auto* refusal = dynamic_cast<const db::DatabaseError*>(&error))
        failure.codes = refusal->codes();
    return failure;
}

// Both phrases are matched case-insensitively anywhere in the message.
bool isBugcheck(const QString& message) {
    return message.contains(QLatin1String("bugcheck"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("consistency check"), Qt::CaseInsensitive);
}

QString lineText(int id, int account, const db::Value& debit, const db::Value& credit) {
    const auto side = [](const db::Value& amount) {
        // A null side prints as "-", so a debit-only line reads "7 430 <amount> -".
        return amount.isNull() ? QStringLiteral("-") : amount.toDecimal().toString();
    };
    return QStringLiteral("%1 %2 %3 %4").arg(id).arg(account).arg(side(debit), side(credit));
}

QList<int> postableAccounts(db::Database& connection, int year) {
    db::Transaction transaction(connection, db::Transaction::Kind::ReadCommitted);
    db::TransactionGuard guard(transaction);
    db::Statement select(transaction,
                         QStringLiteral("select ID_CUENTA from CUENTAS where REF_EJERCICIO = :YEAR"
                                        " and IMPUTABLE = 1 order by ID_CUENTA"));
    select.params().set(QStringLiteral("YEAR"), year);
    select.execute();
    QList<int> accounts;
    while (select.next())
        accounts << select.value(0).toInt();
    guard.commit();
    // The check comes after the commit, so an empty year still ends its read transaction before
    // throwing.
    if (accounts.isEmpty())
        throw std::runtime_error(
            QStringLiteral("year %1 has no postable account").arg(year).toStdString());
    return accounts;
}

SavedEntry saveEntry(db::Transaction& transaction, int year, const QList<int>& accounts,
                     int lineCount, std::mt19937& random) {
    // The caller's transaction is reused from one save to the next; each save runs it from
    // NUEVO_ASIENTO to commit().
    db::TransactionGuard guard(transaction);
    db::StoredProc create(transaction, QStringLiteral("NUEVO_ASIENTO"));
    create.setInput(0, year);
    create.execute();
    // The new entry's id comes from the procedure's ID_ASIENTO output and keys every line below.
    SavedEntry entry{create.output(QStringLiteral("ID_ASIENTO")).toInt(), year, {}};
    // Prepared once and run per line; returning yields the key the generator gave the line.
    db::Statement insert(
        transaction,
        QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA,"
                       " DEBE, HABER) values (gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 1), :ASIENTO,"
                       " :CUENTA, :DEBE, :HABER) returning ID_MOVIMIENTO"));
    for (const EntryLine& line : balancedLines(accounts, lineCount, random)) {
        // Exactly one of DEBE and HABER gets the amount; the other is bound as null.
        const db::Value debit = line.debit ? db::Value(line.amount) : db::Value();
        const db::Value credit = line.debit ? db::Value() : db::Value(line.amount);
        insert.params().set(QStringLiteral("ASIENTO"), entry.id);
        insert.params().set(QStringLiteral("CUENTA"), line.account);
        insert.params().set(QStringLiteral("DEBE"), debit);
        insert.params().set(QStringLiteral("HABER"), credit);
        insert.execute();
        entry.lines << lineText(insert.value(0).toInt(), line.account, debit, credit);
    }
    // The saved mark comes last, after every line is in.
    db::Statement saved(transaction,
                        QStringLiteral("update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :ID"));
    saved.params().set(QStringLiteral("ID"), entry.id);
    saved.execute();
    guard.commit();
    return entry;
}

EntryWriters::EntryWriters(const ServerDatabase& server, QList<WriterPlan> plans)
    : m_server(server)
    , m_plans(std::move(plans))
    , m_logs(std::size_t(m_plans.size())) {}

EntryWriters::~EntryWriters() {
    stop();
}

void EntryWriters::start() {
    // Each thread counts down once, whether it connected or failed, so the wait cannot hang on a
    // failed writer. With no plans the latch starts at zero and the wait returns at once.
    m_ready = std::make_unique<std::latch>(std::ptrdiff_t(m_plans.size()));
    for (std::size_t writer = 0; writer < std::size_t(m_plans.size()); ++writer)
        m_threads.emplace_back([this, writer] { run(writer); });
    m_ready->wait();
    // The clock starts only after every connection is made, so connecting is not timed.
    m_began = SteadyClock::now();
    m_go = true;
    m_go.notify_all();
}

void EntryWriters::stop() {
    m_stop = true;
    // Releasing m_go lets threads still blocked on it reach m_stop, so the joins below do not
    // hang.
    if (!m_go) { // a start() that never let the writers go
        m_go = true;
        m_go.notify_all();
    }
    for (std::thread& thread : m_threads)
        thread.join();
    // A second stop(), such as the destructor's, finds no threads and keeps the m_ended of the
    // first.
    if (!m_threads.empty())
        m_ended = SteadyClock::now();
    m_threads.clear();
}

double EntryWriters::seconds() const {
    // Before start() and stop() both points are default, giving 0.
    return std::chrono::duration<double>(m_ended - m_began).count();
}

void EntryWriters::run(std::size_t writer) {
    std::unique_ptr<db::Database> connection;
    QList<int> accounts;
    try {
        connection = m_server.connect();
        accounts = postableAccounts(*connection, m_plans.at(qsizetype(writer)).year);
    } catch (const std::exception& error) {
        // A writer that cannot connect or read its accounts logs one failure and ends without
        // waiting for m_go.
        m_logs[writer].failures << failureOf(error, SteadyClock::now());
        m_ready->count_down();
        return;
    }
    m_ready->count_down();
    // Blocks while m_go is still false.
    m_go.wait(false);
    saveUntilStopped(*connection, accounts, writer);
    connection->close();
}

void EntryWriters::saveUntilStopped(db::Database& connection, const QList<int>& accounts,
                                    std::size_t writer) {
    const WriterPlan& plan = m_plans.at(qsizetype(writer));
    WriterLog& log = m_logs[writer];
    // Seeding with writer + 1 makes each writer's draws repeat from run to run yet differ between
    // writers.
    std::mt19937 random(std::mt19937::result_type(writer + 1));
    db::Transaction transaction(connection, plan.kind);
    while (!m_stop) {
        const SteadyClock::time_point began = SteadyClock::now();
        try {
            // Each entry has 2 to 4 lines.
            log.saved << saveEntry(transaction, plan.year, accounts, drawn(random, 2, 4), random);
        } catch (const std::exception& error) {
            log.failures << failureOf(error, began);
            const auto* refusal = dynamic_cast<const db::DatabaseError*>(&error);
            // A lost connection or a consistency check ends the writer. Any other refusal pauses
            // briefly and moves to the next entry.
            if ((refusal && refusal->connectionLost()) || isBugcheck(log.failures.last().message))
                return;
            std::this_thread::sleep_for(kPauseAfterFailure);
        }
        // The pause follows successes and failures alike. m_stop is checked only between saves, so
        // stop() waits out the current save and its pause.
        if (plan.pauseUpTo.count() > 0)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(drawn(random, 0, int(plan.pauseUpTo.count()))));
    }
}
