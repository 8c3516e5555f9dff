// What a user waits for and holds when a ledger of many entry lines is previewed and
// exported: the lines are read through a DataSet over a real database, page 1 is timed
// from the moment the report is asked for (the fetch included), and the process's peak
// resident set covers the open data set, the document and the PDF export together.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bench_Report [lines ...]
//                                          (default 10000 100000 1000000)
// Each size runs in a child process of its own, so that each peak is its own.

#include "CompleteBook.h"
#include "ConnectedDatabase.h"
#include "EntryLines.h"
#include "SampleData.h"

#include "accounting/framework/ReportRows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the peak resident set afresh (Linux: "5" in clear_refs resets VmHWM).
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void buildLedger(report::Report& r) {
    using report::Align;
    using report::BandKind;
    r.setTitle(QStringLiteral("Informe Mayor"));
    auto& header = r.band(BandKind::PageHeader);
    header.setHeight(16);
    header.addLabel("lblEmpresa", {0, 0, 190, 7}, "EMPRESA DE PRUEBA S.A.")
        .setFont({"Courier New", 16})
        .setAlign(Align::Center);
    header.addSystemField("lblTitulo", {50, 8, 90, 6}, "{title}")
        .setFont({"Courier New", 12})
        .setAlign(Align::Center);
    header.addSystemField("lblPagina", {140, 9, 50, 4}, "PÁGINA : {page}")
        .setFont({"Courier New", 8})
        .setAlign(Align::Right);
    auto& detail = r.band(BandKind::Detail);
    detail.setHeight(4.5);
    const report::Font small{"Courier New", 8};
    detail.addField("txtNumero", {0, 0, 12, 4}, "NUMERO").setFont(small).setAlign(Align::Right);
    detail.addField("txtFecha", {14, 0, 18, 4}, "FECHA", "dd/mm/yyyy").setFont(small);
    detail.addField("txtConcepto", {34, 0, 45, 4}, "CONCEPTO").setFont(small);
    detail.addField("txtLeyenda", {80, 0, 45, 4}, "LEYENDA").setFont(small);
    detail.addField("txtDebe", {125, 0, 21, 4}, "DEBE", ",0.00;-,0.00")
        .setFont(small)
        .setAlign(Align::Right);
    detail.addField("txtHaber", {147, 0, 21, 4}, "HABER", ",0.00;-,0.00")
        .setFont(small)
        .setAlign(Align::Right);
    auto& footer = r.band(BandKind::PageFooter);
    footer.setHeight(8);
    footer.addLine({0, 0.5, 190, 0}, 0.5);
    footer.addSystemField("lblPaginas", {0, 2, 80, 5}, "Página : {page} de {pages}");
    footer.addLabel("lblFechaInforme", {110, 2, 80, 5}, "05/03/2024 09:07").setAlign(Align::Right);
}

// The journal of a fiscal year in entry order. The plan walks the index on year and
// number, so the server hands over the first rows without sorting the year first (on a
// fresh database the optimiser has no statistics and would sort).
const char* selectLedger =
    "select A.NUMERO, A.FECHA, A.CONCEPTO, M.LEYENDA, M.DEBE, M.HABER "
    "from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO "
    "where A.REF_EJERCICIO = :EJERCICIO "
    "plan join (A order IX_ASIENTOS_EJERCICIO_NUMERO, M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO)) "
    "order by A.REF_EJERCICIO, A.NUMERO";

constexpr int fetchStep = 1000;

struct Run {
    int lines = 0;
    int pages = 0;
    double firstPageMs = 0;
    double totalMs = 0;
    double pdfMs = 0;
    double pdfMb = 0;
    double documentMb = 0; // the pages as the document holds them
    long baseKb = 0;
    long peakKb = 0;
};

Run measure(int lines) {
    Run run;
    run.lines = lines;
    ConnectedDatabase books(sampleBooksSql());
    insertLines(books.database, lines);
    bench::requireLines(books.file.path(), lines / 2 * 2 + 2); // and the sample entry's two
    report::Report r;
    buildLedger(r);
    report::PageList warm;
    report::TableRowSource none(QStringList{});
    r.generate(none, warm, {});
    run.baseKb = statusKb("VmRSS:");
    resetPeak();

    QTemporaryDir dir;
    {
        db::Transaction t(books.database, db::Transaction::Kind::Snapshot);
        t.start();
        QElapsedTimer timer;
        timer.start();
        db::DataSet ds(t);
        ds.setSelectSql(QString::fromLatin1(selectLedger));
        // The rows arrive in steps while the pages are laid out.
        ds.setFetchStep(fetchStep);
        ds.params().set(QStringLiteral("EJERCICIO"), 1);
        ds.open();
        framework::DataSetRowSource rows(ds);
        report::PageList pages;
        r.generate(rows, pages, [&](int count) {
            if (count == 1)
                run.firstPageMs = double(timer.nsecsElapsed()) / 1e6;
            return true;
        });
        run.totalMs = double(timer.nsecsElapsed()) / 1e6;
        run.pages = int(pages.pages.size());
        run.documentMb = double(pages.pages.heapBytes()) / 1048576.0;
        timer.restart();
        report::PdfExport().write(pages, dir.filePath(QStringLiteral("mayor.pdf")));
        run.pdfMs = double(timer.nsecsElapsed()) / 1e6;
    }
    run.pdfMb = double(QFile(dir.filePath(QStringLiteral("mayor.pdf"))).size()) / 1048576.0;
    run.peakKb = statusKb("VmHWM:");
    return run;
}

void printRun(const Run& run) {
    std::printf("%s %d %d %.1f %.1f %.1f %.2f %.2f %ld %ld\n", "RUN", run.lines, run.pages,
                run.firstPageMs, run.totalMs, run.pdfMs, run.pdfMb, run.documentMb, run.baseKb,
                run.peakKb);
}

bool parseRun(const QByteArray& line, Run& run) {
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() != 10 || f.at(0) != "RUN")
        return false;
    run = Run{f[1].toInt(),    f[2].toInt(),    f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
              f[6].toDouble(), f[7].toDouble(), f[8].toLong(),   f[9].toLong()};
    return true;
}

} // namespace

int main(int argc, char** argv) try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == QLatin1String("--one")) {
        printRun(measure(args.at(1).toInt()));
        return 0;
    }
    QList<int> sizes;
    for (const QString& a : args)
        sizes.append(a.toInt());
    if (sizes.isEmpty())
        sizes = {10000, 100000, 1000000};

    QList<Run> runs;
    for (int lines : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {QStringLiteral("--one"), QString::number(lines)});
        child.waitForFinished(-1);
        Run run;
        if (!parseRun(child.readAllStandardOutput(), run)) {
            std::printf("%d lines: the measuring process failed\n", lines);
            return 1;
        }
        runs.append(run);
    }

    std::printf("   lines   pages  page 1 ms  total ms  page 1 / total (target < 5 %%)  "
                "PDF ms  PDF MB  document MiB  peak MiB (target < 512)  above start MiB\n");
    for (const Run& r : runs)
        std::printf("%8d  %6d  %9.1f  %8.1f  %9.2f %%  %27.1f  %6.1f  %12.1f  %8.1f  %22.1f\n",
                    r.lines, r.pages, r.firstPageMs, r.totalMs, 100.0 * r.firstPageMs / r.totalMs,
                    r.pdfMs, r.pdfMb, r.documentMb, r.peakKb / 1024.0,
                    (r.peakKb - r.baseKb) / 1024.0);
    if (runs.size() > 1) {
        const Run& a = runs.first();
        const Run& b = runs.last();
        const double rows = double(b.lines) / a.lines;
        std::printf("linearity %d -> %d lines (%.0fx rows, target within %.0fx): generation "
                    "%.1fx, PDF export %.1fx\n",
                    a.lines, b.lines, rows, rows * 1.1, b.totalMs / a.totalMs, b.pdfMs / a.pdfMs);
    }
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
