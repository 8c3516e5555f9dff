#pragma once

// The year the report benchmarks read, written by the server itself before the program's
// connection opens.

#include <QString>

// One year: a three-level chart of 40 postable accounts under "Caja y Bancos" (the first
// five opened by cost centre, eight centres) and "Ventas", which takes the credit side of
// every entry and so half of all lines. Types cycle through none, 1, 2 and 3; every
// thousandth entry is a special one. Written by the server itself, before the program's
// connection opens.
inline QString booksSql(int lines) {
    QString sql = QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (1, 'Quorlane S.A.', '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (1, 1, null, 1, '100000', 'Activo', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (2, 1, 1, 1, '110000', 'Caja y Bancos', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO) values (9, 1, null, 4, '400000', 'Ventas', 1, 2, 0, 0, 0);
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (1, 1, 10, 'Ventas');
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (2, 1, 20, 'Cobranzas');
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (3, 1, 30, 'Varios');
set term ^ ;
execute block as
declare i integer = 0;
declare cuenta integer;
begin
  while (i < 40) do
  begin
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (10 + :i, 1, 2, 1, '1101' || lpad(:i, 2, '0'), 'Cuenta ' || :i, 1, 1, iif(:i < 5, 1, 0), 0, 0);
    i = i + 1;
  end
  i = 1;
  while (i <= 8) do
  begin
    insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values (:i, 1, 'Centro ' || :i);
    i = i + 1;
  end
  i = 0;
  while (i < %1) do
  begin
    cuenta = 10 + mod(i, 40);
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
      values (:i + 100, 1, nullif(mod(:i, 4), 0), 1, :i + 1, dateadd(mod(:i, 365) day to date '2026-01-01'),
              'Venta contado', iif(mod(:i, 1000) = 999, 2, null));
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO)
      values (2 * :i + 100, :i + 100, :cuenta, 'Cobro', 1 + mod(:i, 100000) / 100.00, null,
              iif(:cuenta < 15, 1 + mod(:i, 8), null));
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (2 * :i + 101, :i + 100, 9, 'Venta', null, 1 + mod(:i, 100000) / 100.00);
    i = i + 1;
  end
end^
set term ; ^
commit;
)");
    return sql.arg(lines / 2);
}

// The entry lines booksSql(lines) writes: two for each entry.
inline int booksLines(int lines) {
    return lines / 2 * 2;
}
