#pragma once

#include "accounting/framework/FiltrosInforme.h"

#include <QString>

// What the period-by-period balance window and its report share of its columns.

constexpr int MaximoColumnasEvolutivo = 12;

// The column name of amount column k (1 to 12): "SALDO" + k.
QString SaldoColumna(int k);

// The title and entry filters of one column of the period-by-period balance. A new column
// has no filter, numbers 0, no dates and an empty title; the setters of a bound also set
// its flag.
class TFiltrosColumna : public TFiltrosAsiento {
public:
    QString Titulo;

    void SetNumeroDesde(int value);
    void SetNumeroHasta(int value);
    void SetFechaDesde(const QDateTime& value);
    void SetFechaHasta(const QDateTime& value);
};
