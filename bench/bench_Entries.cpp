// The entry editor over a year of 10,000 and of 1,000,000 entry lines (entries of 200
// lines): opening an entry of 200 lines, saving one, typing its lines, and NUEVO_ASIENTO.
// Each figure is printed beside its target and the 1M/10k ratio (the same = 1.0).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_Entries

#include "CompleteBook.h"
#include "EntryYear.h"
#include "RunConditions.h"
#include "accounting/framework/WindowFixture.h"

#include "accounting/entries/Asiento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::linesPerEntry;
using bench::yearSql;

long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median of five runs.
template <typename Run> double median(Run run) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[2];
}

// A save (GuardarAsiento) taken apart: all of it, its commit alone (from the header's post
// to the end), and the pages the engine wrote for it (forced writes: each one to the disk).
struct Save {
    double total = 0;
    double commit = 0;
    qint64 pages = 0;
};

struct Figures {
    double open = 0;     // AbrirAsiento of an entry of 200 lines
    Save save;           // GuardarAsiento of an entry of 200 lines, one line changed
    Save saveNew;        // GuardarAsiento of a new entry after its 200 lines were posted
    double postLine = 0; // posting one typed line, on average over 200
    double nuevo = 0;    // NuevoAsiento: NUEVO_ASIENTO and the opening of the new entry
};

// Pages the program's connection has written so far.
qint64 pagesWritten() {
    db::Transaction transaction(*dtaSource->dbConta);
    transaction.start();
    db::Statement stats(transaction,
                        QStringLiteral("select I.MON$PAGE_WRITES from MON$ATTACHMENTS A"
                                       " join MON$IO_STATS I on I.MON$STAT_ID = A.MON$STAT_ID"
                                       " where A.MON$ATTACHMENT_ID = current_connection"));
    stats.execute();
    const qint64 pages = stats.next() ? stats.value(0).toString().toLongLong() : -1;
    transaction.commit();
    return pages;
}

// GuardarAsiento timed whole and from the moment the header is posted.
Save timedSave(TfrmAsiento* editor) {
    QElapsedTimer timer;
    qint64 posted = -1;
    const QMetaObject::Connection header = QObject::connect(
        editor->dtsAsiento, &db::DataSet::afterPost, [&] { posted = timer.nsecsElapsed(); });
    const qint64 before = pagesWritten();
    timer.start();
    if (!editor->GuardarAsiento())
        std::fprintf(stderr, "the entry was not saved\n");
    Save save;
    save.total = ms(timer);
    QObject::disconnect(header);
    save.commit = save.total - double(posted) / 1e6;
    save.pages = pagesWritten() - before;
    return save;
}

// The run of the five whose total is the median.
template <typename Run> Save medianSave(Run run) {
    std::vector<Save> saves;
    for (int i = 0; i < 5; ++i)
        saves.push_back(run());
    std::sort(saves.begin(), saves.end(),
              [](const Save& a, const Save& b) { return a.total < b.total; });
    return saves[2];
}

Figures measure(int lines) {
    WindowFixture app(yearSql(lines), Seeding::Bulk);
    bench::requireLines(app.path(), lines / linesPerEntry * linesPerEntry);
    frmAsiento = new TfrmAsiento(frmMain);
    TfrmAsiento* editor = frmAsiento;
    db::DataSet* movimientos = editor->dtsMovimientos;
    const int entries = lines / linesPerEntry;
    Figures f;
    int entry = entries / 2;
    f.open = median([&] {
        QElapsedTimer timer;
        timer.start();
        editor->AbrirAsiento(++entry);
        const double t = ms(timer);
        if (movimientos->recordCount() != linesPerEntry)
            std::fprintf(stderr, "entry %d has %d lines\n", entry, movimientos->recordCount());
        editor->DescartarAsiento();
        return t;
    });
    f.save = medianSave([&] {
        editor->AbrirAsiento(++entry);
        movimientos->setCurrentRow(100);
        movimientos->edit();
        movimientos->field(QStringLiteral("LEYENDA")).setValue(QStringLiteral("Corregida"));
        movimientos->post();
        return timedSave(editor);
    });
    f.nuevo = median([&] {
        QElapsedTimer timer;
        timer.start();
        editor->NuevoAsiento();
        const double t = ms(timer);
        editor->DescartarAsiento();
        return t;
    });
    double posting = 0;
    f.saveNew = medianSave([&] {
        editor->NuevoAsiento();
        QElapsedTimer typing;
        typing.start();
        for (int l = 0; l < linesPerEntry; ++l) {
            movimientos->append();
            movimientos->field(QStringLiteral("REF_CUENTA")).setValue(1 + l % 40);
            movimientos->field(QString::fromLatin1(l % 2 ? "HABER" : "DEBE"))
                .setValue(db::Decimal::fromInteger(3, 2));
            movimientos->post();
        }
        posting = std::max(posting, ms(typing) / linesPerEntry);
        return timedSave(editor);
    });
    f.postLine = posting;
    return f;
}

} // namespace

int main(int argc, char** argv) try {
    ui::Application application(argc, argv);
    bench::printConditions("at the start");
    measure(10000); // warm-up: fonts, styles and the engine's first attach
    const Figures small = measure(10000);
    const Figures large = measure(1000000);
    std::printf("entry editor (median of 5, ms)    10k lines   1M lines   target         1M/10k\n");
    const auto row = [&](const char* what, double a, double b, const char* target) {
        std::printf("  %-30s %9.1f  %9.1f   %-13s  %5.2f\n", what, a, b, target, b / a);
    };
    const auto save = [&](const char* what, const Save& a, const Save& b) {
        row(what, a.total, b.total, "< 100, 1.5x");
        row("  of it the commit", a.commit, b.commit, "-");
        std::printf("  %-30s %9lld  %9lld\n", "  pages written", a.pages, b.pages);
    };
    row("open an entry of 200 lines", small.open, large.open, "< 100, 1.5x");
    save("save an entry of 200 lines", small.save, large.save);
    save("save a new entry of 200 lines", small.saveNew, large.saveNew);
    row("post one typed line (slowest)", small.postLine, large.postLine, "-");
    row("NUEVO_ASIENTO (new entry)", small.nuevo, large.nuevo, "< 100, 1.5x");
    std::printf("peak resident memory: %ld kB\n", peakResidentKb());
    bench::printConditions("at the end");
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
