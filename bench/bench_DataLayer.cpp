// Builds a database of 1,000,000 balanced entry lines through the data layer, then times
// fetching every line through a DataSet against isql-fb fetching the same select to
// /dev/null, and measures the memory a buffered row takes against its raw size.
//
//     build/bench/bench_DataLayer [lines]      (default 1000000)

#include "CompleteBook.h"
#include "ConnectedDatabase.h"
#include "EntryLines.h"
#include "SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

const char* selectLines =
    "select ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER from MOVIMIENTOS_ASIENTO";

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    auto books = std::make_unique<ConnectedDatabase>(sampleBooksSql());

    QElapsedTimer timer;
    timer.start();
    insertLines(books->database, lines);
    const double insertSeconds = timer.nsecsElapsed() / 1e9;
    bench::requireLines(books->file.path(), lines / 2 * 2 + 2); // and the sample entry's two
    std::printf("insert: %d lines (plus %d headers) in %.1f s = %.0f lines/s\n", lines, lines / 2,
                insertSeconds, lines / insertSeconds);

    double fetchSeconds = 0;
    std::size_t buffered = 0;
    int rows = 0;
    {
        db::Transaction t(books->database, db::Transaction::Kind::Snapshot);
        t.start();
        db::DataSet ds(t);
        ds.setSelectSql(QString::fromLatin1(selectLines));
        timer.restart();
        ds.open();
        fetchSeconds = timer.nsecsElapsed() / 1e9;
        rows = ds.recordCount();
        buffered = ds.bufferedBytes();
    }
    // Raw size of a row: three integer keys, the five-letter legend with its length, the
    // two 32-bit amounts (one of them null) and a byte of null flags.
    const double raw = 3 * 4 + (2 + 5) + 2 * 4 + 1;
    std::printf("fetch through DataSet: %d rows in %.2f s\n", rows, fetchSeconds);
    std::printf("memory per buffered row: %.1f bytes; raw data per row: %.1f bytes; ratio %.2f "
                "(target <= 3)\n",
                double(buffered) / rows, raw, double(buffered) / rows / raw);

    const QString path = books->file.path();
    books->database.close(); // the embedded engine gives the file to one process at a time
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    timer.restart();
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), path});
    isql.waitForStarted();
    isql.write(QByteArray(selectLines) + ";\n");
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    const double isqlSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("fetch through isql-fb to /dev/null: %.2f s\n", isqlSeconds);
    std::printf("ratio DataSet / isql-fb: %.2f (target <= 1.5)\n", fetchSeconds / isqlSeconds);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
