/*
 * Turns errors into user-facing sentences in Spanish. A shared registry maps constraint names to
 * sentences and holds an optional database-name hint. forUser tries the causes in a fixed order:
 * the error's own sentence, a lost connection, reserved tables, lock conflicts, registered names,
 * generic constraint kinds and finally engine failures. The first lead found is put before the raw
 * message.
 */
#include "ErrorMessages.h"

#include "platform/db/Error.h"

#include <QHash>
#include <QRegularExpression>

namespace ui {
namespace {

// constraint applies to any error whose text names it. deleteRefused and missingTarget are used
// only for foreign-key errors, and the choice between them depends on whether a delete was
// refused.
struct Sentences {
    QHash<QString, QString> constraint;
    QHash<QString, QString> deleteRefused;
    QHash<QString, QString> missingTarget;
    QString databaseNameHint;
};

// Second codes of an I/O error that tell its cause.
constexpr long ioOpenFailed = 335544734L;  // the file could not be opened
constexpr long alreadyOpened = 335545107L; // another process's embedded engine holds it

// A function-local static, so it is created on first use and shared by every call for the life of
// the program.
Sentences& sentences() {
    static Sentences table;
    return table;
}

// Names the server's text gives (constraints, indexes, tables), upper case with digits,
// underscores and dollars, quoted or not.
QStringList namesIn(const QString& text) {
    // A match must start with a capital letter and contain at least one underscore. For example,
    // FK_ORDER_CLIENT matches but ORDERS does not. The word boundaries let a quoted name match as
    // well.
    static const QRegularExpression name(QStringLiteral("\\b[A-Z][A-Z0-9_$]*_[A-Z0-9_$]+\\b"));
    QStringList found;
    for (auto match = name.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

QString withNameHint(const QString& sentence) {
    const QString& hint = sentences().databaseNameHint;
    // With no hint set, the sentence comes back unchanged; otherwise the hint is added after a
    // space.
    return hint.isEmpty() ? sentence : sentence + u' ' + hint;
}

// The engine's own failures: what failed and what the user can do about it.
QString engineLead(const db::DatabaseError& error) {
    using namespace db::codes;
    // Order matters: the two specific I/O causes are checked before the general case, which treats
    // any other I/O error as a bad or damaged file.
    if (error.hasCode(networkError))
        return withNameHint(QStringLiteral(
            "No se pudo conectar con el servidor de la base de datos. Verifique que el nombre "
            "del servidor en la ruta de la base de datos sea correcto y que el servidor esté en "
            "marcha y se pueda alcanzar desde este equipo."));
    if (error.hasCode(login))
        return QStringLiteral("El servidor de la base de datos rechazó el usuario o la "
                              "contraseña. Verifique la cuenta con la que se conecta el programa "
                              "(variables ISC_USER e ISC_PASSWORD).");
    if (error.hasCode(ioError) && error.hasCode(alreadyOpened))
        return QStringLiteral("La base de datos está abierta por otro programa de este equipo. "
                              "Ciérrelo y vuelva a intentarlo, o comparta la base de datos a "
                              "través del servidor.");
    if (error.hasCode(ioError) && error.hasCode(ioOpenFailed))
        return withNameHint(QStringLiteral(
            "No se encontró el archivo de la base de datos o no se lo pudo abrir. Verifique que "
            "la ruta de la base de datos sea correcta y que el archivo exista."));
    if (error.hasCode(badDatabaseFormat) || error.hasCode(ioError))
        return withNameHint(QStringLiteral(
            "El archivo indicado no es una base de datos válida o está dañado. Verifique que la "
            "ruta de la base de datos señale el archivo de la base de datos."));
    if (error.hasCode(noPermission)) {
        // The same permission code is split by the message text into a file-write problem and a
        // missing database grant.
        if (error.message().contains(QLatin1String("access to database")))
            return QStringLiteral("No hay permiso para modificar el archivo de la base de datos. "
                                  "Pida permiso de escritura sobre el archivo y su carpeta y "
                                  "vuelva a abrir el programa.");
        return QStringLiteral("El usuario de la base de datos no tiene permiso para esta "
                              "operación. Pida al administrador de la base de datos que se lo "
                              "otorgue.");
    }
    if (error.hasCode(readOnlyDatabase))
        return QStringLiteral("La base de datos es de solo lectura: no se pueden guardar "
                              "cambios. Pida al administrador de la base de datos que la habilite "
                              "para escritura.");
    // An empty lead makes forUser show the raw message alone.
    return {};
}

// A lost connection, and what became of the commit that met it.
QString lostConnectionLead(const db::DatabaseError& error) {
    // A lost connection outside a commit falls through to the generic sentence with no detail.
    switch (error.commitResult()) {
    case db::DatabaseError::CommitResult::NotMade:
        return ErrorMessages::lostConnection(QStringLiteral("los cambios no se guardaron"));
    case db::DatabaseError::CommitResult::Unknown:
        return ErrorMessages::lostConnection(
            QStringLiteral("no se sabe si los cambios llegaron a guardarse"),
            QStringLiteral("revise si están"));
    case db::DatabaseError::CommitResult::NotACommit:
        break;
    }
    return ErrorMessages::lostConnection();
}

QString lead(const db::DatabaseError& error) {
    using namespace db::codes;
    // A sentence already attached to the error takes precedence over every other check.
    if (!error.sentence().isEmpty())
        return error.sentence();
    if (error.connectionLost())
        return lostConnectionLead(error);
    const QString& text = error.message();
    // Only a close or a renumbering reserves tables, and only the entries and their lines.
    if (error.tableReservedElsewhere())
        return ErrorMessages::entriesReservedElsewhere();
    if (error.hasCode(lockConflict) || error.hasCode(deadlock) || error.hasCode(updateConflict))
        return QStringLiteral("Otro usuario está modificando este registro. Intente nuevamente "
                              "en unos instantes.");
    // This text in the server's message marks a refused delete; otherwise a foreign-key error
    // means the referenced record is missing.
    const bool deleting = text.contains(QLatin1String("references are present"));
    const Sentences& table = sentences();
    // Names are tried in the order they appear in the text, and the first one with a registered
    // sentence wins. For a foreign-key error, the delete or missing-target table is tried before
    // the constraint table for the same name.
    for (const QString& name : namesIn(text)) {
        if (error.hasCode(foreignKey)) {
            const QString sentence =
                (deleting ? table.deleteRefused : table.missingTarget).value(name);
            if (!sentence.isEmpty())
                return sentence;
        }
        if (const QString sentence = table.constraint.value(name); !sentence.isEmpty())
            return sentence;
    }
    // Generic wording, used when no name in the text has a registered sentence.
    if (error.hasCode(foreignKey))
        return deleting ? QStringLiteral("No se puede eliminar: otros registros hacen "
                                         "referencia a este.")
                        : QStringLiteral("El registro al que se hace referencia no existe.");
    if (error.hasCode(noDuplicates) || error.hasCode(uniqueKeyViolation))
        return QStringLiteral("Ya existe otro registro con ese valor.");
    if (error.hasCode(checkConstraint))
        return QStringLiteral("Los datos ingresados no cumplen una regla de la base de datos.");
    if (error.hasCode(stringTruncation))
        return QStringLiteral("Un texto ingresado es más largo de lo que admite su campo.");
    // May still be empty when nothing matched.
    return engineLead(error);
}

} // namespace

// Inserting again under the same name replaces the earlier sentence.
void ErrorMessages::addConstraint(const QString& name, const QString& sentence) {
    sentences().constraint.insert(name, sentence);
}

void ErrorMessages::addForeignKey(const QString& name, const QString& deleteRefused,
                                  const QString& missingTarget) {
    // Both sentences are stored even when empty; an empty one makes the lookup move on, because
    // empty sentences are skipped.
    sentences().deleteRefused.insert(name, deleteRefused);
    sentences().missingTarget.insert(name, missingTarget);
}

void ErrorMessages::setDatabaseNameHint(const QString& hint) {
    sentences().databaseNameHint = hint;
}

// For example, lostConnection("x", "y") gives "...base de datos: x. Cierre... en marcha, y y.",
// while with both empty it gives "...base de datos. Cierre... en marcha.".
QString ErrorMessages::lostConnection(const QString& detail, const QString& afterReopen) {
    QString text = QStringLiteral("Se perdió la conexión con el servidor de la base de datos");
    text += detail.isEmpty() ? QStringLiteral(". ")
                             : QStringLiteral(": ") + detail + QStringLiteral(". ");
    text += QStringLiteral("Cierre el programa y vuelva a abrirlo cuando el servidor esté de "
                           "nuevo en marcha");
    text +=
        afterReopen.isEmpty() ? QStringLiteral(".") : QStringLiteral(", y ") + afterReopen + u'.';
    return text;
}

// The refused action is put in place of %1, in the middle of the sentence.
QString ErrorMessages::entriesReservedElsewhere(const QString& refused) {
    return QStringLiteral("Otro usuario está cerrando un ejercicio o renumerando asientos en este "
                          "momento: %1 hasta que termine. Intente nuevamente en unos instantes.")
        .arg(refused);
}

QString ErrorMessages::forUser(const os::Error& error) {
    // Errors that are not database errors, or that carry no codes, are shown with their own
    // message unchanged.
    const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
    if (!database || database->codes().isEmpty())
        return error.message();
    // Our own rules word their refusals for the user: the server's frame around them (the
    // exception's number and name, the lines it passed through) says nothing to the user.
    if (database->hasCode(db::codes::userException) && database->sentence().isEmpty() &&
        !database->raisedText().isEmpty())
        return database->raisedText();
    // When there is a lead, it comes first, then a blank line, then the server's full message, so
    // the details are kept below the plain sentence.
    const QString sentence = lead(*database);
    return sentence.isEmpty() ? error.message()
                              : sentence + QStringLiteral("\n\n") + error.message();
}

} // namespace ui
