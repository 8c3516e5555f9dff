-- The equity closing entry (kind 4) of a year: dated on the year's last day, one line per
-- balance account (chapters 1 to 3) and cost centre with a balance, zeroing it. It counts
-- the saved entries (VALIDO = 1) of the year, the result entry included; a closing entry
-- generated before is removed first and replaced, so a year never holds two and the opening
-- entry of a later year inverts exactly one. The entry must balance: while result accounts
-- still carry a balance (no result entry yet) it is refused. The entry is saved
-- (VALIDO = 1); the caller commits. A closed year is refused by the closed-year rule.
set term ^ ;

create or alter procedure GENERAR_CIERRE_PATRIMONIO (ID_EJERCICIO integer)
as
declare variable fin date;
declare variable asiento integer;
declare variable numero integer;
declare variable cuenta integer;
declare variable centro integer;
declare variable saldo numeric(18,2);
declare variable total numeric(18,2) = 0;
begin
  select FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO into :fin;
  if (fin is null) then
    exception E_EJERCICIO_INEXISTENTE;

  -- The entry of an earlier run, through the index of its kind ("+ 0" keeps the year's index
  -- out of the plan: the kind is the narrow one).
  delete from ASIENTOS where ASIENTO_ESPECIAL = 4 and REF_EJERCICIO + 0 = :ID_EJERCICIO;
  execute procedure CREAR_CABECERA_ASIENTO :ID_EJERCICIO, :fin, 'Asiento de Cierre', null, 4
    returning_values :asiento, :numero;

  for select ID_CUENTA from CUENTAS
      where REF_EJERCICIO = :ID_EJERCICIO and REF_CAPITULO in (1, 2, 3) and IMPUTABLE = 1
      order by CODIGO
      into :cuenta
  do
    for select M.REF_CENTRO_COSTO, sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0))
        from MOVIMIENTOS_ASIENTO M
          join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO
        where M.REF_CUENTA = :cuenta and A.VALIDO = 1
        group by M.REF_CENTRO_COSTO
        into :centro, :saldo
    do
      if (saldo <> 0) then
      begin
        execute procedure AGREGAR_MOVIMIENTOS_SALDO :asiento, :cuenta, :centro, null, -saldo;
        total = total + saldo;
      end
  if (total <> 0) then
    exception E_CIERRE_CON_RESULTADOS;

  update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :asiento;
end^

set term ; ^
