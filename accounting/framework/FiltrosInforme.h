#pragma once

#include "Integer.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Params;
class Statement;
class Transaction;
} // namespace db

// The entry filters of a report: what a filter dialog fills and a report procedure
// receives. A bound means something only while its flag is set. Query windows carry one
// set as their own filter fields; a report with several columns carries one per column.
struct TFiltrosAsiento {
    bool FiltraNumero = false;
    int NumeroDesde = 0;
    int NumeroHasta = 0;
    bool FiltraFecha = false;
    QDateTime FechaDesde; // only the date is used
    QDateTime FechaHasta;
    bool FiltraTiposAsiento = false;
    bool TiposAsientoSinCategorizar = false; // with the type filter: entries without a type too
    TIntegerList IdsTiposAsiento;            // ID_TIPO_ASIENTO, in the dialog's order
    bool FiltraAsientosEspeciales = false;
    TIntegerList IdsAsientosEspeciales; // ID_ASIENTO_ESPECIAL
};

// The account-code range of a report (codes, compared as text; not ids).
struct TFiltroCuentas {
    bool FiltraCuentas = false;
    QString CuentaDesde;
    QString CuentaHasta;
};

// How query windows hand their filters to a report procedure; every report procedure
// relies on it (see database/procedures/):
//   - every flag is 1 or 0 and is always set; a bound whose flag is 0 is set explicitly
//     null (the data layer refuses an unassigned parameter), so the procedure ignores it;
//   - dates go without their time of day; account bounds are codes as text;
//   - TIPOS_ASIENTO_SIN_CATEGORIZAR is 1 or 0 with the type filter, null without it;
//   - the selected type and kind ids travel as work rows (TMP_TIPOS_ASIENTO,
//     TMP_ASIENTOS_ESPECIALES) inserted in the window's own transaction before its data
//     set opens, each stamped with current_transaction.
// What the window relies on from every report procedure: only saved entries (VALIDO = 1)
// count; bounds are inclusive and a reversed range gives no rows; work rows are matched
// with EXISTS on ID_TRANSACCION = current_transaction, never joined, so an id stored twice
// counts once; with FILTRA_TIPOS_ASIENTO = 1 an entry passes when its type is among the
// rows, or when it has no type and TIPOS_ASIENTO_SIN_CATEGORIZAR = 1; with
// FILTRA_ASIENTOS_ESPECIALES = 1 only entries whose kind is among the rows pass (ordinary
// entries, without a kind, do not); sums and balances are NUMERIC(18,2); nothing is
// written or committed. A procedure that declares fewer inputs does not name the others.
namespace ParametrosInforme {

// FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA,
// FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES, each
// name followed by suffix (the column "1" or "2" of a comparative report).
void AsignarFiltrosAsiento(db::Params& params, const TFiltrosAsiento& filtros,
                           const QString& suffix = {});
// flagName (FILTRA_CUENTA; FILTRA_CUENTAS in the ledger's procedures), CUENTA_DESDE,
// CUENTA_HASTA.
void AsignarFiltroCuentas(db::Params& params, const TFiltroCuentas& filtro,
                          const QString& flagName = QStringLiteral("FILTRA_CUENTA"));

} // namespace ParametrosInforme

// The two work-row statements of a query window, in the window's transaction.
class TFilasTrabajo {
public:
    static const QString SqlTiposAsiento;
    static const QString SqlAsientosEspeciales;
    // The same with the column a row belongs to (parameter COLUMNA), for reports whose
    // columns each have their own filters.
    static const QString SqlTiposAsientoPorColumna;
    static const QString SqlAsientosEspecialesPorColumna;

    // One row per selected id of each filter that is set, in list order. Type rows carry
    // idEjercicio; with a column, every row carries it in COLUMNA (the statements must be
    // the column variants then).
    static void Insertar(db::Statement& sqlTmpTiposAsiento, db::Statement& sqlTmpAsientosEspeciales,
                         const TFiltrosAsiento& filtros, int idEjercicio,
                         std::optional<int> columna = std::nullopt);
};
