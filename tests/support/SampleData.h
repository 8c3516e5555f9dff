/*
 * Supplies the fixed seed for a fresh test database as one string of SQL statements, each ended by
 * ';' and none of them a commit. It is plain data with no state, so any number of tests can call
 * it.
 */
#pragma once

#include <QString>

// A small set of books for tests: company 1 with fiscal year 1 (2026, current, open),
// a few accounts (two summarising, three postable), an entry type and one balanced entry
// of two lines. Keys are fixed so tests can name them; generators are moved past them.
inline QString sampleBooksSql() {
    // The company goes in with REF_EJERCICIO_ACTUAL null and is pointed at year 1 only after that
    // year exists, because each row names the other. Accounts come parent first: 2 under 1, and 3
    // and 4 under 2, while 5 has no parent. The entry balances with 1000.00 debit on account 3
    // against 1000.00 credit on account 5. Each generator is set to its table's highest key, so
    // the next generated key follows it; for example, GEN_CUENTAS_ID at 5 makes the next account
    // 6.
    return QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Quorlane S.A.', null, '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where ID_EMPRESA = 1;
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (1, 1, null, 1, '100000', 'Activo', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (2, 1, 1, 1, '110000', 'Caja y Bancos', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (3, 1, 2, 1, '110100', 'Caja', 1, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (4, 1, 2, 1, '110200', 'Banco Nación', 1, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (5, 1, null, 3, '300000', 'Capital Social', 1, 2, 0, 0, 0);
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (1, 1, 10, 'Ventas');
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (1, 1, 1, 1, 1, '2026-01-02', 'Aporte inicial', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (1, 1, 3, 'Ingreso a caja', 1000.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
  values (2, 1, 5, 'Aporte de capital', null, 1000.00);
set generator GEN_EMPRESAS_ID to 1;
set generator GEN_EJERCICIOS_ID to 1;
set generator GEN_CUENTAS_ID to 5;
set generator GEN_TIPOS_ASIENTO_ID to 1;
set generator GEN_ASIENTOS_ID to 1;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 2;
)");
}
