-- The opening entry (kind 1) of a year: dated on the year's first day, the exact inverse of
-- the saved closing entry (VALIDO = 1, kind 4) of another year of the same company, line by
-- line: each line's debit becomes a credit and its credit a debit, on the account of this
-- year with the same code (CODIGO), with the same legend and, for accounts opened by cost
-- centre here, the centre of the same description. A code with no postable account here
-- refuses the whole entry, naming the code; nothing is created. An opening entry generated
-- before in this year is removed first and replaced, keeping its number, so generating it
-- again (after the earlier year was closed anew) leaves one. The entry is saved
-- (VALIDO = 1); the caller commits. A closed year is refused by the closed-year rule.
set term ^ ;

create or alter procedure GENERAR_ASIENTO_APERTURA (ID_EJERCICIO integer, ID_EJERCICIO_CIERRE integer)
as
declare variable empresa integer;
declare variable empresa_cierre integer;
declare variable inicio date;
declare variable asiento integer;
declare variable cierre integer;
declare variable codigo varchar(8);
declare variable cuenta integer;
declare variable imputable smallint;
declare variable por_centro smallint;
declare variable centro_cierre varchar(30);
declare variable centro integer;
declare variable leyenda varchar(30);
declare variable debe numeric(9,2);
declare variable haber numeric(9,2);
begin
  select REF_EMPRESA, FECHA_INICIO from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
    into :empresa, :inicio;
  if (empresa is null) then
    exception E_EJERCICIO_INEXISTENTE;
  select REF_EMPRESA from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO_CIERRE into :empresa_cierre;
  if (empresa_cierre is distinct from empresa or ID_EJERCICIO_CIERRE = ID_EJERCICIO) then
    exception E_APERTURA_EJERCICIO_INVALIDO;
  -- Special entries are few: they are reached through the index of their kind, not through
  -- the year's entries (hence "+ 0", which keeps the year's index out of the plan).
  if (not exists (select 1 from ASIENTOS
                  where ASIENTO_ESPECIAL = 4 and REF_EJERCICIO + 0 = :ID_EJERCICIO_CIERRE and VALIDO = 1)) then
    exception E_APERTURA_SIN_CIERRE;

  execute procedure REEMPLAZAR_ASIENTO_ESPECIAL :ID_EJERCICIO, :inicio, 'Asiento de Apertura', 1
    returning_values :asiento;

  -- The closing entry's header first, through the index of its kind, and then its own few
  -- lines through the lines' entry index, so that no plan can start from the year's lines.
  for select ID_ASIENTO from ASIENTOS
      where ASIENTO_ESPECIAL = 4 and REF_EJERCICIO + 0 = :ID_EJERCICIO_CIERRE and VALIDO = 1
      order by NUMERO
      into :cierre
  do
    for select C.CODIGO, D.ID_CUENTA, D.IMPUTABLE, D.APERTURA_CENTRO_COSTOS, CC.DESCRIPCION,
               M.LEYENDA, M.DEBE, M.HABER
        from MOVIMIENTOS_ASIENTO M
          join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA
          left join CUENTAS D on D.REF_EJERCICIO = :ID_EJERCICIO and D.CODIGO = C.CODIGO
          left join CENTROS_COSTOS CC on CC.ID_CENTRO_COSTO = M.REF_CENTRO_COSTO
        where M.REF_ASIENTO = :cierre
        order by M.ID_MOVIMIENTO
        into :codigo, :cuenta, :imputable, :por_centro, :centro_cierre, :leyenda, :debe, :haber
    do
    begin
      if (cuenta is null or imputable <> 1) then
        exception E_CUENTA_FALTANTE
          'El ejercicio actual no tiene una cuenta imputable con el código ' || codigo ||
          ', que usa el asiento de cierre.';
      centro = null;
      if (por_centro = 1 and centro_cierre is not null) then
        select first 1 ID_CENTRO_COSTO from CENTROS_COSTOS
          where REF_EJERCICIO = :ID_EJERCICIO and DESCRIPCION = :centro_cierre
          order by ID_CENTRO_COSTO
          into :centro;
      insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER,
                                       REF_CENTRO_COSTO)
        values (gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 1), :asiento, :cuenta, :leyenda, :haber, :debe, :centro);
    end

  update ASIENTOS set VALIDO = 1 where ID_ASIENTO = :asiento;
end^

set term ; ^
