#pragma once

#include "platform/os/Error.h"

#include <QString>

namespace ui {

// What the standard error box says for an error: the database's own text, led by a plain
// Spanish sentence for the conditions users meet (another user holding the row, a named
// constraint or unique index, a text too long for its column, a refused deletion).
class ErrorMessages {
public:
    // The sentence for a constraint or index of the schema, by its name. A foreign key has
    // one for a deletion it refuses and one for a reference to a row that does not exist.
    static void addConstraint(const QString& name, const QString& sentence);
    static void addForeignKey(const QString& name, const QString& deleteRefused,
                              const QString& missingTarget);

    // The text the user reads for error.
    static QString forUser(const os::Error& error);
};

} // namespace ui
