#pragma once

// The year the entry benchmarks save into: company 1 with year 1 (2026), 40 postable
// accounts (ids 1 to 40), and `lines` entry lines in entries of linesPerEntry lines.

#include <QString>

namespace bench {

inline constexpr int linesPerEntry = 200;

// Company 1, year 1 with 40 postable accounts and `lines` lines in entries of 200 lines,
// each balanced (debits and credits of 1,00 alternating over the accounts).
inline QString yearSql(int lines) {
    return QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Banco de Pruebas S.A.', null, '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio 2026', '2026-01-01', '2026-12-31', 0, 1, 6, 1);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where ID_EMPRESA = 1;
set term ^ ;
execute block as
declare c integer = 1;
declare a integer = 1;
declare m integer = 1;
declare l integer;
begin
  while (c <= 40) do
  begin
    insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
      SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
      values (:c, 1, null, 1, lpad(:c, 6, '0'), 'Cuenta ' || :c, 1, 1, 0, 0, 0);
    c = c + 1;
  end
  while (a <= %1) do
  begin
    insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO)
      values (:a, 1, null, 1, :a, dateadd(mod(:a, 365) day to date '2026-01-01'), 'Asiento ' || :a);
    l = 0;
    while (l < %2) do
    begin
      insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
        values (:m, :a, 1 + mod(:m, 40), 'Linea ' || :l,
                iif(mod(:l, 2) = 0, 1.00, null), iif(mod(:l, 2) = 0, null, 1.00));
      m = m + 1;
      l = l + 1;
    end
    a = a + 1;
  end
end^
set term ; ^
set generator GEN_CUENTAS_ID to 40;
set generator GEN_ASIENTOS_ID to %1;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to %3;
)")
        .arg(lines / linesPerEntry)
        .arg(linesPerEntry)
        .arg(lines);
}

} // namespace bench
