// The report procedures over a year of 1,000,000 entry lines, each fetched whole through
// the data layer as its window does, against the select a developer would write by hand
// for the same rows (a plain indexed select, or the aggregate-first query), printed beside
// the targets.
//
//     build/bench/bench_ReportProcedures [lines [only]]   (default 1000000; "only" runs just
//                                                         the comparisons whose name starts so)

#include "CompleteBook.h"
#include "ConnectedDatabase.h"
#include "ProcessMemory.h"
#include "ReportBooks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Timing {
    double seconds = 0;
    int rows = 0;
};

// Best of two runs, each in a snapshot transaction of its own, as a report window opens.
Timing fetch(db::Database& database, const QString& workRows, const QString& select)
{
    Timing best;
    for (int run = 0; run < 2; ++run) {
        db::Transaction t(database, db::Transaction::Kind::Snapshot);
        t.start();
        if (!workRows.isEmpty()) {
            for (const QString& insert : workRows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                db::Statement statement(t, insert);
                statement.execute();
            }
        }
        db::DataSet ds(t);
        ds.setSelectSql(select);
        QElapsedTimer timer;
        timer.start();
        ds.open();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (run == 0 || seconds < best.seconds)
            best = {seconds, ds.recordCount()};
        t.rollback();
    }
    return best;
}

QString onlyPrefix;

void compare(db::Database& database, const char* what, const QString& workRows, const QString& procedure,
             const QString& byHand, double target)
{
    if (!QString::fromUtf8(what).startsWith(onlyPrefix))
        return;
    const Timing p = fetch(database, workRows, procedure);
    const Timing h = fetch(database, workRows, byHand);
    std::printf("%-58s %8d rows %6.2f s  by hand %8d rows %6.2f s  ratio %.2f (target <= %.2f)\n", what, p.rows,
                p.seconds, h.rows, h.seconds, p.seconds / h.seconds, target);
}

const QString kLedgerLines = QStringLiteral(
    "select A.NUMERO, A.FECHA, A.CONCEPTO, M.REF_CUENTA, M.ID_MOVIMIENTO, M.LEYENDA, M.DEBE, M.HABER"
    " from MOVIMIENTOS_ASIENTO M join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO"
    " join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA"
    " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %1 order by C.CODIGO, A.FECHA, A.NUMERO, M.ID_MOVIMIENTO");

const QString kPerAccount = QStringLiteral(
    "select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION as CAPITULO, %1"
    " from (select M.REF_CUENTA, %2 from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
    " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 %3 group by M.REF_CUENTA) S"
    " join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA join LOOKUP_CAPITULOS L on L.ID_CAPITULO = C.REF_CAPITULO"
    " order by C.REF_CAPITULO, C.CODIGO");

QString sums(const QString& pattern, int from, int to)
{
    QStringList list;
    for (int k = from; k <= to; ++k)
        list << pattern.arg(k);
    return list.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char** argv) try {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    onlyPrefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QElapsedTimer timer;
    timer.start();
    auto books = std::make_unique<ConnectedDatabase>(booksSql(lines), Seeding::Bulk);
    bench::requireLines(books->file.path(), booksLines(lines));
    std::printf("books: %d lines written in %.1f s\n", lines, timer.nsecsElapsed() / 1e9);
    db::Database& database = books->database;

    const QString none10 = QStringLiteral("0, null, null, 0, null, null, 0, null, 0");
    const QString none13 = QStringLiteral("0, null, null, 0, null, null, 0, null, null, 0, null, 0");
    const QString noLedger = QStringLiteral("0, null, null, %1, 0, null, 0");

    compare(database, "INFORME_MAYOR, busiest account (half the lines)", {},
            "select * from INFORME_MAYOR(1, 0, 0, " + noLedger.arg("1, '400000', '400000'") + ")",
            kLedgerLines.arg("and M.REF_CUENTA = 9"), 1.2);
    compare(database, "INFORME_MAYOR, every account", {},
            "select * from INFORME_MAYOR(1, 0, 0, " + noLedger.arg("0, null, null") + ")", kLedgerLines.arg(QString()),
            1.25);
    compare(database, "INFORME_MAYOR, every account, carried balance from July", {},
            "select * from INFORME_MAYOR(1, 1, 0, 1, '2026-07-01', '2026-12-31', 0, null, null, 0, null, 0)",
            kLedgerLines.arg("and A.FECHA between '2026-07-01' and '2026-12-31'"), 1.25);
    compare(database, "INFORME_DIARIO (journal lines)", {}, "select * from INFORME_DIARIO(1, " + none10 + ")",
            "select M.REF_ASIENTO, M.REF_CUENTA, C.CODIGO, C.DESCRIPCION, M.LEYENDA, M.DEBE, M.HABER, A.NUMERO,"
            " A.FECHA, A.CONCEPTO from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
            " join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA where A.REF_EJERCICIO = 1 and A.VALIDO = 1"
            " order by A.NUMERO, A.ID_ASIENTO, M.ID_MOVIMIENTO",
            1.2);

    const QString sumsDebitCredit = QStringLiteral("sum(M.DEBE) as DEBITOS, sum(M.HABER) as CREDITOS");
    compare(database, "BALANCE_SALDOS", {}, "select * from BALANCE_SALDOS(1, " + none13 + ")",
            kPerAccount.arg("S.DEBITOS, S.CREDITOS", sumsDebitCredit, QString()), 1.2);
    const QString typeRows = QStringLiteral(
        "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, REF_EJERCICIO)"
        " values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, 1, 1);"
        "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, REF_EJERCICIO)"
        " values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, 1, 1);");
    compare(database, "BALANCE_SALDOS, type 1 (twice) and SIN CATEGORIZAR", typeRows,
            "select * from BALANCE_SALDOS(1, 0, null, null, 0, null, null, 0, null, null, 1, 1, 0)",
            kPerAccount.arg("S.DEBITOS, S.CREDITOS", sumsDebitCredit,
                            "and (A.REF_TIPO_ASIENTO is null or A.REF_TIPO_ASIENTO = 1)"),
            1.2);
    compare(database, "BALANCE_PRESENTACION", {}, "select * from BALANCE_PRESENTACION(1, " + none10 + ")",
            "select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, S.SALDO from CUENTAS C left join"
            " (select M.REF_CUENTA, sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)) as SALDO"
            " from ASIENTOS A join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO"
            " where A.REF_EJERCICIO = 1 and A.VALIDO = 1 group by M.REF_CUENTA) S on S.REF_CUENTA = C.ID_CUENTA"
            " where C.REF_EJERCICIO = 1 order by C.CODIGO",
            1.2);

    const QString importe = QStringLiteral("coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)");
    compare(database, "BALANCE_COMPARATIVO, January against February", {},
            "select * from BALANCE_COMPARATIVO(1, 0, null, null, 1, '2026-01-01', '2026-01-31', 0, null, 0,"
            " 0, null, null, 1, '2026-02-01', '2026-02-28', 0, null, 0, 0, null, null)",
            kPerAccount.arg("S.SALDO1, S.SALDO2",
                            "sum(iif(A.FECHA between '2026-01-01' and '2026-01-31', " + importe +
                                ", 0)) as SALDO1, sum(iif(A.FECHA between '2026-02-01' and '2026-02-28', " + importe +
                                ", 0)) as SALDO2",
                            QString()),
            1.2);
    QString months;
    QString monthSums;
    for (int k = 1; k <= 12; ++k) {
        const QString from = QStringLiteral("'2026-%1-01'").arg(k, 2, 10, QLatin1Char('0'));
        const QString to = QStringLiteral("dateadd(-1 day to dateadd(1 month to date %1))").arg(from);
        months += QStringLiteral("insert into TMP_BALANCE_EVOLUTIVO (ID_TMP_BALANCE_EVOLUTIVO, ID_TRANSACCION,"
                                 " COLUMNA, FILTRA_NUMERO, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA,"
                                 " FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES)"
                                 " values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, 1), current_transaction, %1, 0, 1,"
                                 " %2, %3, 0, 0, 0);")
                      .arg(k)
                      .arg(from, to);
        monthSums += QStringLiteral("%1sum(iif(A.FECHA between %2 and %3, %4, 0)) as SALDO%5")
                         .arg(k == 1 ? QString() : QStringLiteral(", "), from, to, importe)
                         .arg(k);
    }
    compare(database, "BALANCE_EVOLUTIVO, twelve months", months,
            "select * from BALANCE_EVOLUTIVO(1, 0, null, null)",
            kPerAccount.arg(sums(QStringLiteral("S.SALDO%1"), 1, 12), monthSums, QString()), 1.2);
    if (onlyPrefix.isEmpty()) {
    const Timing trial = fetch(database, {}, "select * from BALANCE_SALDOS(1, " + none13 + ")");
    const Timing twelve = fetch(database, months, "select * from BALANCE_EVOLUTIVO(1, 0, null, null)");
    std::printf("%-58s %6.2f s = %.2f trial balances (target <= 12, ideally little more than 1)\n",
                "BALANCE_EVOLUTIVO, twelve months, against BALANCE_SALDOS", twelve.seconds,
                twelve.seconds / trial.seconds);
    }
    compare(database, "INFORME_CENTROS_DE_COSTOS", {}, "select * from INFORME_CENTROS_DE_COSTOS(1, " + none13 + ")",
            kPerAccount.arg(sums(QStringLiteral("S.C%1"), 1, 8) + ", S.TOTAL",
                            sums("sum(iif(M.REF_CENTRO_COSTO = %1, " + importe + ", 0)) as C%1", 1, 8) + ", sum(" +
                                importe + ") as TOTAL",
                            QString()),
            1.2);
    std::printf("peak resident memory of the process: %.1f MB\n", residentKb("VmHWM:") / 1024.0);
    return 0;
} catch (const std::exception& e) {
    return bench::stopped(e);
}
