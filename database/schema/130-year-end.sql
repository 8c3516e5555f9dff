-- What the year-end procedures (procedures/GENERAR_ASIENTO_RESULTADO.sql,
-- GENERAR_CIERRE_PATRIMONIO.sql, RENUMERAR_ASIENTOS.sql, GENERAR_ASIENTO_APERTURA.sql,
-- TRASLADAR_DATOS.sql) share: their refusals, the writing of one balance as entry lines, and
-- the check that a year is closed with none of its entries open elsewhere.
--
-- Special kinds (data/010-lookups.sql): 1 opening entry, 2 result entry, 4 closing entry.
-- Each is generated at most once per year: generating it again replaces the one before, so
-- that closing, undoing the close and closing again leaves one result and one closing
-- entry, and the opening entry of the next year counts the year once.
create exception E_CUENTA_RESULTADO_INVALIDA
  'La cuenta de resultado debe ser una cuenta imputable del capítulo Patrimonio Neto del ejercicio.';
create exception E_CIERRE_CON_RESULTADOS
  'Las cuentas de resultado tienen saldo: genere el asiento de refundición de cuentas antes del asiento de cierre.';
create exception E_APERTURA_EJERCICIO_INVALIDO
  'El asiento de apertura se toma del asiento de cierre de otro ejercicio de la misma empresa.';
create exception E_APERTURA_SIN_CIERRE
  'El ejercicio elegido no tiene un asiento de cierre válido.';
create exception E_CUENTA_FALTANTE
  'El ejercicio actual no tiene una cuenta imputable con el código indicado.';
create exception E_TIPO_ASIENTO_FALTANTE
  'El ejercicio actual no tiene el tipo de asiento indicado.';
create exception E_TRASLADO_EJERCICIO_INVALIDO
  'Los datos se trasladan desde otro ejercicio existente hacia el ejercicio actual.';
create exception E_TRASLADO_EJERCICIO_CERRADO
  'El ejercicio actual está cerrado: no se le pueden trasladar datos.';
create exception E_TRASLADO_DESTINO_CON_DATOS
  'El ejercicio actual ya tiene datos del tipo que se quiere trasladar.';

set term ^ ;

-- Writes IMPORTE (debits minus credits) as lines of the entry on the account: a debit line
-- when positive, a credit line when negative, nothing when zero. A line holds at most
-- 9,999,999.99, so a larger balance takes several lines.
create procedure AGREGAR_MOVIMIENTOS_SALDO (
  ID_ASIENTO integer,
  REF_CUENTA integer,
  REF_CENTRO_COSTO integer,
  LEYENDA varchar(30),
  IMPORTE numeric(18,2))
as
declare variable resto numeric(18,2);
declare variable parte numeric(18,2);
begin
  resto = abs(IMPORTE);
  while (resto > 0) do
  begin
    parte = minvalue(resto, 9999999.99);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER,
                                     REF_CENTRO_COSTO)
      values (gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 1), :ID_ASIENTO, :REF_CUENTA, :LEYENDA,
              iif(:IMPORTE > 0, :parte, null), iif(:IMPORTE > 0, null, :parte), :REF_CENTRO_COSTO);
    resto = resto - parte;
  end
end^

-- Closing a year reads every header of the year. In a transaction that reads only the
-- latest version of each row (read committed, no record version, no wait), which the close
-- uses, a header changed or created by another transaction and not yet committed (an
-- entry open in an editor elsewhere) fails the read at once with a lock conflict: the close
-- is refused and nothing of it stays. A transaction that reads record versions does not
-- see such entries.
create trigger EJERCICIOS_CIERRE_BU for EJERCICIOS
active before update position 2
as
declare variable asientos integer;
begin
  if (old.CERRADO = 0 and new.CERRADO <> 0) then
    select count(*) from ASIENTOS where REF_EJERCICIO = new.ID_EJERCICIO into :asientos;
end^

set term ; ^
