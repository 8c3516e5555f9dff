#pragma once

#include "SampleData.h"

#include <QString>

// The sample books with `entries` more saved entries of two lines each (Caja against Capital
// Social, 10.00), after entry 1: a book as large as a test needs. Their numbers run against
// their dates (the latest date has number 2), so a renumbering rewrites every one of them.
inline QString manyEntriesSql(int entries) {
    return sampleBooksSql() + QStringLiteral(R"(
set term ^;
execute block as
  declare i integer = 2;
begin
  while (i <= %1 + 1) do
  begin
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA,
      CONCEPTO, ASIENTO_ESPECIAL)
      values (:i, 1, 1, 1, %1 + 3 - :i, dateadd(mod(:i, 360) day to date '2026-01-03'),
      'Cobranza ' || :i, null);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (2 * :i - 1, :i, 3, 'Cobro', 10.00, null);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (2 * :i, :i, 5, 'Aporte', null, 10.00);
    i = i + 1;
  end
end^
set term ;^
set generator GEN_ASIENTOS_ID to %2;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to %3;
)")
                                  .arg(entries)
                                  .arg(entries + 1)
                                  .arg(2 * (entries + 1));
}
