#pragma once

#include "platform/db/Value.h"

#include <QString>

namespace db {
class Transaction;
}

// The steps of the year-end dialogs that need no window: each runs inside the caller's
// transaction and commits nothing, so a caller that rolls back leaves the year as it was.
namespace procesos {

// What the close dialog was asked to do.
struct PasosCierre {
    bool refundicionCuentas = true;
    db::Value cuentaResultado; // ID_CUENTA of the result account
    bool cierrePatrimonio = true;
    bool marcarCerrado = true;
};

// The result entry, the equity closing entry and the closed mark, in this order, all in
// one transaction. The mark is written last, as one column of the year's row, so it is
// never committed without the entries of the same run.
void cerrarEjercicio(db::Transaction& transaction, int idEjercicio, const PasosCierre& pasos);

void renumerarAsientos(db::Transaction& transaction, int idEjercicio);

// Makes the transaction, not yet started, one a close or a renumbering runs in: it reserves
// the entries and their lines for protected write, so nobody else writes any while it runs.
// The database refuses a close or a renumbering in any other transaction.
void reservarAsientos(db::Transaction& transaction);

// Starts the transaction, not yet started, with the entries reserved (reservarAsientos). It
// cannot start while somebody has written entries or lines and not ended (an entry open in an
// editor, a deletion not yet confirmed), nor while another close or renumbering holds them
// reserved: each is said in one sentence naming what could not be done (`proceso`, e.g.
// "cerrar el ejercicio"), with the database's message.
void iniciarConAsientosReservados(db::Transaction& transaction, const QString& proceso);

void generarAsientoApertura(db::Transaction& transaction, int idEjercicio, int idEjercicioCierre);

struct DatosATrasladar {
    bool cuentas = true;
    bool centrosCostos = true;
    bool tiposAsiento = true;
    bool asientosModelo = true;
};

void trasladarDatos(db::Transaction& transaction, int idEjercicioFuente, int idEjercicioDestino,
                    const DatosATrasladar& datos);

// The year's key read from a combo's value: an empty value is no integer and is refused
// before anything runs.
int enteroDe(const db::Value& value);

} // namespace procesos
