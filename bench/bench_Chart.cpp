// Opening the chart-of-accounts window (fully expanded tree) and generating its printed
// chart, over a year of 500 and of 5,000 accounts; prints each time and the growth from
// 500 to 5,000 (10 would be linear). Then adding one account to an open chart of 5,000 and
// of 20,000 accounts: the new row posted to the database and shown in the tree (target
// under 20 ms at 20,000, growth 5,000 -> 20,000 at most 4).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_Chart

#include "CompleteBook.h"
#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/InformePlanCuentas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/TreeList.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// Company 1, year 1 with n accounts: a tenth summarising in two levels, the rest postable
// spread under the second level; codes are the ids, eight digits.
QString chartSql(int n) {
    const int groups = std::max(1, n / 20);
    return QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Banco de Pruebas S.A.', null, '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 8, 1);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where ID_EMPRESA = 1;
set term ^ ;
execute block as
declare i integer = 1;
declare padre integer;
declare imputable smallint;
begin
  while (i <= %1) do
  begin
    if (i <= %2) then begin padre = null; imputable = 0; end
    else if (i <= 2 * %2) then begin padre = i - %2; imputable = 0; end
    else begin padre = %2 + 1 + mod(i, %2); imputable = 1; end
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION)
      values (:i, 1, :padre, 1, lpad(:i, 8, '0'), 'Cuenta ' || :i, :imputable, 1, 0, 0);
    i = i + 1;
  end
end^
set term ; ^
set generator GEN_CUENTAS_ID to %1;
)")
        .arg(n)
        .arg(groups);
}

struct Figures {
    double openMs;
    double printMs;
    int pages;
};

Figures measure(int n) {
    WindowFixture app(chartSql(n), Seeding::Bulk);
    bench::requireRows(app.path(), QStringLiteral("select count(*) from CUENTAS"), n, "accounts");
    Figures figures{};
    {
        QElapsedTimer timer;
        timer.start();
        auto* chart = new TfrmCuentas(frmMain);
        frmCuentas = chart;
        chart->show();
        QCoreApplication::processEvents(); // the expanded tree laid out and painted
        figures.openMs = double(timer.nsecsElapsed()) / 1e6;
        if (chart->dtsCuentas->recordCount() != n)
            std::fprintf(stderr, "expected %d accounts, read %d\n", n,
                         chart->dtsCuentas->recordCount());

        timer.restart();
        {
            // As Listar runs it: the tree follows the walk once, when it is done.
            chart->dtsCuentas->disableControls();
            TfrmInformePlanCuentas report(chart);
            figures.pages = int(report.Prepare().pages.size());
            chart->dtsCuentas->enableControls();
        }
        figures.printMs = double(timer.nsecsElapsed()) / 1e6;
        delete chart;
    }
    return figures;
}

// Milliseconds to add one account under a summarising account of an open chart of n
// accounts, as the account editor does it: insert (defaults from the selected account),
// the typed fields, post; the tree updated and painted. Best of five, the one before
// them a warm-up.
double measureAdd(int n) {
    WindowFixture app(chartSql(n), Seeding::Bulk);
    bench::requireRows(app.path(), QStringLiteral("select count(*) from CUENTAS"), n, "accounts");
    auto* chart = new TfrmCuentas(frmMain);
    frmCuentas = chart;
    chart->show();
    QCoreApplication::processEvents();
    db::DataSet* cuentas = chart->dtsCuentas;
    double best = 1e9;
    for (int attempt = 0; attempt < 6; ++attempt) {
        cuentas->locate(QStringLiteral("ID_CUENTA"), db::Value(qint64(n / 20 + 1)));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        cuentas->insert();
        cuentas->field(QStringLiteral("CODIGO"))
            .setValue(QStringLiteral("9%1").arg(n + attempt, 7, 10, QLatin1Char('0')));
        cuentas->field(QStringLiteral("DESCRIPCION")).setValue(QStringLiteral("Cuenta nueva"));
        cuentas->post();
        QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (attempt > 0)
            best = std::min(best, ms);
    }
    if (cuentas->recordCount() != n + 6)
        std::fprintf(stderr, "expected %d accounts, hold %d\n", n + 6, cuentas->recordCount());
    delete chart;
    return best;
}

} // namespace

int main(int argc, char** argv) try {
    ui::Application application(argc, argv);
    measure(500); // warm-up: fonts, styles and the engine's first attach
    const Figures small = measure(500);
    const Figures large = measure(5000);
    std::printf("chart of accounts     open (ms)   print generation (ms)   pages\n");
    std::printf("  500 accounts     %10.1f   %21.1f   %5d\n", small.openMs, small.printMs,
                small.pages);
    std::printf(" 5000 accounts     %10.1f   %21.1f   %5d\n", large.openMs, large.printMs,
                large.pages);
    std::printf("growth 500 -> 5000 (linear = 10, n log n = 13.7): open %.1f, print %.1f\n",
                large.openMs / small.openMs, large.printMs / small.printMs);
    const double add5k = measureAdd(5000);
    const double add20k = measureAdd(20000);
    std::printf("add one account      (ms)   target\n");
    std::printf(" 5000 accounts     %7.2f\n", add5k);
    std::printf("20000 accounts     %7.2f   < 20 ms\n", add20k);
    std::printf("growth 5000 -> 20000 (linear = 4): %.1f\n", add20k / add5k);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
