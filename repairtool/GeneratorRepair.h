#pragma once

#include <QString>

namespace db {
class Statement;
}

// Moves the template-line key generator onto the highest template-line key in use, so the
// next key it draws is free, and words what it found for the user.
namespace GeneratorRepair {

// Runs the four statements of a repair on sql (a statement on a started transaction):
// reads the generator and the highest key, moves the generator by their difference in one
// statement (the server takes both values at that moment), and reads the highest key
// again. Returns the three lines shown to the user. Throws db::DatabaseError.
QString run(db::Statement& sql);

// "Valor Generador: g", "Valor Clave: k" and "Valor Clave Final: f" on three lines joined
// by CR LF; a null value (no template lines) is empty text.
QString message(const QString& generator, const QString& key, const QString& finalKey);

} // namespace GeneratorRepair
