-- The result entry (refundición, kind 2) of a year: dated on the year's last day, one line
-- per result account (chapters 4 and 5) with a balance, zeroing it, and the net of them on
-- the result account, which must be a postable account of chapter 3 (Patrimonio Neto) of the
-- year. It counts the saved entries (VALIDO = 1) of the year; a result entry generated
-- before is removed first and replaced, so a year never holds two. The entry is saved
-- (VALIDO = 1); the caller commits. A closed year is refused by the closed-year rule.
set term ^ ;

create or alter procedure GENERAR_ASIENTO_RESULTADO (ID_EJERCICIO integer, ID_CUENTA_RESULTADO integer)
as
declare variable fin date;
declare variable asiento integer;
declare variable numero integer;
declare variable cuenta integer;
declare variable saldo numeric(18,2);
declare variable resultado numeric(18,2) = 0;
begin
  select FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO into :fin;
  if (fin is null) then
    exception E_EJERCICIO_INEXISTENTE;
  if (not exists (select 1 from CUENTAS
                  where ID_CUENTA = :ID_CUENTA_RESULTADO and REF_EJERCICIO = :ID_EJERCICIO
                    and REF_CAPITULO = 3 and IMPUTABLE = 1)) then
    exception E_CUENTA_RESULTADO_INVALIDA;

  -- The entry of an earlier run, through the index of its kind ("+ 0" keeps the year's index
  -- out of the plan: the kind is the narrow one).
  delete from ASIENTOS where ASIENTO_ESPECIAL = 2 and REF_EJERCICIO + 0 = :ID_EJERCICIO;
  execute procedure CREAR_CABECERA_ASIENTO :ID_EJERCICIO, :fin, 'Asiento de Refundición', null, 2
    returning_values :asiento, :numero;

  -- Account by account, each reaching its own lines through the lines' account index, so
  -- that the result entry and the closing entry together read each line once.
  for select ID_CUENTA from CUENTAS
      where REF_EJERCICIO = :ID_EJERCICIO and REF_CAPITULO in (4, 5) and IMPUTABLE = 1
      order by CODIGO
      into :cuenta
  do
  begin
    select coalesce(sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)), 0)
      from MOVIMIENTOS_ASIENTO M
        join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO
      where M.REF_CUENTA = :cuenta and A.VALIDO = 1
      into :saldo;
    if (saldo <> 0) then
    begin
      execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :cuenta, null, null, -saldo;
      resultado = resultado + saldo;
    end
  end
  execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :ID_CUENTA_RESULTADO, null, null, resultado;

  update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :asiento;
end^

set term ; ^
