/*
 * Holds two constant tables that pair schema constraint names with Spanish sentences, and loads
 * them into the error box's lookup. Check, unique and primary-key constraints carry one sentence
 * each. Foreign keys carry two: one for a delete refused because rows still refer to the target,
 * and one for a row that refers to a target that does not exist. registerConstraintMessages is the
 * file's only entry point, and TdtaSource's constructor calls it before it opens the database.
 */
#include "ConstraintMessages.h"

#include "platform/ui/ErrorMessages.h"

namespace {

// One check, unique or primary-key constraint: its schema name and the single sentence shown when
// it is broken.
struct Constraint {
    const char* name;
    const char* sentence;
};

// A foreign key has two sentences because the same constraint can be broken from either end: by
// deleting the referenced row or by naming a row that is missing.
struct ForeignKey {
    const char* name;
    const char* deleteRefused; // the referenced row is deleted while rows name it
    const char* missingTarget; // a row names one that does not exist
};

// Each name is passed through as a lookup key, so it must match the schema's constraint name
// character for character. The texts are UTF-8 literals, which is why registerConstraintMessages
// converts them with fromUtf8.
constexpr Constraint constraints[] = {
    {"CK_EJERCICIOS_FECHAS", "La fecha de fin del ejercicio no puede ser anterior a su fecha "
                             "de inicio."},
    {"UQ_EJERCICIOS_DESCRIPCION", "Ya existe un ejercicio de la empresa con esa descripción."},
    {"UQ_CUENTAS_CODIGO", "Ya existe una cuenta con ese código en el ejercicio."},
    {"CK_MOVIMIENTOS_ASIENTO_CENTRO", "Solo los movimientos de cuentas con apertura por centros "
                                      "de costos llevan centro de costo, y de su mismo ejercicio."},
    {"PK_EMPRESAS", "Ya existe una empresa con ese identificador."},
    {"PK_EJERCICIOS", "Ya existe un ejercicio con ese identificador."},
    {"PK_CENTROS_COSTOS", "Ya existe un centro de costos con ese identificador."},
    {"PK_CUENTAS", "Ya existe una cuenta con ese identificador."},
    {"PK_TIPOS_ASIENTO", "Ya existe un tipo de asiento con ese identificador."},
    {"PK_ASIENTOS", "Ya existe un asiento con ese identificador."},
    {"PK_MOVIMIENTOS_ASIENTO", "Ya existe un movimiento con ese identificador."},
    {"PK_ASIENTOS_MODELO", "Ya existe un asiento modelo con ese identificador."},
    {"PK_MOVIMIENTOS_MODELO", "Ya existe un movimiento modelo con ese identificador."},
};

// Some rows share a sentence: FK_ASIENTOS_TIPO_ASIENTO and FK_ASIENTOS_MODELO_TIPO_ASIENTO both
// say the chosen entry type does not exist. Each constraint still needs its own row, because the
// lookup is by name.
constexpr ForeignKey foreignKeys[] = {
    {"FK_EMPRESAS_EJERCICIO_ACTUAL",
     "No se puede eliminar el ejercicio: es el ejercicio actual "
     "de una empresa.",
     "El ejercicio elegido como actual no existe."},
    {"FK_EJERCICIOS_EMPRESA", "No se puede eliminar la empresa: tiene ejercicios.",
     "La empresa del ejercicio no existe."},
    {"FK_CENTROS_COSTOS_EJERCICIO", "No se puede eliminar el ejercicio: tiene centros de costos.",
     "El ejercicio del centro de costos no existe."},
    {"FK_CUENTAS_EJERCICIO", "No se puede eliminar el ejercicio: tiene cuentas.",
     "El ejercicio de la cuenta no existe."},
    {"FK_CUENTAS_PADRE", "No se puede eliminar la cuenta: tiene cuentas que dependen de ella.",
     "La cuenta padre elegida no existe."},
    {"FK_CUENTAS_CAPITULO", "No se puede eliminar el capítulo: lo usan cuentas.",
     "El capítulo elegido no existe."},
    {"FK_CUENTAS_SALDO_HABITUAL", "No se puede eliminar el saldo habitual: lo usan cuentas.",
     "El saldo habitual elegido no existe."},
    {"FK_TIPOS_ASIENTO_EJERCICIO", "No se puede eliminar el ejercicio: tiene tipos de asiento.",
     "El ejercicio del tipo de asiento no existe."},
    {"FK_ASIENTOS_EJERCICIO", "No se puede eliminar el ejercicio: tiene asientos.",
     "El ejercicio del asiento no existe."},
    {"FK_ASIENTOS_TIPO_ASIENTO", "No se puede eliminar el tipo de asiento: lo usan asientos.",
     "El tipo de asiento elegido no existe."},
    {"FK_ASIENTOS_ASIENTO_ESPECIAL",
     "No se puede eliminar el asiento especial: lo usan "
     "asientos.",
     "El asiento especial elegido no existe."},
    {"FK_MOVIMIENTOS_ASIENTO_ASIENTO", "No se puede eliminar el asiento: tiene movimientos.",
     "El asiento del movimiento no existe."},
    {"FK_MOVIMIENTOS_ASIENTO_CENTRO",
     "No se puede eliminar el centro de costos: lo usan movimientos.",
     "El centro de costo elegido no existe."},
    {"FK_MOVIMIENTOS_ASIENTO_CUENTA",
     "No se puede eliminar la cuenta: tiene movimientos en "
     "asientos.",
     "La cuenta del movimiento no existe."},
    {"FK_ASIENTOS_MODELO_EJERCICIO", "No se puede eliminar el ejercicio: tiene asientos modelo.",
     "El ejercicio del asiento modelo no existe."},
    {"FK_ASIENTOS_MODELO_TIPO_ASIENTO",
     "No se puede eliminar el tipo de asiento: lo usan "
     "asientos modelo.",
     "El tipo de asiento elegido no existe."},
    {"FK_MOVIMIENTOS_MODELO_MODELO", "No se puede eliminar el asiento modelo: tiene movimientos.",
     "El asiento modelo del movimiento no existe."},
    {"FK_MOVIMIENTOS_MODELO_CUENTA", "No se puede eliminar la cuenta: la usan asientos modelo.",
     "La cuenta del movimiento modelo no existe."},
    {"FK_MOVIMIENTOS_MODELO_COLUMNA", "No se puede eliminar la columna: la usan asientos modelo.",
     "La columna elegida no existe."},
};

} // namespace

// Hands every pair to ui::ErrorMessages, first the plain constraints and then the foreign keys,
// each in table order, converting every literal from UTF-8 on the way.
void registerConstraintMessages() {
    for (const Constraint& c : constraints)
        ui::ErrorMessages::addConstraint(QString::fromUtf8(c.name), QString::fromUtf8(c.sentence));
    for (const ForeignKey& k : foreignKeys)
        ui::ErrorMessages::addForeignKey(QString::fromUtf8(k.name),
                                         QString::fromUtf8(k.deleteRefused),
                                         QString::fromUtf8(k.missingTarget));
}
