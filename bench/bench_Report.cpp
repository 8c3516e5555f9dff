// Generation, first-page latency, PDF export and memory of a long detail report.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_Report

#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include "ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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
    detail.addField("txtSaldo", {169, 0, 21, 4}, "SALDO", ",0.00;-,0.00")
        .setFont(small)
        .setAlign(Align::Right);
    auto& footer = r.band(BandKind::PageFooter);
    footer.setHeight(8);
    footer.addLine({0, 0.5, 190, 0}, 0.5);
    footer.addSystemField("lblPaginas", {0, 2, 80, 5}, "Página : {page} de {pages}");
    footer.addLabel("lblFechaInforme", {110, 2, 80, 5}, "05/03/2024 09:07").setAlign(Align::Right);
}

report::TableRowSource rows(int count) {
    report::TableRowSource source(
        {"NUMERO", "FECHA", "CONCEPTO", "LEYENDA", "DEBE", "HABER", "SALDO"});
    std::int64_t balance = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t amount = 1000 + (i * 7919) % 9000000;
        balance += (i % 2 ? -amount : amount);
        source.addRow({std::int64_t(i / 3 + 1), QDate(2024, 1, 1).addDays(i % 365),
                       QStringLiteral("Asiento número %1").arg(i / 3 + 1),
                       QStringLiteral("Leyenda %1").arg(i),
                       i % 2 ? report::Value() : report::Value(db::Decimal::fromUnits(amount, 2)),
                       i % 2 ? report::Value(db::Decimal::fromUnits(amount, 2)) : report::Value(),
                       db::Decimal::fromUnits(balance, 2)});
    }
    return source;
}

struct Run {
    double firstPageMs = 0;
    double totalMs = 0;
    int pages = 0;
    long listKb = 0;
};

Run generate(int count, report::PageList& out) {
    report::Report r;
    buildLedger(r);
    auto source = rows(count);
    Run run;
    const long before = residentKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    r.generate(source, out, [&](int pages) {
        if (pages == 1)
            run.firstPageMs = double(timer.nsecsElapsed()) / 1e6;
        return true;
    });
    run.totalMs = double(timer.nsecsElapsed()) / 1e6;
    run.pages = int(out.pages.size());
    run.listKb = residentKb("VmRSS:") - before;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    report::PageList warm;
    generate(200, warm);

    report::PageList small;
    const Run r10 = generate(10000, small);
    small = report::PageList();
    report::PageList big;
    const Run r50 = generate(50000, big);

    std::printf(
        "rows     pages  first page ms  total ms  first/total  page list MB (RSS growth)\n");
    for (const auto& [rowsCount, run] : {std::pair{10000, r10}, std::pair{50000, r50}})
        std::printf("%6d  %6d  %13.1f  %8.1f  %10.2f%%  %8.1f\n", rowsCount, run.pages,
                    run.firstPageMs, run.totalMs, 100.0 * run.firstPageMs / run.totalMs,
                    run.listKb / 1024.0);
    std::printf("linearity: 50,000 / 10,000 rows time ratio %.2f (5.00 is linear)\n",
                r50.totalMs / r10.totalMs);

    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    report::PdfExport().write(big, dir.filePath("bench.pdf"));
    const double pdfMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("PDF export of %d pages: %.1f ms, %.1f MB\n", r50.pages, pdfMs,
                QFile(dir.filePath("bench.pdf")).size() / 1048576.0);
    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    return 0;
}
