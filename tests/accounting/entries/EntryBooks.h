#pragma once

#include "support/SampleData.h"

#include <QString>

// The sample books plus what sales are booked with: customers (a default debit legend and
// a default credit legend), output VAT (a default credit legend), sales (no default
// legend), and template 1 "Cobranza": Caja on the debit side, Capital on the credit side.
inline QString entryBooksSql() {
    return sampleBooksSql() + QStringLiteral(R"(
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (6, 1, 2, 1, '110300', 'Deudores por Ventas', 1, 1, 'Factura a cobrar', 'Cobro de factura', 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (7, 1, null, 2, '210100', 'IVA Debito Fiscal', 1, 2, null, 'IVA 21%', 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (8, 1, null, 4, '410100', 'Ventas', 1, 2, null, null, 0, 0, 0);
insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO) values (1, 1, 1, 'Cobranza');
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (1, 1, 3, 'Cobro en caja', 1);
insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA, COLUMNA)
  values (2, 1, 5, 'Aporte', 2);
set generator GEN_CUENTAS_ID to 8;
set generator GEN_ASIENTOS_MODELO_ID to 1;
set generator GEN_MOVIMIENTOS_MODELO_ID to 2;
)");
}
