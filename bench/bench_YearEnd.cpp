// The year-end processes over a year of 1,000,000 entry lines, each run end to end as its
// dialog runs it (its own transaction, the procedure, the commit), each beside the plain work
// it cannot do with less, measured in the same run and printed with the ratio and its target:
//
// - the close (result entry, closing entry, closed mark) against a trial balance of the same
//   year (BALANCE_SALDOS fetched whole), both taken three times, interleaved, close -> undo ->
//   close; target within 1.2x (medians);
// - renumbering by date against one update pass over every header of the year (each number
//   written once), each three times on a fresh copy of the same book; target within 1.5x
//   (medians);
// - the opening entry of the next year against the trial balance; target within 2x.
//
// The book is written in chunks and counted before anything is timed; a book that is not
// complete ends the benchmark with status 1. The database engine runs in this process
// (embedded), so the peak resident memory printed covers the engine too.
//
//     build/bench/bench_YearEnd [lines] [lines per entry]      (default 1000000 4)

#include "CompleteBook.h"
#include "Isql.h"
#include "ProcessMemory.h"
#include "RunConditions.h"
#include "TestDatabase.h"

#include "accounting/processes/ProcesoEjercicio.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Year 1 (2026) of company 1 and the empty year 2 (2027). Chart: 40 asset accounts, capital
// and the result account of the equity chapter, 10 revenue and 10 expense accounts.
const char* const kChartSql = R"(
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
end^
set term ; ^
set generator GEN_CUENTAS_ID to 100;
commit;
)";

// Entries first to last - 1 of the year: each sells (asset debit, revenue credit) and pays an
// expense (expense debit, asset credit), in pairs of lines; entries are dated all over the
// year regardless of their numbers, so renumbering moves nearly every one.
QString entriesSql(int first, int last, int pairs) {
    return QStringLiteral(R"(
set term ^ ;
execute block as
declare i integer = %1;
declare k integer;
declare asiento integer;
declare linea integer = %4;
declare importe numeric(9,2);
begin
  while (i < %2) do
  begin
    asiento = :i + 100;
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
      values (:asiento, 1, null, 1, :i + 1, dateadd(mod(:i * 7919, 365) day to date '2026-01-01'), 'Operación', null);
    k = 0;
    while (k < %3) do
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
commit;
)")
        .arg(first)
        .arg(last)
        .arg(pairs)
        .arg(qint64(first) * pairs * 2);
}

void runScript(const QString& database, const QString& sql) {
    const IsqlResult result = isqlRun(database, sql);
    if (!result.succeeded())
        throw std::runtime_error(("the book was not written: " + result.output).toStdString());
}

// Writes the book in chunks well inside isql's time limit and counts it.
void writeBook(const QString& database, int entries, int pairs) {
    runScript(database, QString::fromUtf8(kChartSql));
    const int chunk = std::max(1, 250000 / (2 * pairs));
    for (int first = 0; first < entries; first += chunk)
        runScript(database, entriesSql(first, std::min(entries, first + chunk), pairs));
    runScript(database, QStringLiteral("set generator GEN_ASIENTOS_ID to %1;\n"
                                       "set generator GEN_MOVIMIENTOS_ASIENTO_ID to %2;\ncommit;\n")
                            .arg(entries + 200)
                            .arg(qint64(entries) * pairs * 2 + 200));
    const QString headers = isqlValue(database, QStringLiteral("select count(*) from ASIENTOS;"));
    const QString lines =
        isqlValue(database, QStringLiteral("select count(*) from MOVIMIENTOS_ASIENTO;"));
    if (headers.toLongLong() != entries || lines.toLongLong() != qint64(entries) * pairs * 2)
        throw std::runtime_error(
            QStringLiteral("the book holds %1 entries and %2 lines, not %3 and %4")
                .arg(headers, lines)
                .arg(entries)
                .arg(qint64(entries) * pairs * 2)
                .toStdString());
}

// Seconds one run takes in its own transaction of the given kind, committed at the end.
// A close and a renumbering run, as their dialogs run them, with the entries reserved.
enum class Entries { Shared, Reserved };

double timed(db::Database& database, db::Transaction::Kind kind,
             const std::function<void(db::Transaction&)>& run, Entries entries = Entries::Shared) {
    db::Transaction transaction(database, kind);
    if (entries == Entries::Reserved)
        procesos::reservarAsientos(transaction);
    QElapsedTimer timer;
    timer.start();
    transaction.start();
    run(transaction);
    transaction.commit();
    return timer.nsecsElapsed() / 1e9;
}

void execute(db::Database& database, const QString& sql) {
    timed(database, db::Transaction::Kind::ReadCommitted,
          [&](db::Transaction& t) { db::Statement(t, sql).execute(); });
}

// The trial balance as its query window opens it.
double trialBalance(db::Database& database) {
    db::Transaction transaction(database, db::Transaction::Kind::Snapshot);
    transaction.start();
    db::DataSet balance(transaction);
    balance.setSelectSql(
        QStringLiteral("select * from BALANCE_SALDOS(1, 0, null, null, 0, null, null, 0, null,"
                       " null, 0, null, 0)"));
    QElapsedTimer timer;
    timer.start();
    balance.open();
    while (!balance.eof())
        balance.next();
    const double seconds = timer.nsecsElapsed() / 1e9;
    transaction.rollback();
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Pages this connection has written and records it has updated so far.
struct Work {
    qint64 pagesWritten = 0;
    qint64 recordsUpdated = 0;
};

Work operator-(const Work& after, const Work& before) {
    return {after.pagesWritten - before.pagesWritten, after.recordsUpdated - before.recordsUpdated};
}

Work workSoFar(db::Database& database) {
    Work work;
    timed(database, db::Transaction::Kind::ReadCommitted, [&](db::Transaction& t) {
        db::Statement stats(
            t,
            QStringLiteral("select I.MON$PAGE_WRITES, R.MON$RECORD_UPDATES from MON$ATTACHMENTS A"
                           " join MON$IO_STATS I on I.MON$STAT_ID = A.MON$STAT_ID"
                           " join MON$RECORD_STATS R on R.MON$STAT_ID = A.MON$STAT_ID"
                           " where A.MON$ATTACHMENT_ID = current_connection"));
        stats.execute();
        if (stats.next()) {
            work.pagesWritten = stats.value(0).toString().toLongLong();
            work.recordsUpdated = stats.value(1).toString().toLongLong();
        }
    });
    return work;
}

// A fresh copy of a book that no connection holds, open on a connection of its own; the copy
// goes with the object.
struct CopiedBook {
    explicit CopiedBook(const QString& original) {
        const QString path = folder.filePath(QStringLiteral("COPIA.FDB"));
        if (!folder.isValid() || !QFile::copy(original, path))
            throw std::runtime_error("the book could not be copied");
        database.setDatabaseName(path);
        database.open();
    }
    QTemporaryDir folder;
    db::Database database;
};

// Renumbering must have numbered the year 1 to n, in date order.
void requireRenumbered(db::Database& database) {
    timed(database, db::Transaction::Kind::ReadCommitted, [](db::Transaction& t) {
        db::Statement check(
            t, QStringLiteral("select count(*) - max(NUMERO), min(NUMERO),"
                              " (select count(*) from ASIENTOS A join ASIENTOS B"
                              "    on B.REF_EJERCICIO = A.REF_EJERCICIO and B.NUMERO = A.NUMERO + 1"
                              "  where A.REF_EJERCICIO = 1 and B.FECHA < A.FECHA)"
                              " from ASIENTOS where REF_EJERCICIO = 1"));
        check.execute();
        if (!check.next() || check.value(0).toInt() != 0 || check.value(1).toInt() != 1 ||
            check.value(2).toInt() != 0)
            throw std::runtime_error("renumbering left the year out of date order or with gaps");
    });
}

void report(const char* what, double seconds, double anchor, const char* anchorName,
            double target) {
    std::printf("%-50s %7.2f s  %.2fx %s (target <= %.2f)\n", what, seconds, seconds / anchor,
                anchorName, target);
}

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int perEntry = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 4;
    const int pairs = std::max(1, perEntry / 2);
    const int entries = lines / (2 * pairs);
    bench::printConditions("at the start");
    QElapsedTimer timer;
    timer.start();
    TestDatabase book;
    writeBook(book.path(), entries, pairs);
    std::printf("book: %lld lines in %d entries (%d lines each), written and counted in %.1f s\n",
                qint64(entries) * pairs * 2, entries, pairs * 2, timer.nsecsElapsed() / 1e9);

    // The book as written, never opened, for the renumbering rounds.
    QTemporaryDir pristineFolder;
    const QString pristine = pristineFolder.filePath(QStringLiteral("LIBRO.FDB"));
    if (!pristineFolder.isValid() || !QFile::copy(book.path(), pristine))
        throw std::runtime_error("the book could not be copied");
    const QString updatePass =
        QStringLiteral("update ASIENTOS set NUMERO = -NUMERO where REF_EJERCICIO = 1");
    for (const QString& line :
         isqlRun(pristine, "set planonly;\n" + updatePass + ";\n").output.split(u'\n'))
        if (line.startsWith(QLatin1String("PLAN")))
            std::printf("update pass over the year's headers: %s\n", qPrintable(line));

    db::Database database;
    database.setDatabaseName(book.path());
    database.open();

    procesos::PasosCierre pasos;
    pasos.cuentaResultado = 61;
    std::vector<double> balances;
    std::vector<double> closes;
    for (int round = 0; round < 3; ++round) {
        if (round > 0)
            execute(database,
                    QStringLiteral("update EJERCICIOS set CERRADO = 0 where ID_EJERCICIO = 1"));
        balances.push_back(trialBalance(database));
        closes.push_back(timed(
            database, db::Transaction::Kind::ReadCommittedLatest,
            [&](db::Transaction& t) { procesos::cerrarEjercicio(t, 1, pasos); },
            Entries::Reserved));
        std::printf("round %d: trial balance %.2f s, close %.2f s\n", round + 1, balances.back(),
                    closes.back());
    }
    const double balance = median(balances);
    std::printf("%-50s %7.2f s  (median of 3)\n",
                "trial balance (BALANCE_SALDOS, every row fetched)", balance);
    report("close: result entry, closing entry, closed mark", median(closes), balance,
           "the trial balance", 1.2);

    const double copyTime =
        timed(database, db::Transaction::Kind::Snapshot, [](db::Transaction& t) {
            procesos::trasladarDatos(t, 1, 2, procesos::DatosATrasladar());
        });
    std::printf("%-50s %7.2f s\n", "copy of master data into the next year", copyTime);
    const double opening =
        timed(database, db::Transaction::Kind::ReadCommitted,
              [](db::Transaction& t) { procesos::generarAsientoApertura(t, 2, 1); });
    report("opening entry of the next year", opening, balance, "the trial balance", 2.0);
    database.close();

    std::vector<double> passes;
    std::vector<double> renumberings;
    Work passWork;
    Work renumberWork;
    for (int round = 0; round < 3; ++round) {
        {
            CopiedBook copy(pristine);
            const Work before = workSoFar(copy.database);
            passes.push_back(
                timed(copy.database, db::Transaction::Kind::ReadCommittedLatest,
                      [&](db::Transaction& t) { db::Statement(t, updatePass).execute(); }));
            passWork = workSoFar(copy.database) - before;
        }
        {
            CopiedBook copy(pristine);
            const Work before = workSoFar(copy.database);
            renumberings.push_back(timed(
                copy.database, db::Transaction::Kind::ReadCommittedLatest,
                [](db::Transaction& t) { procesos::renumerarAsientos(t, 1); }, Entries::Reserved));
            renumberWork = workSoFar(copy.database) - before;
            requireRenumbered(copy.database);
        }
        std::printf("round %d: update pass %.2f s, renumbering %.2f s\n", round + 1, passes.back(),
                    renumberings.back());
    }
    const double pass = median(passes);
    std::printf("%-50s %7.2f s  (median of 3; %lld header writes, %lld pages written)\n",
                "one update pass over the year's headers", pass, passWork.recordsUpdated,
                passWork.pagesWritten);
    report("renumbering by date (nearly every entry moves)", median(renumberings), pass,
           "the update pass", 1.5);
    std::printf("%-50s  (%lld header writes, %lld pages written)\n", "",
                renumberWork.recordsUpdated, renumberWork.pagesWritten);

    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    bench::printConditions("at the end");
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
