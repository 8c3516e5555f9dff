-- What the year-end procedures (procedures/GENERAR_ASIENTO_RESULTADO.sql,
-- GENERAR_CIERRE_PATRIMONIO.sql, RENUMERAR_ASIENTOS.sql, GENERAR_ASIENTO_APERTURA.sql,
-- TRASLADAR_DATOS.sql) share: their refusals, the header of a special entry, the balances a
-- close starts from, the writing of one balance as entry lines, and the check that a year
-- is closed with none of its entries open elsewhere.
--
-- Special kinds (data/010-lookups.sql): 1 opening entry, 2 result entry, 4 closing entry.
-- Each is generated at most once per year: generating it again replaces the one before and
-- takes its number, so that closing, undoing the close and closing again leaves one result
-- and one closing entry, numbered as the first time, and the opening entry of the next year
-- counts the year once.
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
create exception E_CIERRE_CON_ESCRITURAS_AJENAS
  'Otros usuarios modificaron asientos, cuentas, centros de costos o ejercicios mientras se cerraba el ejercicio: el ejercicio quedó como estaba y el cierre puede ejecutarse nuevamente.';

set term ^ ;

-- The header of a special entry of the year, not yet valid, replacing the entries of its
-- kind generated before: they go with their lines, and the new one takes their number (the
-- lowest, should there be several), or the next free number the first time.
create procedure REEMPLAZAR_ASIENTO_ESPECIAL (
  ID_EJERCICIO integer,
  FECHA date,
  CONCEPTO varchar(30),
  ASIENTO_ESPECIAL integer)
returns (ID_ASIENTO integer)
as
declare variable numero integer;
begin
  -- Special entries are few: they are reached through the index of their kind ("+ 0" keeps
  -- the year's index out of the plan).
  select min(NUMERO) from ASIENTOS
    where ASIENTO_ESPECIAL = :ASIENTO_ESPECIAL and REF_EJERCICIO + 0 = :ID_EJERCICIO
    into :numero;
  delete from ASIENTOS where ASIENTO_ESPECIAL = :ASIENTO_ESPECIAL and REF_EJERCICIO + 0 = :ID_EJERCICIO;
  execute procedure CREAR_CABECERA_ASIENTO :ID_EJERCICIO, :FECHA, :CONCEPTO, null, :ASIENTO_ESPECIAL, :numero
    returning_values :ID_ASIENTO, :numero;
end^

-- The balances a close starts from: per account and cost centre, what the year's saved
-- entries (VALIDO = 1) add up to, its result and closing entries (kinds 2 and 4) left out,
-- since the close replaces them, in one pass over the year's lines. The year's lines are
-- those of its accounts: when no account of another year lies between the year's lowest
-- and highest account ids, the lines of that id range are summed in storage order, with no
-- header read per line, less the lines of the entries that do not count (the year's unsaved
-- ones, found among its headers, and its result and closing entries, through the index of
-- their kind). Otherwise the year's headers lead and their lines follow through the lines'
-- entry index. Either way only the year's rows are read, so an entry of another year open
-- in an editor never stands in the way.
create procedure SALDOS_ANTES_DEL_CIERRE_LEIDOS (ID_EJERCICIO integer)
returns (REF_CUENTA integer, REF_CENTRO_COSTO integer, SALDO numeric(18,2))
as
declare variable primera integer;
declare variable ultima integer;
begin
  select min(ID_CUENTA), max(ID_CUENTA) from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO
    into :primera, :ultima;
  -- "+ 0" on an account keeps the account index from ordering a pass; on a header's key it
  -- leaves the lines' entry index as the only way from headers to lines.
  if (primera is not null
      and not exists (select 1 from CUENTAS
                      where ID_CUENTA between :primera and :ultima and REF_EJERCICIO <> :ID_EJERCICIO)) then
    for select T.REF_CUENTA, T.REF_CENTRO_COSTO, sum(T.SALDO)
        from (select M.REF_CUENTA + 0 as REF_CUENTA, M.REF_CENTRO_COSTO,
                     sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)) as SALDO
              from MOVIMIENTOS_ASIENTO M
              where M.REF_CUENTA between :primera and :ultima
              group by M.REF_CUENTA + 0, M.REF_CENTRO_COSTO
              union all
              select M.REF_CUENTA + 0, M.REF_CENTRO_COSTO, -sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0))
              from ASIENTOS A
                join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO + 0
              where A.REF_EJERCICIO = :ID_EJERCICIO and (A.VALIDO < 1 or A.VALIDO > 1)
              group by M.REF_CUENTA + 0, M.REF_CENTRO_COSTO
              union all
              select M.REF_CUENTA + 0, M.REF_CENTRO_COSTO, -sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0))
              from ASIENTOS A
                join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO + 0
              where A.ASIENTO_ESPECIAL in (2, 4) and A.REF_EJERCICIO + 0 = :ID_EJERCICIO and A.VALIDO = 1
              group by M.REF_CUENTA + 0, M.REF_CENTRO_COSTO) T
        group by T.REF_CUENTA, T.REF_CENTRO_COSTO
        into :REF_CUENTA, :REF_CENTRO_COSTO, :SALDO
    do
      suspend;
  else
    for select M.REF_CUENTA + 0, M.REF_CENTRO_COSTO, sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0))
        from ASIENTOS A
          join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO + 0
        where A.REF_EJERCICIO = :ID_EJERCICIO and A.VALIDO = 1
          and coalesce(A.ASIENTO_ESPECIAL, 0) not in (2, 4)
        group by M.REF_CUENTA + 0, M.REF_CENTRO_COSTO
        into :REF_CUENTA, :REF_CENTRO_COSTO, :SALDO
    do
      suspend;
end^

-- The same balances, for the two entries of a close: the result entry and the closing
-- entry come from one pass. Each pass keeps the rows of the balance chapters (1 to 3) in the
-- transaction's context; once GENERAR_ASIENTO_RESULTADO has written its entry it declares
-- them current (GUARDAR_VIGENCIA_SALDOS_CIERRE), and GENERAR_CIERRE_PATRIMONIO, run next in
-- the same transaction, reads them back (GUARDADOS = 1) while SALDOS_CIERRE_VIGENTES says
-- they still hold. The rows are kept only up to 900 (the context holds 1000 values); with
-- more the closing entry passes over the year again.
create procedure SALDOS_ANTES_DEL_CIERRE (ID_EJERCICIO integer, GUARDADOS smallint)
returns (REF_CUENTA integer, REF_CENTRO_COSTO integer, SALDO numeric(18,2))
as
declare variable capitulo integer;
declare variable filas integer = 0;
declare variable leida integer = 0;
declare variable fila varchar(60);
declare variable corte integer;
declare variable hecho integer;
begin
  if (GUARDADOS = 1) then
  begin
    filas = cast(rdb$get_context('USER_TRANSACTION', 'CIERRE_SALDOS') as integer);
    while (leida < filas) do
    begin
      leida = leida + 1;
      -- "cuenta;centro;saldo", the centre empty when the line has none.
      fila = rdb$get_context('USER_TRANSACTION', 'CIERRE_SALDO_' || leida);
      corte = position(';' in fila);
      REF_CUENTA = cast(substring(fila from 1 for corte - 1) as integer);
      fila = substring(fila from corte + 1);
      corte = position(';' in fila);
      REF_CENTRO_COSTO = null;
      if (corte > 1) then
        REF_CENTRO_COSTO = cast(substring(fila from 1 for corte - 1) as integer);
      SALDO = cast(substring(fila from corte + 1) as numeric(18,2));
      suspend;
    end
    exit;
  end

  for select S.REF_CUENTA, S.REF_CENTRO_COSTO, S.SALDO, C.REF_CAPITULO
      from SALDOS_ANTES_DEL_CIERRE_LEIDOS(:ID_EJERCICIO) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
      into :REF_CUENTA, :REF_CENTRO_COSTO, :SALDO, :capitulo
  do
  begin
    if (capitulo <= 3 and SALDO <> 0 and filas is not null) then
    begin
      filas = filas + 1;
      if (filas > 900) then
        filas = null;
      else
        hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_SALDO_' || filas,
                                REF_CUENTA || ';' || coalesce(REF_CENTRO_COSTO, '') || ';' || SALDO);
    end
    suspend;
  end
  hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_SALDOS', filas);
end^

-- A close sees the year stand still or is refused. It runs in a transaction that holds the
-- entries and their lines reserved for protected write (VERIFICAR_RESERVA_ASIENTOS,
-- schema/100-closed-years.sql): it could not begin while another transaction had written
-- either and not ended, and nobody else writes either until it ends. What else it reads,
-- the chart, the cost centres and the year's row, others may still change: its first step
-- notes the writes sequence (schema/095-entry-writes.sql), which every such change moves
-- (triggers below), before it reads anything; each step once it has written, and the
-- closed mark (EJERCICIOS_CIERRE_AU), find it where it was, else the close is refused. A
-- change written before the close began and not yet committed, its reads meet as a lock
-- conflict: it reads only the latest version of each row.
create procedure INICIAR_CONTROL_CIERRE
as
declare variable hecho integer;
begin
  execute procedure VERIFICAR_RESERVA_ASIENTOS;
  if (rdb$get_context('USER_TRANSACTION', 'CIERRE_INICIO') is null) then
    hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_INICIO', gen_id(GEN_ESCRITURAS_ASIENTOS, 0));
end^

create procedure VERIFICAR_ESCRITURAS_CIERRE
as
begin
  if (gen_id(GEN_ESCRITURAS_ASIENTOS, 0) is distinct from
        cast(rdb$get_context('USER_TRANSACTION', 'CIERRE_INICIO') as bigint) and
      rdb$get_context('USER_TRANSACTION', 'CIERRE_INICIO') is not null) then
    exception E_CIERRE_CON_ESCRITURAS_AJENAS;
end^

-- What the kept balances are current for: the year, once the result entry is written. Any
-- write of the close's transaction since leaves them behind (CONTAR_ESCRITURA_ASIENTOS);
-- another's refuses the close. The result entry written from them must still be there (a
-- savepoint rolled back takes that entry, not the context).
create procedure GUARDAR_VIGENCIA_SALDOS_CIERRE (ID_EJERCICIO integer, ID_ASIENTO_RESULTADO integer)
as
declare variable hecho integer;
begin
  hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_RESULTADO', ID_ASIENTO_RESULTADO);
  hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_VIGENCIA', ID_EJERCICIO);
end^

create function SALDOS_CIERRE_VIGENTES (ID_EJERCICIO integer) returns smallint
as
declare variable resultado integer;
begin
  if (rdb$get_context('USER_TRANSACTION', 'CIERRE_SALDOS') is null or
      rdb$get_context('USER_TRANSACTION', 'CIERRE_VIGENCIA') is distinct from
        cast(ID_EJERCICIO as varchar(12))) then
    return 0;
  resultado = cast(rdb$get_context('USER_TRANSACTION', 'CIERRE_RESULTADO') as integer);
  if (not exists (select 1 from ASIENTOS
                  where ID_ASIENTO = :resultado and REF_EJERCICIO = :ID_EJERCICIO
                    and ASIENTO_ESPECIAL = 2 and VALIDO = 1)) then
    return 0;
  return 1;
end^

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

-- Changes to what a close reads besides entries and lines move the writes sequence, like an
-- entry written (CONTAR_ESCRITURA_ASIENTOS): an account's chapter, opening by cost centre,
-- postable mark, parent, year or key; a cost centre's year or key, or its removal; a year's
-- dates, company or key. A description, a legend or a code changes no balance.
create trigger CUENTAS_ESCRITURA_CIERRE_BUD for CUENTAS
active before update or delete position 3
as
begin
  if (deleting or new.REF_CAPITULO <> old.REF_CAPITULO or
      new.APERTURA_CENTRO_COSTOS <> old.APERTURA_CENTRO_COSTOS or
      new.IMPUTABLE <> old.IMPUTABLE or new.REF_PADRE is distinct from old.REF_PADRE or
      new.REF_EJERCICIO <> old.REF_EJERCICIO or new.ID_CUENTA <> old.ID_CUENTA) then
    execute procedure CONTAR_ESCRITURA_ASIENTOS;
end^

create trigger CENTROS_ESCRITURA_CIERRE_BUD for CENTROS_COSTOS
active before update or delete position 1
as
begin
  if (deleting or new.REF_EJERCICIO <> old.REF_EJERCICIO or
      new.ID_CENTRO_COSTO <> old.ID_CENTRO_COSTO) then
    execute procedure CONTAR_ESCRITURA_ASIENTOS;
end^

create trigger EJERCICIOS_ESCRITURA_CIERRE_BU for EJERCICIOS
active before update position 3
as
begin
  if (new.FECHA_INICIO <> old.FECHA_INICIO or new.FECHA_FIN <> old.FECHA_FIN or
      new.REF_EMPRESA <> old.REF_EMPRESA or new.ID_EJERCICIO <> old.ID_EJERCICIO) then
    execute procedure CONTAR_ESCRITURA_ASIENTOS;
end^

-- A year is marked closed only where nobody else can write its entries until the mark is
-- committed (VERIFICAR_RESERVA_ASIENTOS), the mark alone as much as a whole close: a write
-- between the mark and its commit would land in a closed year.
create trigger EJERCICIOS_CIERRE_BU for EJERCICIOS
active before update position 2
as
begin
  if (old.CERRADO = 0 and new.CERRADO <> 0) then
    execute procedure VERIFICAR_RESERVA_ASIENTOS;
end^

-- The last check of a close: what it read of the chart, the centres and the year has not
-- changed since it began. The year's entries cannot change until it commits.
create trigger EJERCICIOS_CIERRE_AU for EJERCICIOS
active after update position 1
as
begin
  if (old.CERRADO = 0 and new.CERRADO <> 0) then
    execute procedure VERIFICAR_ESCRITURAS_CIERRE;
end^

set term ; ^
