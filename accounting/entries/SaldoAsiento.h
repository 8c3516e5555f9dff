#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QString>

namespace db {
class DataSet;
}

// What the entry editor decides about amounts, without a window: the balance of the
// lines, which lines a template left without amount, and which amounts a line may hold.
namespace asientos {

// The balance of an entry: debits minus credits, exact (four places). A line with only a
// debit adds it, one with only a credit subtracts it, one with neither counts zero and
// one with both (which the database refuses to store) counts for neither side.
class SaldoAsiento {
public:
    void Agregar(const db::Value& debe, const db::Value& haber);
    db::Decimal Valor() const { return m_saldo; }
    bool Saldado() const { return m_saldo.isZero(); }

    // The balance of every row of a lines data set holding DEBE and HABER: one walk over
    // the entry's own lines.
    static db::Decimal DeLineas(const db::DataSet& lineas);

private:
    db::Decimal m_saldo = db::Decimal::fromInteger(0, 4);
};

// A line a template gave an entry and the user left alone: 0 on one side and nothing on
// the other. A line with a real amount on either side is never one of them.
bool LineaDeModeloSinImporte(const db::Value& debe, const db::Value& haber);

// An amount typed into a Debe or Haber cell that the column cannot hold, as the message
// that names the column ("Debe" or "Haber"); empty when the amount is fine or not a
// number (the grid refuses those itself).
QString ImporteFueraDeRango(const QString& columna, const db::Value& importe);
QString ImporteFueraDeRango(const QString& columna, const QString& texto);

// The message for a line with an amount on both sides; empty when it has one or none.
QString ImporteEnAmbosLados(const db::Value& debe, const db::Value& haber);

// The largest amount a line holds (the columns are NUMERIC(9,2)).
db::Decimal ImporteMaximo();

} // namespace asientos
