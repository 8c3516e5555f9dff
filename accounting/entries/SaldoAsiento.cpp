/*
 * Amount rules for the entry editor. SaldoAsiento builds a running debit-minus-credit balance, one
 * line at a time or over a whole lines data set. The free functions check a template line left
 * without an amount, an amount beyond the column's range and a line with amounts on both sides;
 * each message comes back empty when nothing is wrong.
 */
#include "SaldoAsiento.h"

#include "platform/db/DataSet.h"

namespace asientos {

// Example: lines (100.00, null), (null, 40.00) and (5.00, 5.00) give 100.00 − 40.00 = 60.00. The
// third line changes nothing because it has both sides.
void SaldoAsiento::Agregar(const db::Value& debe, const db::Value& haber) {
    if (debe.isNull()) {
        if (!haber.isNull())
            m_saldo -= haber.toDecimal();
    } else if (haber.isNull()) {
        m_saldo += debe.toDecimal();
    }
}

db::Decimal SaldoAsiento::DeLineas(const db::DataSet& lineas) {
    SaldoAsiento saldo;
    const db::Field* debe = lineas.findField(QStringLiteral("DEBE"));
    const db::Field* haber = lineas.findField(QStringLiteral("HABER"));
    // A closed set, or one lacking either column, gives a balance of zero.
    if (!lineas.isOpen() || !debe || !haber)
        return saldo.Valor();
    // Rows are read by index through valueAt, without moving the current row of the set.
    for (int row = 0; row < lineas.recordCount(); ++row)
        saldo.Agregar(lineas.valueAt(row, debe->index()), lineas.valueAt(row, haber->index()));
    return saldo.Valor();
}

// Example: (0, null) gives true; (5.00, null) gives false; (null, null) and (0, 0) give false.
bool LineaDeModeloSinImporte(const db::Value& debe, const db::Value& haber) {
    if (!debe.isNull() && haber.isNull())
        return debe.toDecimal().isZero();
    if (debe.isNull() && !haber.isNull())
        return haber.toDecimal().isZero();
    return false;
}

db::Decimal ImporteMaximo() {
    // 999999999 units at two places is 9,999,999.99, the limit the message below states.
    return db::Decimal::fromUnits(999999999, 2);
}

QString ImporteFueraDeRango(const QString& columna, const db::Value& importe) {
    // The absolute value is compared, so −10,000,000.00 is refused just as 10,000,000.00 is. A
    // null amount always passes.
    if (importe.isNull() || importe.toDecimal().abs() <= ImporteMaximo())
        return {};
    return QStringLiteral("El importe del %1 no puede superar 9.999.999,99 (ni ser menor que "
                          "-9.999.999,99): corríjalo antes de seguir.")
        .arg(columna);
}

QString ImporteFueraDeRango(const QString& columna, const QString& texto) {
    // The text is trimmed and read with a comma as the decimal mark, to two places. Text that does
    // not parse gives an empty message.
    const std::optional<db::Decimal> importe = db::Decimal::parse(texto.trimmed(), 2, u',');
    return importe ? ImporteFueraDeRango(columna, db::Value(*importe)) : QString();
}

QString ImporteEnAmbosLados(const db::Value& debe, const db::Value& haber) {
    if (debe.isNull() || haber.isNull())
        return {};
    return QStringLiteral("Un movimiento no puede tener importe en el Debe y en el Haber a la "
                          "vez: deje vacío uno de los dos ([SPACE] pasa el importe al otro "
                          "lado).");
}

} // namespace asientos
