#include "GeneratorRepair.h"

#include "platform/db/Statement.h"

namespace GeneratorRepair {
namespace {

// Sets the text, executes, reads the one column of the one row, closes.
QString singleValue(db::Statement& sql, const QString& text, const QString& column) {
    sql.setSql(text);
    sql.execute();
    QString value;
    if (sql.next())
        value = sql.value(column).toString(); // null reads as empty text
    sql.close();
    return value;
}

void execute(db::Statement& sql, const QString& text) {
    sql.setSql(text);
    sql.execute();
    sql.next();
    sql.close();
}

QString highestKey(db::Statement& sql) {
    return singleValue(
        sql, QStringLiteral("select max(ID_MOVIMIENTO_MODELO) as ID from MOVIMIENTOS_MODELO"),
        QStringLiteral("ID"));
}

} // namespace

QString run(db::Statement& sql) {
    const QString generator = singleValue(
        sql, QStringLiteral("select GEN_ID(GEN_MOVIMIENTOS_MODELO_ID, 0) as GEN from RDB$DATABASE"),
        QStringLiteral("GEN"));
    const QString key = highestKey(sql);
    // The step is computed inside the statement from the values of that moment, so the
    // generator lands on the highest key whether it stood below or above it.
    execute(sql,
            QStringLiteral("select GEN_ID(GEN_MOVIMIENTOS_MODELO_ID, "
                           "(select max(ID_MOVIMIENTO_MODELO) from MOVIMIENTOS_MODELO) - "
                           "GEN_ID(GEN_MOVIMIENTOS_MODELO_ID, 0)) as FINAL from RDB$DATABASE"));
    const QString finalKey = highestKey(sql);
    return message(generator, key, finalKey);
}

QString message(const QString& generator, const QString& key, const QString& finalKey) {
    return QStringLiteral("Valor Generador: ") + generator + QStringLiteral("\r\n") +
           QStringLiteral("Valor Clave: ") + key + QStringLiteral("\r\n") +
           QStringLiteral("Valor Clave Final: ") + finalKey;
}

} // namespace GeneratorRepair
