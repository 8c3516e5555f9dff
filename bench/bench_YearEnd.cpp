// The year-end processes over a year of 1,000,000 entry lines, each run end to end as its
// dialog runs it (its own transaction, the procedure, the commit), against a trial balance
// (BALANCE_SALDOS fetched whole) of the same year, printed beside the target: each within
// 2x of the trial balance. The server's database engine runs in this process (embedded), so
// the peak resident memory printed covers the engine too.
//
//     build/bench/bench_YearEnd [lines] [lines per entry]      (default 1000000 4)

#include "CompleteBook.h"
#include "ConnectedDatabase.h"
#include "ProcessMemory.h"

#include "accounting/processes/ProcesoEjercicio.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Year 1 (2026) of company 1 and the empty year 2 (2027). Chart: 40 asset accounts, capital
// and the result account of the equity chapter, 10 revenue and 10 expense accounts. Every
// entry sells (asset debit, revenue credit) and pays an expense (expense debit, asset
// credit), in as many line pairs as asked; entries are dated all over the year regardless
// of their numbers, so renumbering moves nearly every one. Written by the server itself.
QString booksSql(int lines, int perEntry)
{
    QString sql = QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (1, 'Quorlane S.A.', '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);
set term ^ ;
execute block as
declare i integer = 0;
declare k integer;
declare asiento integer;
declare linea integer = 0;
declare importe numeric(9,2);
begin
  while (i < 40) do
  begin
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (10 + :i, 1, null, 1, '1101' || lpad(:i, 2, '0'), 'Activo ' || :i, 1, 1, 0, 0, 0);
    i = i + 1;
  end
  insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
    SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
    values (60, 1, null, 3, '310000', 'Capital', 1, 2, 0, 0, 0);
  insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
    SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
    values (61, 1, null, 3, '320000', 'Resultados del ejercicio', 1, 2, 0, 0, 0);
  i = 0;
  while (i < 10) do
  begin
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (70 + :i, 1, null, 4, '4100' || lpad(:i, 2, '0'), 'Ventas ' || :i, 1, 2, 0, 0, 0);
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (80 + :i, 1, null, 5, '5100' || lpad(:i, 2, '0'), 'Gastos ' || :i, 1, 1, 0, 0, 0);
    i = i + 1;
  end
  i = 0;
  while (i < %1) do
  begin
    asiento = :i + 100;
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
      values (:asiento, 1, null, 1, :i + 1, dateadd(mod(:i * 7919, 365) day to date '2026-01-01'), 'Operación', null);
    k = 0;
    while (k < %2) do
    begin
      importe = 1 + mod(:i * 31 + :k, 100000) / 100.00;
      insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
        values (:linea, :asiento, iif(mod(:k, 2) = 0, 10 + mod(:i + :k, 40), 80 + mod(:i, 10)), null, :importe, null);
      insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
        values (:linea + 1, :asiento, iif(mod(:k, 2) = 0, 70 + mod(:i, 10), 10 + mod(:i + :k + 7, 40)), null, null, :importe);
      linea = linea + 2;
      k = k + 1;
    end
    i = i + 1;
  end
end^
set term ; ^
set generator GEN_CUENTAS_ID to 100;
set generator GEN_ASIENTOS_ID to %3;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to %4;
commit;
)");
    const int entries = lines / perEntry;
    return sql.arg(entries).arg(perEntry / 2).arg(entries + 200).arg(lines + 200);
}

// Seconds one run takes in its own transaction of the given kind, committed at the end.
double timed(db::Database& database, db::Transaction::Kind kind, const std::function<void(db::Transaction&)>& run)
{
    db::Transaction transaction(database, kind);
    QElapsedTimer timer;
    timer.start();
    transaction.start();
    run(transaction);
    transaction.commit();
    return timer.nsecsElapsed() / 1e9;
}

// The trial balance as its query window opens it, best of two runs.
double trialBalance(db::Database& database)
{
    double best = 0;
    for (int run = 0; run < 2; ++run) {
        db::Transaction transaction(database, db::Transaction::Kind::Snapshot);
        transaction.start();
        db::DataSet balance(transaction);
        balance.setSelectSql(QStringLiteral("select * from BALANCE_SALDOS(1, 0, null, null, 0, null, null, 0, null,"
                                            " null, 0, null, 0)"));
        QElapsedTimer timer;
        timer.start();
        balance.open();
        while (!balance.eof())
            balance.next();
        const double seconds = timer.nsecsElapsed() / 1e9;
        transaction.rollback();
        if (run == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

void report(const char* what, double seconds, double anchor)
{
    std::printf("%-52s %7.2f s  ratio to the trial balance %.2f (target <= 2.00)\n", what, seconds, seconds / anchor);
}

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int perEntry = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 4;
    QElapsedTimer timer;
    timer.start();
    auto books = std::make_unique<ConnectedDatabase>(booksSql(lines, perEntry), Seeding::Bulk);
    bench::requireLines(books->file.path(), lines / perEntry * (perEntry / 2) * 2);
    std::printf("books: %d lines in %d entries (%d lines each) written in %.1f s\n", lines, lines / perEntry,
                perEntry, timer.nsecsElapsed() / 1e9);
    db::Database& database = books->database;

    const double balance = trialBalance(database);
    std::printf("%-52s %7.2f s\n", "trial balance (BALANCE_SALDOS, every row fetched)", balance);

    procesos::PasosCierre pasos;
    pasos.cuentaResultado = 61;
    const double close = timed(database, db::Transaction::Kind::ReadCommittedLatest, [&](db::Transaction& t) {
        procesos::cerrarEjercicio(t, 1, pasos);
    });
    report("close: result entry, closing entry, closed mark", close, balance);

    const double copy = timed(database, db::Transaction::Kind::Snapshot, [](db::Transaction& t) {
        procesos::trasladarDatos(t, 1, 2, procesos::DatosATrasladar());
    });
    std::printf("%-52s %7.2f s\n", "copy of master data into the next year", copy);
    const double opening = timed(database, db::Transaction::Kind::ReadCommitted,
                                 [](db::Transaction& t) { procesos::generarAsientoApertura(t, 2, 1); });
    report("opening entry of the next year", opening, balance);

    // Renumbering needs the year open again.
    timed(database, db::Transaction::Kind::ReadCommitted, [](db::Transaction& t) {
        db::Statement(t, QStringLiteral("update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = 1")).execute();
    });
    const double renumber = timed(database, db::Transaction::Kind::ReadCommittedLatest,
                                  [](db::Transaction& t) { procesos::renumerarAsientos(t, 1); });
    report("renumbering by date (nearly every entry moves)", renumber, balance);

    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
