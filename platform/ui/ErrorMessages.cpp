#include "ErrorMessages.h"

#include "platform/db/Error.h"

#include <QHash>
#include <QRegularExpression>

namespace ui {
namespace {

struct Sentences {
    QHash<QString, QString> constraint;
    QHash<QString, QString> deleteRefused;
    QHash<QString, QString> missingTarget;
};

Sentences& sentences() {
    static Sentences table;
    return table;
}

// Names the server's text gives (constraints, indexes, tables), upper case with digits,
// underscores and dollars, quoted or not.
QStringList namesIn(const QString& text) {
    static const QRegularExpression name(QStringLiteral("\\b[A-Z][A-Z0-9_$]*_[A-Z0-9_$]+\\b"));
    QStringList found;
    for (auto match = name.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

QString lead(const db::DatabaseError& error) {
    using namespace db::codes;
    const QString& text = error.message();
    if (error.hasCode(lockConflict) || error.hasCode(deadlock) || error.hasCode(updateConflict))
        return QStringLiteral("Otro usuario está modificando este registro. Intente nuevamente "
                              "en unos instantes.");
    const bool deleting = text.contains(QLatin1String("references are present"));
    const Sentences& table = sentences();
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
    return {};
}

} // namespace

void ErrorMessages::addConstraint(const QString& name, const QString& sentence) {
    sentences().constraint.insert(name, sentence);
}

void ErrorMessages::addForeignKey(const QString& name, const QString& deleteRefused,
                                  const QString& missingTarget) {
    sentences().deleteRefused.insert(name, deleteRefused);
    sentences().missingTarget.insert(name, missingTarget);
}

QString ErrorMessages::forUser(const os::Error& error) {
    const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
    if (!database || database->codes().isEmpty())
        return error.message();
    const QString sentence = lead(*database);
    return sentence.isEmpty() ? error.message()
                              : sentence + QStringLiteral("\n\n") + error.message();
}

} // namespace ui
