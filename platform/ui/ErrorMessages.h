#pragma once

#include "platform/os/Error.h"

#include <QString>

namespace ui {

// What the standard error box says for an error. Every box of the programs that shows an
// error takes its text from here:
// - an exception raised by the database's own rules or procedures: the text it was raised
//   with, alone (our rules word it for the user);
// - a named constraint or unique index, another user holding or having changed the row, the
//   entries reserved by another user's close or renumbering, a text too long for its
//   column, a refused deletion: one Spanish sentence for it, then the database's own text;
// - a connection to the server that is gone: that it was lost, what that means for a
//   commit that was under way, and that the program must be opened again once the server
//   is back, then the database's own text;
// - the engine's own failures (no connection, no such file, not a database, a refused
//   account, no permission, a read-only database): a Spanish sentence saying what failed
//   and what the user can do, then the database's own text;
// - anything else: the error's own text.
class ErrorMessages {
public:
    // The sentence for a constraint or index of the schema, by its name. A foreign key has
    // one for a deletion it refuses and one for a reference to a row that does not exist.
    static void addConstraint(const QString& name, const QString& sentence);
    static void addForeignKey(const QString& name, const QString& deleteRefused,
                              const QString& missingTarget);
    // Said after the sentence of an error about which database is named (no such file,
    // not a database, no server there): where the program takes the name from.
    static void setDatabaseNameHint(const QString& hint);

    // The text the user reads for error.
    static QString forUser(const os::Error& error);

    // The sentence for a lost connection: that it was lost, then detail (what became of
    // the work under way; may be empty), then that the program has to be closed and opened
    // again once the server is back, and afterReopen (what to do then; may be empty).
    static QString lostConnection(const QString& detail = {}, const QString& afterReopen = {});

    // The sentence for entries another user's close or renumbering holds reserved: that one
    // runs, then what cannot be done until it ends (`refused`, e.g. "no se puede cerrar el
    // ejercicio"; by default that no entry can be saved).
    static QString entriesReservedElsewhere(
        const QString& refused = QStringLiteral("no se pueden guardar asientos"));
};

} // namespace ui
