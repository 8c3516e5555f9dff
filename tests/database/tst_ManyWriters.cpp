// Many programs saving entries at once on one server, each through a connection of its own,
// each entry as the entry editor saves it. Into one year on a busy machine, none is refused.
// Beside them, another company's year is closed and reopened again and again: each close
// commits right or leaves the year as it was, and a writer is refused only by the lock a close
// holds while it runs. Afterwards the database holds every committed save once, with its
// lines, and nothing else; every index counts what the table holds, gfix finds nothing, and
// the server never stopped at a consistency check.

#include "support/EntryWriters.h"
#include "support/ServerDatabase.h"
#include "support/ServerLog.h"
#include "support/YearEndBooks.h"
#include "support/YearEndChecks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The busy phase: writers saving back to back into one year while every core is kept busy.
constexpr auto kBusyPhase = 30s;
constexpr int kBusyWriters = 16;
// The close phase: writers pausing between saves as users do, and closes tried until this
// many have committed or the time is up.
constexpr auto kClosePhaseLimit = 30s;
constexpr int kClosesWanted = 4;
constexpr int kCloseWriters = 6;
constexpr auto kCloseWriterPause = 30ms;
constexpr auto kPauseBetweenCloseTries = 20ms;
constexpr auto kPauseAfterClose = 200ms;
// Writers asked to stop end the save they are in; one that takes longer waited for others.
constexpr auto kLongestStop = 15s;

// The books of YearEndBooks.h: the writers save into company 2's year, company 1's is closed.
constexpr int kWrittenYear = 3;
constexpr int kClosedYear = 1;
constexpr int kResultAccount = 7;

// Company 2's chart beside its result account (30): postable accounts of every chapter.
const QString kSecondChart = QStringLiteral(R"(
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (31, 3, null, 1, '110100', 'Caja otra', 1, 1, null, null, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (32, 3, null, 1, '110200', 'Banco otra', 1, 1, null, null, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (33, 3, null, 2, '210000', 'Proveedores otra', 1, 2, null, null, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (34, 3, null, 4, '410000', 'Ventas otra', 1, 2, null, null, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (35, 3, null, 5, '510000', 'Gastos otra', 1, 1, null, null, 0, 0, 0);
set generator GEN_CUENTAS_ID to 35;
)");

// Every core kept busy by a spinning thread while the object lives: the writers and the
// server get the processor in short slices, as on a loaded machine.
class BusyCores {
public:
    BusyCores() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core < cores; ++core)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyCores() {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

QList<WriterPlan> writersOfBothKinds(int count, std::chrono::milliseconds pauseUpTo) {
    QList<WriterPlan> plans;
    for (int writer = 0; writer < count; ++writer)
        plans << WriterPlan{writer % 2 == 0 ? db::Transaction::Kind::ReadCommitted
                                            : db::Transaction::Kind::ServerDefault,
                            kWrittenYear, pauseUpTo};
    return plans;
}

// Stops the writers; what it took beyond kLongestStop, as a fault.
QString faultOfStopping(EntryWriters& writers) {
    const SteadyClock::time_point asked = SteadyClock::now();
    writers.stop();
    const std::chrono::duration<double> stopping = SteadyClock::now() - asked;
    if (stopping < kLongestStop)
        return {};
    return QStringLiteral("the writers took %1 s to end the saves they were in")
        .arg(stopping.count(), 0, 'f', 1);
}

QList<SaveFailure> allFailures(const EntryWriters& writers) {
    QList<SaveFailure> failures;
    for (const WriterLog& log : writers.logs())
        failures << log.failures;
    return failures;
}

QString codesOf(const SaveFailure& failure) {
    QStringList codes;
    for (const long code : failure.codes)
        codes << QString::number(code);
    return u'[' + codes.join(u',') + QStringLiteral("] ");
}

// The failures' codes and messages, the most frequent first, each with its count.
QString summaryOf(const QList<SaveFailure>& failures) {
    QMap<QString, int> counts;
    for (const SaveFailure& failure : failures)
        ++counts[codesOf(failure) + failure.message.simplified().left(300)];
    QList<QPair<int, QString>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount << qMakePair(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList lines;
    for (const auto& [count, message] : byCount)
        lines << QStringLiteral("  %1 x %2").arg(count).arg(message);
    return lines.join(u'\n');
}

// Each row of a select as its values joined by '|', "-" for null.
QStringList rowsOf(db::Transaction& transaction, const QString& sql, int year) {
    db::Statement select(transaction, sql);
    select.params().set(QStringLiteral("YEAR"), year);
    select.execute();
    QStringList rows;
    while (select.next()) {
        QStringList values;
        for (int column = 0; column < select.columnCount(); ++column) {
            const db::Value value = select.value(column);
            values << (value.isNull() ? QStringLiteral("-") : value.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

QStringList committedRows(db::Database& connection, const QString& sql, int year) {
    db::Transaction transaction(connection, db::Transaction::Kind::ReadCommitted);
    db::TransactionGuard guard(transaction);
    const QStringList rows = rowsOf(transaction, sql, year);
    guard.commit();
    return rows;
}

// What a close can write into its year: the mark, the headers and their lines.
QStringList yearAsStored(db::Database& connection, int year) {
    return committedRows(
               connection,
               QStringLiteral("select CERRADO from EJERCICIOS where ID_EJERCICIO = :YEAR"), year) +
           committedRows(connection,
                         QStringLiteral("select ID_ASIENTO, NUMERO, VALIDO, FECHA, CONCEPTO,"
                                        " ASIENTO_ESPECIAL from ASIENTOS where REF_EJERCICIO ="
                                        " :YEAR order by ID_ASIENTO"),
                         year) +
           committedRows(connection,
                         QStringLiteral("select M.ID_MOVIMIENTO, M.REF_ASIENTO, M.REF_CUENTA,"
                                        " M.DEBE, M.HABER, M.REF_CENTRO_COSTO from"
                                        " MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO"
                                        " = M.REF_ASIENTO where A.REF_EJERCICIO = :YEAR"
                                        " order by M.ID_MOVIMIENTO"),
                         year);
}

// What is wrong with a year whose close committed: every account and cost centre at zero
// (summed plainly from the saved lines), the year marked closed, one result and one closing
// entry, both saved, and the result entry the one the books give.
QStringList faultsOfClosedYear(db::Database& connection, const QString& database) {
    QStringList faults;
    const QStringList balances = committedRows(
        connection,
        QStringLiteral("select C.CODIGO, M.REF_CENTRO_COSTO,"
                       " sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)) from MOVIMIENTOS_ASIENTO M"
                       " join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO"
                       " join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA"
                       " where A.REF_EJERCICIO = :YEAR and A.VALIDO = 1"
                       " group by C.CODIGO, M.REF_CENTRO_COSTO"
                       " having sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)) <> 0"),
        kClosedYear);
    if (!balances.isEmpty())
        faults << QStringLiteral("balances left: ") + balances.join(u' ');
    const QStringList mark = committedRows(
        connection, QStringLiteral("select CERRADO from EJERCICIOS where ID_EJERCICIO = :YEAR"),
        kClosedYear);
    if (mark != QStringList{QStringLiteral("1")})
        faults << QStringLiteral("closed mark: ") + mark.join(u' ');
    const QStringList special = committedRows(
        connection,
        QStringLiteral("select ASIENTO_ESPECIAL, VALIDO, count(*) from ASIENTOS"
                       " where REF_EJERCICIO = :YEAR and ASIENTO_ESPECIAL is not null"
                       " group by ASIENTO_ESPECIAL, VALIDO order by ASIENTO_ESPECIAL"),
        kClosedYear);
    if (special != QStringList{QStringLiteral("2|1|1"), QStringLiteral("4|1|1")})
        faults << QStringLiteral("special entries (kind|saved|count): ") + special.join(u' ');
    const QStringList result = specialLines(database, kClosedYear).mid(0, 3);
    if (result != kResultEntry)
        faults << QStringLiteral("result entry: ") + result.join(u"; ");
    return faults;
}

void execute(db::Transaction& transaction, const QString& sql) {
    db::Statement statement(transaction, sql);
    statement.params().set(QStringLiteral("YEAR"), kClosedYear);
    statement.params().set(QStringLiteral("ACCOUNT"), kResultAccount);
    statement.execute();
}

// The close as the close dialog runs it: the result entry, the closing entry and the closed
// mark in one transaction that holds the entries and their lines for itself.
void closeYear(db::Database& connection) {
    db::Transaction close(connection, db::Transaction::Kind::ReadCommittedLatest);
    close.setProtectedWriteTables(kReservedTables);
    db::TransactionGuard guard(close);
    execute(close, QStringLiteral("execute procedure GENERAR_ASIENTO_RESULTADO :YEAR, :ACCOUNT"));
    execute(close, QStringLiteral("execute procedure GENERAR_CIERRE_PATRIMONIO :YEAR"));
    execute(close, QStringLiteral("update EJERCICIOS set CERRADO = 1 where ID_EJERCICIO = :YEAR"));
    guard.commit();
}

void reopenYear(db::Database& connection) {
    db::Transaction undo(connection, db::Transaction::Kind::ReadCommitted);
    db::TransactionGuard guard(undo);
    execute(undo, QStringLiteral("update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = :YEAR"));
    guard.commit();
}

// One try at the close and what it left.
struct CloseTry {
    SteadyClock::time_point began;
    SteadyClock::time_point ended;
    bool committed = false;
    QString refusal;
    QStringList faults;
};

CloseTry tryClose(db::Database& connection, const QString& database) {
    const QStringList before = yearAsStored(connection, kClosedYear);
    CloseTry attempt;
    attempt.began = SteadyClock::now();
    try {
        closeYear(connection);
        attempt.committed = true;
    } catch (const db::DatabaseError& error) {
        attempt.refusal = error.message();
    }
    attempt.ended = SteadyClock::now();
    if (!attempt.committed) {
        if (yearAsStored(connection, kClosedYear) != before)
            attempt.faults << QStringLiteral("a refused close changed the year (%1)")
                                  .arg(attempt.refusal.simplified());
        return attempt;
    }
    attempt.faults = faultsOfClosedYear(connection, database);
    try {
        reopenYear(connection);
    } catch (const db::DatabaseError& error) {
        attempt.faults << QStringLiteral("the close could not be undone: ") + error.message();
    }
    return attempt;
}

// Closes tried until `wanted` have committed or the deadline, a pause after each; stops at a
// fault, since the next close would start from a year that is not what it was.
std::vector<CloseTry> closeAgainAndAgain(const ServerDatabase& server, int wanted,
                                         SteadyClock::time_point deadline) {
    const auto connection = server.connect();
    std::vector<CloseTry> tries;
    int committed = 0;
    while (committed < wanted && SteadyClock::now() < deadline) {
        tries.push_back(tryClose(*connection, server.name()));
        if (!tries.back().faults.isEmpty() || isBugcheck(tries.back().refusal))
            break;
        committed += tries.back().committed ? 1 : 0;
        std::this_thread::sleep_for(tries.back().committed ? kPauseAfterClose
                                                           : kPauseBetweenCloseTries);
    }
    connection->close();
    return tries;
}

// A write that met a table another transaction holds reserved: a lock conflict on the table's
// lock. Firebird 3.0.11 words it "Acquire lock for relation (ASIENTOS) failed" under its
// general code for a text of its own (335544382), not under the relation-lock code.
bool metAReservedTable(const SaveFailure& failure) {
    return failure.codes.contains(db::codes::lockConflict) &&
           failure.message.contains(QLatin1String("Acquire lock for relation"));
}

// A writer may be refused only by the reservation of a close running at some moment of its save.
bool refusedByARunningClose(const SaveFailure& failure, const std::vector<CloseTry>& tries) {
    if (!metAReservedTable(failure))
        return false;
    return std::any_of(tries.cbegin(), tries.cend(), [&](const CloseTry& attempt) {
        return attempt.began <= failure.failed && failure.began <= attempt.ended;
    });
}

// The headers and lines as the tables hold them, read in storage order so no index decides
// what is seen.
struct StoredEntries {
    struct Header {
        int year = 0;
        int number = 0;
        int saved = 0;
    };
    QHash<int, Header> headers;
    QHash<int, QStringList> lines; // by header id, as lineText() writes them
    QList<QPair<int, int>> numbersHeldTwice;
};

StoredEntries readStoredEntries(db::Database& connection) {
    StoredEntries stored;
    db::Transaction transaction(connection, db::Transaction::Kind::Snapshot);
    db::TransactionGuard guard(transaction);
    db::Statement headers(transaction, QStringLiteral("select ID_ASIENTO, REF_EJERCICIO, NUMERO,"
                                                      " VALIDO from ASIENTOS"));
    headers.execute();
    QHash<QPair<int, int>, int> holders;
    while (headers.next()) {
        const StoredEntries::Header header{headers.value(1).toInt(), headers.value(2).toInt(),
                                           headers.value(3).toInt()};
        stored.headers.insert(headers.value(0).toInt(), header);
        if (++holders[qMakePair(header.year, header.number)] == 2)
            stored.numbersHeldTwice << qMakePair(header.year, header.number);
    }
    db::Statement lines(transaction,
                        QStringLiteral("select REF_ASIENTO, ID_MOVIMIENTO, REF_CUENTA, DEBE, HABER"
                                       " from MOVIMIENTOS_ASIENTO"));
    lines.execute();
    while (lines.next())
        stored.lines[lines.value(0).toInt()] << lineText(
            lines.value(1).toInt(), lines.value(2).toInt(), lines.value(3), lines.value(4));
    guard.commit();
    return stored;
}

// A few examples of a list of faults, and how many there are in all.
QString examples(const QStringList& faults) {
    return QStringLiteral("%1 (%2 in all)")
        .arg(faults.mid(0, 10).join(QLatin1String("; ")))
        .arg(faults.size());
}

QStringList faultsOfStoredEntries(const StoredEntries& stored, const QList<SavedEntry>& saved) {
    QStringList faults;
    QStringList twice;
    for (const auto& [year, number] : stored.numbersHeldTwice)
        twice << QStringLiteral("year %1 number %2").arg(year).arg(number);
    if (!twice.isEmpty())
        faults << QStringLiteral("numbers held twice: ") + examples(twice);
    QStringList unsaved;
    QStringList withoutLines;
    for (auto it = stored.headers.cbegin(); it != stored.headers.cend(); ++it) {
        if (it->saved != 1)
            unsaved << QString::number(it.key());
        if (!stored.lines.contains(it.key()))
            withoutLines << QString::number(it.key());
    }
    if (!unsaved.isEmpty())
        faults << QStringLiteral("headers left unsaved: ") + examples(unsaved);
    if (!withoutLines.isEmpty())
        faults << QStringLiteral("headers without lines: ") + examples(withoutLines);
    QStringList orphans;
    for (auto it = stored.lines.cbegin(); it != stored.lines.cend(); ++it)
        if (!stored.headers.contains(it.key()))
            orphans
                << QStringLiteral("%1 (entry %2)").arg(it->join(u','), QString::number(it.key()));
    if (!orphans.isEmpty())
        faults << QStringLiteral("lines without header: ") + examples(orphans);
    QStringList missing;
    QSet<int> reported;
    for (const SavedEntry& entry : saved) {
        reported.insert(entry.id);
        const auto header = stored.headers.constFind(entry.id);
        QStringList lines = stored.lines.value(entry.id);
        QStringList expected = entry.lines;
        lines.sort();
        expected.sort();
        if (header == stored.headers.cend() || header->year != entry.year || lines != expected)
            missing << QStringLiteral("entry %1").arg(entry.id);
    }
    if (!missing.isEmpty())
        faults << QStringLiteral("committed saves not stored as saved: ") + examples(missing);
    QStringList unknown;
    for (auto it = stored.headers.cbegin(); it != stored.headers.cend(); ++it)
        if (it->year == kWrittenYear && !reported.contains(it.key()))
            unknown << QString::number(it.key());
    if (!unknown.isEmpty())
        faults << QStringLiteral("headers of the written year no writer committed: ") +
                      examples(unknown);
    return faults;
}

// Every index of the entries and their lines whose first column is an integer counts, over
// that column's whole range, the rows a scan in storage order finds.
QStringList faultsOfIndexCounts(db::Database& connection) {
    db::Transaction transaction(connection, db::Transaction::Kind::Snapshot);
    db::TransactionGuard guard(transaction);
    db::Statement indexes(
        transaction,
        QStringLiteral(
            "select trim(I.RDB$RELATION_NAME), trim(I.RDB$INDEX_NAME), trim(S.RDB$FIELD_NAME)"
            " from RDB$INDICES I"
            " join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME"
            "  and S.RDB$FIELD_POSITION = 0"
            " join RDB$RELATION_FIELDS R on R.RDB$RELATION_NAME = I.RDB$RELATION_NAME"
            "  and R.RDB$FIELD_NAME = S.RDB$FIELD_NAME"
            " join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
            " where I.RDB$RELATION_NAME in (:ENTRIES, :LINES) and F.RDB$FIELD_TYPE in (7, 8)"
            "  and coalesce(F.RDB$FIELD_SCALE, 0) = 0 and coalesce(I.RDB$INDEX_INACTIVE, 0) = 0"
            " order by 1, 2"));
    indexes.params().set(QStringLiteral("ENTRIES"), QStringLiteral("ASIENTOS"));
    indexes.params().set(QStringLiteral("LINES"), QStringLiteral("MOVIMIENTOS_ASIENTO"));
    indexes.execute();
    QStringList faults;
    int counted = 0;
    while (indexes.next()) {
        const QString table = indexes.value(0).toString();
        const QString index = indexes.value(1).toString();
        const QString column = indexes.value(2).toString();
        const auto count = [&](const QString& sql) {
            db::Statement statement(transaction, sql);
            statement.params().set(QStringLiteral("LOW"), -2147483647 - 1);
            statement.params().set(QStringLiteral("HIGH"), 2147483647);
            statement.execute();
            return statement.next() ? statement.value(0).toInt64() : -1;
        };
        const qint64 scanned =
            count(QStringLiteral("select count(*) from %1 where %2 + 0 between :LOW and :HIGH")
                      .arg(table, column));
        const qint64 indexed =
            count(QStringLiteral("select count(*) from %1 where %2 between :LOW and :HIGH"
                                 " plan (%1 index (\"%3\"))")
                      .arg(table, column, index));
        ++counted;
        if (scanned != indexed)
            faults << QStringLiteral("%1: %2 rows scanned, %3 through %4")
                          .arg(table)
                          .arg(scanned)
                          .arg(indexed)
                          .arg(index);
    }
    guard.commit();
    if (counted < 2)
        faults << QStringLiteral("only %1 indexes of the entries found to count").arg(counted);
    return faults;
}

// gfix's full validation, through the server: it prints nothing and exits 0 on a sound file.
QString validationFaults(const QString& database) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.setStandardInputFile(QProcess::nullDevice());
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), database});
    if (!gfix.waitForStarted(-1) || !gfix.waitForFinished(-1))
        return QStringLiteral("gfix did not run: ") + gfix.errorString();
    const QString output = QString::fromUtf8(gfix.readAll()).trimmed();
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0 || !output.isEmpty())
        return QStringLiteral("gfix -v -full (exit %1): %2").arg(gfix.exitCode()).arg(output);
    return {};
}

} // namespace

class tst_ManyWriters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void busyWritersIntoOneYearAreNeverRefused();
    void closesBesideWritersCommitRightOrChangeNothing();
    void everyCommittedSaveIsStoredOnceAndNothingElse();
    void databaseIsSoundAndTheServerNeverStopped();
    void cleanupTestCase();

private:
    // Said first in every failure once the server stopped at a consistency check.
    QString serverStopped() const;

    std::unique_ptr<ServerLogSince> m_log;
    std::unique_ptr<ServerDatabase> m_server;
    QList<SavedEntry> m_saved;
};

QString tst_ManyWriters::serverStopped() const {
    const QStringList checks = m_log->consistencyChecks(m_server->file());
    if (checks.isEmpty())
        return {};
    return QStringLiteral("THE SERVER STOPPED AT A CONSISTENCY CHECK (every statement fails after"
                          " it until the server is restarted): %1\n")
        .arg(checks.join(QLatin1String("; ")));
}

void tst_ManyWriters::initTestCase() {
    m_log = std::make_unique<ServerLogSince>();
    m_server = std::make_unique<ServerDatabase>(yearEndBooksSql() + kSecondChart);
}

void tst_ManyWriters::busyWritersIntoOneYearAreNeverRefused() {
    EntryWriters writers(*m_server, writersOfBothKinds(kBusyWriters, 0ms));
    QString stopping;
    {
        const BusyCores busy;
        writers.start();
        std::this_thread::sleep_for(kBusyPhase);
        stopping = faultOfStopping(writers);
    }
    int saves = 0;
    int idle = 0;
    for (const WriterLog& log : writers.logs()) {
        m_saved << log.saved;
        saves += int(log.saved.size());
        idle += log.saved.isEmpty() ? 1 : 0;
    }
    const QList<SaveFailure> failures = allFailures(writers);
    qInfo("%d writers on %u busy cores: %d saves in %.1f s, %d refused", kBusyWriters,
          std::thread::hardware_concurrency(), saves, writers.seconds(), int(failures.size()));
    QStringList problems;
    if (!failures.isEmpty())
        problems << QStringLiteral("saves refused:\n") + summaryOf(failures);
    if (idle > 0)
        problems << QStringLiteral("%1 writers saved nothing").arg(idle);
    if (!stopping.isEmpty())
        problems << stopping;
    QVERIFY2(problems.isEmpty(), qPrintable(serverStopped() + problems.join(u'\n')));
}

void tst_ManyWriters::closesBesideWritersCommitRightOrChangeNothing() {
    EntryWriters writers(*m_server, writersOfBothKinds(kCloseWriters, kCloseWriterPause));
    writers.start();
    const std::vector<CloseTry> tries =
        closeAgainAndAgain(*m_server, kClosesWanted, SteadyClock::now() + kClosePhaseLimit);
    QStringList problems;
    const QString stopping = faultOfStopping(writers);
    if (!stopping.isEmpty())
        problems << stopping;
    QMap<QString, int> refusals;
    int committed = 0;
    for (const CloseTry& attempt : tries) {
        problems << attempt.faults;
        committed += attempt.committed ? 1 : 0;
        if (!attempt.committed)
            ++refusals[attempt.refusal.simplified().left(300)];
    }
    QList<SaveFailure> unexpected;
    int waitedOut = 0;
    for (const WriterLog& log : writers.logs()) {
        m_saved << log.saved;
        for (const SaveFailure& failure : log.failures) {
            if (refusedByARunningClose(failure, tries))
                ++waitedOut;
            else
                unexpected << failure;
        }
    }
    QStringList refused;
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
        refused << QStringLiteral("  %1 x %2").arg(it.value()).arg(it.key());
    qInfo("%d closes tried, %d committed; writers refused by a running close %d times; closes"
          " refused with:\n%s",
          int(tries.size()), committed, waitedOut, qPrintable(refused.join(u'\n')));
    if (!unexpected.isEmpty())
        problems << QStringLiteral("saves refused other than by a running close's lock:\n") +
                        summaryOf(unexpected);
    if (committed == 0)
        problems << QStringLiteral("no close committed in %1 tries; refused with:\n%2")
                        .arg(tries.size())
                        .arg(refused.join(u'\n'));
    QVERIFY2(problems.isEmpty(), qPrintable(serverStopped() + problems.join(u'\n')));
}

void tst_ManyWriters::everyCommittedSaveIsStoredOnceAndNothingElse() {
    QVERIFY2(!m_saved.isEmpty(), qPrintable(serverStopped() + "no writer committed anything"));
    QStringList problems;
    try {
        const auto connection = m_server->connect();
        problems << faultsOfStoredEntries(readStoredEntries(*connection), m_saved);
        problems << faultsOfIndexCounts(*connection);
        connection->close();
    } catch (const db::DatabaseError& error) {
        problems << QStringLiteral("the database could not be read: ") + error.message();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(serverStopped() + problems.join(u'\n')));
}

void tst_ManyWriters::databaseIsSoundAndTheServerNeverStopped() {
    // Every connection of the test is closed by now: gfix needs the database to itself.
    QStringList problems;
    const QString validation = validationFaults(m_server->name());
    if (!validation.isEmpty())
        problems << validation;
    const QStringList checks = m_log->consistencyChecks(m_server->file());
    if (!checks.isEmpty())
        problems << QStringLiteral("the server's log tells of consistency checks: ") +
                        checks.join(QLatin1String("; "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void tst_ManyWriters::cleanupTestCase() {
    m_server.reset();
}

QTEST_GUILESS_MAIN(tst_ManyWriters)
#include "tst_ManyWriters.moc"
