-- The result entry (refundición, kind 2) of a year: dated on the year's last day, one line
-- per result account (chapters 4 and 5) with a balance, zeroing it, and the net of them on
-- the result account, which must be a postable account of chapter 3 (Patrimonio Neto) of the
-- year. It counts the saved entries (VALIDO = 1) of the year; a result entry generated
-- before is removed first and replaced, keeping its number, so a year never holds two. The
-- entry is saved (VALIDO = 1); the caller commits. A closed year is refused by the
-- closed-year rule.
--
-- The balances come from one pass over the year (SALDOS_ANTES_DEL_CIERRE), which also leaves
-- them for the closing entry of the same close. Entries that other users write meanwhile
-- refuse it (INICIAR_CONTROL_CIERRE, schema/130-year-end.sql).
set term ^ ;

create or alter procedure GENERAR_ASIENTO_RESULTADO (ID_EJERCICIO integer, ID_CUENTA_RESULTADO integer)
as
declare variable fin date;
declare variable asiento integer;
declare variable cuenta integer;
declare variable saldo numeric(18,2);
declare variable resultado numeric(18,2) = 0;
begin
  execute procedure INICIAR_CONTROL_CIERRE;
  select FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO into :fin;
  if (fin is null) then
    exception E_EJERCICIO_INEXISTENTE;
  if (not exists (select 1 from CUENTAS
                  where ID_CUENTA = :ID_CUENTA_RESULTADO and REF_EJERCICIO = :ID_EJERCICIO
                    and REF_CAPITULO = 3 and IMPUTABLE = 1)) then
    exception E_CUENTA_RESULTADO_INVALIDA;

  execute procedure REEMPLAZAR_ASIENTO_ESPECIAL :ID_EJERCICIO, :fin, 'Asiento de Refundición', 2
    returning_values :asiento;

  -- A closing entry generated before still counts here: its few lines are added to the pass,
  -- its header reached through the index of its kind ("+ 0" on the key keeps the plan from
  -- starting at the year's lines).
  for select C.ID_CUENTA, sum(S.SALDO)
      from (select REF_CUENTA, SALDO from SALDOS_ANTES_DEL_CIERRE(:ID_EJERCICIO, 0)
            union all
            select M.REF_CUENTA, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)
            from ASIENTOS A
              join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO + 0
            where A.ASIENTO_ESPECIAL = 4 and A.REF_EJERCICIO + 0 = :ID_EJERCICIO and A.VALIDO = 1) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
      where C.REF_CAPITULO in (4, 5) and C.IMPUTABLE = 1
      group by C.ID_CUENTA, C.CODIGO
      order by C.CODIGO
      into :cuenta, :saldo
  do
    if (saldo <> 0) then
    begin
      execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :cuenta, null, null, -saldo;
      resultado = resultado + saldo;
    end
  execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :ID_CUENTA_RESULTADO, null, null, resultado;

  update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :asiento;
  execute procedure VERIFICAR_ESCRITURAS_CIERRE;
  execute procedure GUARDAR_VIGENCIA_SALDOS_CIERRE :ID_EJERCICIO, :asiento;
end^

set term ; ^
