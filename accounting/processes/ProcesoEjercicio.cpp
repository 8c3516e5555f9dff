/*
 * Runs the year-end steps as stored procedures and statements inside the caller's transaction, and
 * commits none of them. A close or a renumbering first starts its transaction through
 * iniciarConAsientosReservados. That call reserves ASIENTOS and MOVIMIENTOS_ASIENTO for protected
 * write. If the start meets a lock conflict, it probes with a second short transaction to tell a
 * held reservation from pending writers, then rethrows with a sentence naming the refused process.
 * enteroDe turns a combo's value into a key and refuses an empty one before any step runs.
 */
#include "ProcesoEjercicio.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/ui/ErrorMessages.h"

#include <QStringList>

namespace procesos {

// Each flag runs its step only when set, so with all three false nothing is sent to the database.
// cuentaResultado is converted only when refundicionCuentas is set, so a null account throws from
// enteroDe before GENERAR_ASIENTO_RESULTADO executes.
void cerrarEjercicio(db::Transaction& transaction, int idEjercicio, const PasosCierre& pasos) {
    if (pasos.refundicionCuentas) {
        db::StoredProc prcAsientoResultado(transaction,
                                           QStringLiteral("GENERAR_ASIENTO_RESULTADO"));
        prcAsientoResultado.setInput(QStringLiteral("ID_EJERCICIO"), idEjercicio);
        prcAsientoResultado.setInput(QStringLiteral("ID_CUENTA_RESULTADO"),
                                     enteroDe(pasos.cuentaResultado));
        prcAsientoResultado.execute();
    }
    if (pasos.cierrePatrimonio) {
        db::StoredProc prcCierrePatrimonio(transaction,
                                           QStringLiteral("GENERAR_CIERRE_PATRIMONIO"));
        prcCierrePatrimonio.setInput(QStringLiteral("ID_EJERCICIO"), idEjercicio);
        prcCierrePatrimonio.execute();
    }
    if (pasos.marcarCerrado) {
        db::Statement marca(transaction, QStringLiteral("update EJERCICIOS set CERRADO = 1\n"
                                                        "where ID_EJERCICIO = :ID_EJERCICIO"));
        marca.params().set(QStringLiteral("ID_EJERCICIO"), idEjercicio);
        marca.execute();
    }
}

void renumerarAsientos(db::Transaction& transaction, int idEjercicio) {
    db::StoredProc prcRenumerarAsientos(transaction, QStringLiteral("RENUMERAR_ASIENTOS"));
    prcRenumerarAsientos.setInput(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    prcRenumerarAsientos.execute();
}

namespace {

// The function-local static is built once, on the first call, so the reservation and the probe
// always name the same two tables.
const QStringList& tablasAsientos() {
    static const QStringList tablas = {QStringLiteral("ASIENTOS"),
                                       QStringLiteral("MOVIMIENTOS_ASIENTO")};
    return tablas;
}

// Whether another transaction holds the entries reserved, as a close or a renumbering does.
// The engine's refusal of a reservation says only "lock conflict", for a writer not ended as
// for another reservation; a transaction that shares the right to write the entries tells
// them apart: writers let it start, a reservation does not. It starts and ends at once.
bool asientosReservadosPorOtro(db::Database& database) {
    // The probe opens on the same database as the refused transaction, so it meets the same
    // holders of the tables.
    db::Transaction prueba(database, db::Transaction::Kind::ReadCommitted);
    prueba.setSharedWriteTables(tablasAsientos());
    try {
        prueba.start();
    } catch (const db::DatabaseError& error) {
        // Any other error does not answer the question and propagates to the caller unchanged.
        if (!error.hasCode(db::codes::lockConflict))
            throw;
        return true;
    }
    // The start succeeded, so no reservation is held elsewhere; the probe wrote nothing and is
    // ended at once so it does not hold the tables itself.
    prueba.rollback();
    return false;
}

} // namespace

// This only sets the tables on the transaction, and the reservation takes hold at start(), so it
// must be called before the transaction starts.
void reservarAsientos(db::Transaction& transaction) {
    transaction.setProtectedWriteTables(tablasAsientos());
}

// The first start is the real attempt, and the probe runs only on a lock conflict. For example, an
// entry open in an editor makes start() fail with lockConflict; the probe then starts, because
// writers allow shared write, and returns false, so the sentence about open entries is thrown.
void iniciarConAsientosReservados(db::Transaction& transaction, const QString& proceso) {
    reservarAsientos(transaction);
    try {
        transaction.start();
    } catch (const db::DatabaseError& error) {
        if (!error.hasCode(db::codes::lockConflict))
            throw;
        // Another close or renumbering holds the reservation.
        if (asientosReservadosPorOtro(transaction.database()))
            throw error.withSentence(ui::ErrorMessages::entriesReservedElsewhere(
                QStringLiteral("no se puede %1").arg(proceso)));
        // The conflict came from writers that have not ended.
        throw error.withSentence(
            QStringLiteral("Hay asientos abiertos o cambios en asientos sin confirmar, en esta u "
                           "otras ventanas o en otros programas: no se puede %1 mientras tanto. "
                           "Vuelva a intentarlo cuando terminen.")
                .arg(proceso));
    }
}

// Passes the current year and the earlier year whose closing entry the procedure works from; the
// procedure does the work and nothing is committed here.
void generarAsientoApertura(db::Transaction& transaction, int idEjercicio, int idEjercicioCierre) {
    db::StoredProc prcGenerarAsientoApertura(transaction,
                                             QStringLiteral("GENERAR_ASIENTO_APERTURA"));
    prcGenerarAsientoApertura.setInput(QStringLiteral("ID_EJERCICIO"), idEjercicio);
    prcGenerarAsientoApertura.setInput(QStringLiteral("ID_EJERCICIO_CIERRE"), idEjercicioCierre);
    prcGenerarAsientoApertura.execute();
}

// Each flag is sent as the integer 1 or 0; with every flag false the procedure is still called.
void trasladarDatos(db::Transaction& transaction, int idEjercicioFuente, int idEjercicioDestino,
                    const DatosATrasladar& datos) {
    db::StoredProc prcTrasladoDatos(transaction, QStringLiteral("TRASLADAR_DATOS"));
    prcTrasladoDatos.setInput(QStringLiteral("ID_EJERCICIO_FUENTE"), idEjercicioFuente);
    prcTrasladoDatos.setInput(QStringLiteral("ID_EJERCICIO_DESTINO"), idEjercicioDestino);
    prcTrasladoDatos.setInput(QStringLiteral("COPIAR_CUENTAS"), datos.cuentas ? 1 : 0);
    prcTrasladoDatos.setInput(QStringLiteral("COPIAR_CENTROS_COSTOS"), datos.centrosCostos ? 1 : 0);
    prcTrasladoDatos.setInput(QStringLiteral("COPIAR_TIPOS_ASIENTO"), datos.tiposAsiento ? 1 : 0);
    prcTrasladoDatos.setInput(QStringLiteral("COPIAR_ASIENTOS_MODELO"),
                              datos.asientosModelo ? 1 : 0);
    prcTrasladoDatos.execute();
}

// A null value throws os::Error here instead of reaching toInt(); a value that is not null is
// passed to toInt() as it is.
int enteroDe(const db::Value& value) {
    if (value.isNull())
        throw os::Error(QStringLiteral("'' no es un valor entero válido."));
    return value.toInt();
}

} // namespace procesos
