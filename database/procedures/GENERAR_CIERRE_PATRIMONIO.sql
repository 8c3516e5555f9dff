-- The equity closing entry (kind 4) of a year: dated on the year's last day, one line per
-- balance account (chapters 1 to 3) and cost centre with a balance, zeroing it. It counts
-- the saved entries (VALIDO = 1) of the year, the result entry included; a closing entry
-- generated before is removed first and replaced, keeping its number, so a year never holds
-- two and the opening entry of a later year inverts exactly one. The entry must balance:
-- while result accounts still carry a balance (no result entry yet) it is refused. The
-- entry is saved (VALIDO = 1); the caller commits. A closed year is refused by the
-- closed-year rule.
--
-- Run right after GENERAR_ASIENTO_RESULTADO in the same transaction, it takes the balances
-- that pass left (SALDOS_ANTES_DEL_CIERRE) instead of passing over the year again. Entries
-- that other users write meanwhile refuse it (INICIAR_CONTROL_CIERRE, schema/130-year-end.sql).
set term ^ ;

create or alter procedure GENERAR_CIERRE_PATRIMONIO (ID_EJERCICIO integer)
as
declare variable fin date;
declare variable guardados smallint;
declare variable asiento integer;
declare variable cuenta integer;
declare variable centro integer;
declare variable saldo numeric(18,2);
declare variable total numeric(18,2) = 0;
begin
  execute procedure INICIAR_CONTROL_CIERRE;
  select FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO into :fin;
  if (fin is null) then
    exception E_EJERCICIO_INEXISTENTE;

  -- Asked before this procedure writes anything: its own writes leave the kept balances behind.
  execute procedure VERIFICAR_ESCRITURAS_CIERRE;
  guardados = SALDOS_CIERRE_VIGENTES(:ID_EJERCICIO);
  execute procedure REEMPLAZAR_ASIENTO_ESPECIAL :ID_EJERCICIO, :fin, 'Asiento de Cierre', 4
    returning_values :asiento;

  -- The result entry's few lines are added to the pass, its header reached through the index
  -- of its kind ("+ 0" on the key keeps the plan from starting at the year's lines).
  for select C.ID_CUENTA, S.REF_CENTRO_COSTO, sum(S.SALDO)
      from (select REF_CUENTA, REF_CENTRO_COSTO, SALDO
            from SALDOS_ANTES_DEL_CIERRE(:ID_EJERCICIO, :guardados)
            union all
            select M.REF_CUENTA, M.REF_CENTRO_COSTO, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)
            from ASIENTOS A
              join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO + 0
            where A.ASIENTO_ESPECIAL = 2 and A.REF_EJERCICIO + 0 = :ID_EJERCICIO and A.VALIDO = 1) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
      where C.REF_CAPITULO in (1, 2, 3) and C.IMPUTABLE = 1
      group by C.ID_CUENTA, C.CODIGO, S.REF_CENTRO_COSTO
      order by C.CODIGO, S.REF_CENTRO_COSTO
      into :cuenta, :centro, :saldo
  do
    if (saldo <> 0) then
    begin
      execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :cuenta, :centro, null, -saldo;
      total = total + saldo;
    end
  if (total <> 0) then
    exception E_CIERRE_CON_RESULTADOS;

  update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :asiento;
  execute procedure VERIFICAR_ESCRITURAS_CIERRE;
end^

set term ; ^
