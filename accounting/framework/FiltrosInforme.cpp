/*
 * Turns the filter structs into the named parameters of a report procedure and writes the selected
 * entry-type and special-entry ids as work rows. The parameter writers set each filter's flag and
 * give its bounds either the real value or an explicit null. Insertar runs the caller's prepared
 * insert statements once per selected id and can tag each row with a column number. The SQL
 * constants are the texts those statements are prepared from: the plain variants, or the
 * PorColumna variants when Insertar gets a column.
 */
#include "FiltrosInforme.h"

#include "platform/db/Params.h"
#include "platform/db/Statement.h"

namespace {

// Flags go as the integers 1 and 0, not as booleans.
db::Value flag(bool set) {
    return set ? 1 : 0;
}

} // namespace

namespace ParametrosInforme {

void AsignarFiltrosAsiento(db::Params& params, const TFiltrosAsiento& f, const QString& suffix) {
    // With suffix "1", FILTRA_NUMERO is sent as FILTRA_NUMERO1; an empty suffix leaves the names
    // bare.
    const auto name = [&suffix](const char* base) { return QLatin1String(base) + suffix; };
    params.set(name("FILTRA_NUMERO"), flag(f.FiltraNumero));
    // Both branches assign the parameter, so every name is set on each call; db::Value() is the
    // null.
    params.set(name("NUMERO_DESDE"), f.FiltraNumero ? db::Value(f.NumeroDesde) : db::Value());
    params.set(name("NUMERO_HASTA"), f.FiltraNumero ? db::Value(f.NumeroHasta) : db::Value());
    params.set(name("FILTRA_FECHA"), flag(f.FiltraFecha));
    // date() drops the time of day kept in the QDateTime.
    params.set(name("FECHA_DESDE"), f.FiltraFecha ? db::Value(f.FechaDesde.date()) : db::Value());
    params.set(name("FECHA_HASTA"), f.FiltraFecha ? db::Value(f.FechaHasta.date()) : db::Value());
    params.set(name("FILTRA_TIPOS_ASIENTO"), flag(f.FiltraTiposAsiento));
    // This is null unless the type filter is on, even if Leer found the SIN CATEGORIZAR row
    // ticked.
    params.set(name("TIPOS_ASIENTO_SIN_CATEGORIZAR"),
               f.FiltraTiposAsiento ? flag(f.TiposAsientoSinCategorizar) : db::Value());
    // The special-entry ids are not parameters; they reach the procedure only as work rows.
    params.set(name("FILTRA_ASIENTOS_ESPECIALES"), flag(f.FiltraAsientosEspeciales));
}

// Only the flag name varies; CUENTA_DESDE and CUENTA_HASTA take no suffix.
void AsignarFiltroCuentas(db::Params& params, const TFiltroCuentas& f, const QString& flagName) {
    params.set(flagName, flag(f.FiltraCuentas));
    params.set(QStringLiteral("CUENTA_DESDE"),
               f.FiltraCuentas ? db::Value(f.CuentaDesde) : db::Value());
    params.set(QStringLiteral("CUENTA_HASTA"),
               f.FiltraCuentas ? db::Value(f.CuentaHasta) : db::Value());
}

} // namespace ParametrosInforme

// The row id comes from the generator and ID_TRANSACCION from current_transaction, so each row is
// tied to the transaction that inserted it.
const QString TFilasTrabajo::SqlTiposAsiento = QStringLiteral(
    "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, "
    "REF_EJERCICIO)\n"
    "values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, :REF_TIPO_ASIENTO, "
    ":REF_EJERCICIO)");

const QString TFilasTrabajo::SqlAsientosEspeciales =
    QStringLiteral("insert into TMP_ASIENTOS_ESPECIALES (ID_TMP_ASIENTO_ESPECIAL, ID_TRANSACCION, "
                   "REF_ASIENTO_ESPECIAL)\n"
                   "values (gen_id(GEN_TMP_ASIENTOS_ESPECIALES_ID, 1), current_transaction, "
                   ":REF_ASIENTO_ESPECIAL)");

const QString TFilasTrabajo::SqlTiposAsientoPorColumna = QStringLiteral(
    "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO, "
    "REF_EJERCICIO, COLUMNA)\n"
    "values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, :REF_TIPO_ASIENTO, "
    ":REF_EJERCICIO, :COLUMNA)");

const QString TFilasTrabajo::SqlAsientosEspecialesPorColumna =
    QStringLiteral("insert into TMP_ASIENTOS_ESPECIALES (ID_TMP_ASIENTO_ESPECIAL, ID_TRANSACCION, "
                   "REF_ASIENTO_ESPECIAL, COLUMNA)\n"
                   "values (gen_id(GEN_TMP_ASIENTOS_ESPECIALES_ID, 1), current_transaction, "
                   ":REF_ASIENTO_ESPECIAL, :COLUMNA)");

void TFilasTrabajo::Insertar(db::Statement& sqlTmpTiposAsiento,
                             db::Statement& sqlTmpAsientosEspeciales, const TFiltrosAsiento& f,
                             int idEjercicio, std::optional<int> columna) {
    // COLUMNA is set only when a column is given, since the plain statements have no such
    // parameter.
    const auto stamp = [&columna](db::Statement& statement) {
        if (columna)
            statement.params().set(QStringLiteral("COLUMNA"), *columna);
    };
    // A cleared flag or an empty id list inserts nothing.
    if (f.FiltraTiposAsiento) {
        for (const TInteger& id : f.IdsTiposAsiento) {
            // The same statement is executed once per id, with its parameters set again before
            // each run.
            sqlTmpTiposAsiento.params().set(QStringLiteral("REF_EJERCICIO"), idEjercicio);
            sqlTmpTiposAsiento.params().set(QStringLiteral("REF_TIPO_ASIENTO"), id.Value);
            stamp(sqlTmpTiposAsiento);
            sqlTmpTiposAsiento.execute();
        }
    }
    if (f.FiltraAsientosEspeciales) {
        // Special-entry rows carry no fiscal year.
        for (const TInteger& id : f.IdsAsientosEspeciales) {
            sqlTmpAsientosEspeciales.params().set(QStringLiteral("REF_ASIENTO_ESPECIAL"), id.Value);
            stamp(sqlTmpAsientosEspeciales);
            sqlTmpAsientosEspeciales.execute();
        }
    }
}
