/*
 * Builds amount column names, for example SaldoColumna(3) gives "SALDO3", and sets a column's
 * number and date bounds, each setter also turning its filter flag on.
 */
#include "ColumnasEvolutivo.h"

QString SaldoColumna(int k) {
    return QStringLiteral("SALDO") + QString::number(k);
}

void TFiltrosColumna::SetNumeroDesde(int value) {
    NumeroDesde = value;
    FiltraNumero = true;
}

void TFiltrosColumna::SetNumeroHasta(int value) {
    NumeroHasta = value;
    FiltraNumero = true;
}

void TFiltrosColumna::SetFechaDesde(const QDateTime& value) {
    FechaDesde = value;
    FiltraFecha = true;
}

void TFiltrosColumna::SetFechaHasta(const QDateTime& value) {
    FechaHasta = value;
    FiltraFecha = true;
}
