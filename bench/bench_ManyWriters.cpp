// Entries saved by many programs at once on the loopback server, each through a connection of
// its own, each entry as the entry editor saves it (tests/support/EntryWriters.h) in a read
// committed transaction: committed saves per second at 1, 4, 8 and 16 writers, each count
// for a fixed time, on a database made from database/ and, in the same run, on one made the
// same way and then given the previous numbering and closed-year probe
// (previous-entry-saving.sql). Target: the current way at 8 writers at least half as fast as
// the previous way. The previous way runs last: it can stop the server at a consistency check,
// which is printed in place of its figure, and nothing after it is timed on that server.
//
// First, on the embedded engine, the save of one new entry of 200 lines into a year of
// 1,000,000 lines (the year of bench_Entries): NUEVO_ASIENTO, the lines, the saved mark and
// the commit, median of 5, both ways; target under 100 ms.
//
//     build/bench/bench_ManyWriters [seconds per count]      (default 10)

#include "CompleteBook.h"
#include "EntryWriters.h"
#include "EntryYear.h"
#include "RunConditions.h"
#include "ServerDatabase.h"
#include "ServerLog.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#ifndef MARVESTA_BENCH_DIR
#error "MARVESTA_BENCH_DIR names the folder of previous-entry-saving.sql"
#endif

namespace {

constexpr int kWriterCounts[] = {1, 4, 8, 16};
constexpr int kComparedWriters = 8;
constexpr double kLeastRatio = 0.5;
constexpr int kYear = 1;
constexpr int kLargeYearLines = 1000000;
constexpr int kLargeEntryLines = 200;
constexpr double kLargeEntryTargetMs = 100;

QString previousEntrySaving() {
    QFile file(QStringLiteral(MARVESTA_BENCH_DIR "/previous-entry-saving.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + file.fileName()).toStdString());
    return QString::fromUtf8(file.readAll());
}

// The year's numbers that more than one header holds, counted in storage order.
QString numbersHeldTwice(const QString& database) {
    return isqlValue(database,
                     QStringLiteral("select count(*) from (select Y, N from (select REF_EJERCICIO"
                                    " + 0 as Y, NUMERO + 0 as N from ASIENTOS) group by Y, N"
                                    " having count(*) > 1);"));
}

// One way of saving on the server: its database, ready to be timed.
struct Way {
    const char* name;
    std::unique_ptr<ServerDatabase> server;
};

Way makeWay(const char* name, const std::optional<QString>& previous) {
    Way way{name, std::make_unique<ServerDatabase>(bench::yearSql(0))};
    if (previous)
        way.server->runSql(*previous);
    bench::requireRows(way.server->name(),
                       QStringLiteral("select count(*) from CUENTAS where IMPUTABLE = 1"), 40,
                       "postable accounts");
    return way;
}

// Committed saves per second of `writers` read committed writers, or why there is no figure.
struct Figure {
    double perSecond = 0;
    QString missing;
};

Figure timeWriters(const Way& way, int writers, std::chrono::seconds duration,
                   const ServerLogSince& log) {
    EntryWriters group(*way.server,
                       QList<WriterPlan>(writers, WriterPlan{db::Transaction::Kind::ReadCommitted,
                                                             kYear, std::chrono::milliseconds(0)}));
    group.start();
    std::this_thread::sleep_for(duration);
    group.stop();
    qsizetype saves = 0;
    QList<SaveFailure> failures;
    for (const WriterLog& writer : group.logs()) {
        saves += writer.saved.size();
        failures << writer.failures;
    }
    const QStringList checks = log.consistencyChecks(way.server->file());
    std::printf("  %-8s writers %2d: %6lld saves in %5.1f s, %lld refused%s\n", way.name, writers,
                qint64(saves), group.seconds(), qint64(failures.size()),
                failures.isEmpty()
                    ? ""
                    : qPrintable(QStringLiteral(" (first: ") +
                                 failures.first().message.simplified().left(160) + u')'));
    if (!checks.isEmpty())
        return {0, QStringLiteral("server stopped at a consistency check: ") + checks.first()};
    std::printf("  %-8s            numbers held twice so far: %s\n", way.name,
                qPrintable(numbersHeldTwice(way.server->name())));
    return {double(saves) / group.seconds(), {}};
}

QString cell(const Figure& figure) {
    return figure.missing.isEmpty() ? QString::number(figure.perSecond, 'f', 1)
                                    : QStringLiteral("-");
}

// Milliseconds of one save of a new entry of kLargeEntryLines lines, median of 5.
double medianLargeSave(const QString& database) {
    db::Database connection;
    connection.setDatabaseName(database);
    connection.open();
    const QList<int> accounts = postableAccounts(connection, kYear);
    db::Transaction transaction(connection, db::Transaction::Kind::ReadCommitted);
    std::mt19937 random(1);
    std::vector<double> times;
    for (int run = 0; run < 6; ++run) { // the first warms the engine's caches
        QElapsedTimer timer;
        timer.start();
        saveEntry(transaction, kYear, accounts, kLargeEntryLines, random);
        if (run > 0)
            times.push_back(timer.nsecsElapsed() / 1e6);
    }
    connection.close();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void timeLargeEntry(const QString& previous) {
    QElapsedTimer timer;
    timer.start();
    TestDatabase book;
    book.runSql(bench::yearSql(kLargeYearLines), Seeding::Bulk);
    bench::requireLines(book.path(), kLargeYearLines);
    std::printf("year of %d lines written and counted in %.1f s\n", kLargeYearLines,
                timer.nsecsElapsed() / 1e9);
    const double current = medianLargeSave(book.path());
    book.runSql(previous);
    const double before = medianLargeSave(book.path());
    std::printf("save a new entry of %d lines into it (median of 5, ms): current %.1f, previous "
                "%.1f   target < %.0f\n",
                kLargeEntryLines, current, before, kLargeEntryTargetMs);
}

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each run's line as it ends: a run takes a while
    const std::chrono::seconds duration(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10);
    bench::printConditions("at the start");
    const QString previous = previousEntrySaving();
    timeLargeEntry(previous);

    const ServerLogSince log;
    const Way current = makeWay("current", std::nullopt);
    const Way before = makeWay("previous", previous);
    std::printf("saves per second, read committed writers, %lld s for each count:\n",
                qint64(duration.count()));
    std::vector<Figure> currentFigures;
    for (const int writers : kWriterCounts)
        currentFigures.push_back(timeWriters(current, writers, duration, log));
    std::vector<Figure> previousFigures;
    for (const int writers : kWriterCounts) {
        if (!previousFigures.empty() && !previousFigures.back().missing.isEmpty()) {
            previousFigures.push_back({0, QStringLiteral("not run: the server stopped before")});
            continue;
        }
        previousFigures.push_back(timeWriters(before, writers, duration, log));
    }

    std::printf("writers   current   previous   current/previous\n");
    for (std::size_t i = 0; i < std::size(kWriterCounts); ++i) {
        const Figure& now = currentFigures[i];
        const Figure& then = previousFigures[i];
        const bool both = now.missing.isEmpty() && then.missing.isEmpty() && then.perSecond > 0;
        std::printf("  %2d   %9s  %9s   %s%s\n", kWriterCounts[i], qPrintable(cell(now)),
                    qPrintable(cell(then)),
                    both ? qPrintable(QString::number(now.perSecond / then.perSecond, 'f', 2))
                         : "-",
                    kWriterCounts[i] == kComparedWriters
                        ? qPrintable(QStringLiteral("   target >= %1").arg(kLeastRatio, 0, 'f', 2))
                        : "");
        for (const Figure* figure : {&now, &then})
            if (!figure->missing.isEmpty())
                std::printf("       %s: %s\n", figure == &now ? "current" : "previous",
                            qPrintable(figure->missing));
    }
    bench::printConditions("at the end");
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
