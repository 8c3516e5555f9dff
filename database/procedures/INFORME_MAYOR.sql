-- Ledger: the lines of every account that INFORME_MAYOR_CUENTAS returns for the same
-- filter, account after account in code order, each account's lines by date, entry number
-- and the order they were written. SALDO is the running balance (debits minus credits);
-- DEBITOS and CREDITOS, on every row of an account, are the sums of its lines shown.
--
-- ARRASTRAR_SALDO = 1 with a date filter starts each account's balance from its balance
-- before FECHA_DESDE (the same type and kind filters applied), given first as a row of its
-- own: no line (ID_MOVIMIENTO, NUMERO, DEBE and HABER null), FECHA_DESDE as its date,
-- "Saldo anterior" as concept and the carried balance in SALDO. That row is not part of
-- DEBITOS and CREDITOS, so they still equal the sums of the DEBE and HABER shown. Without
-- a date filter there is nothing before the range: no such row, balances start at 0.
--
-- SALDO_CAMBIO_FECHA = 1 gives SALDO only on the last line of each day of an account (and
-- on the carried-balance row); the other lines carry null.
--
-- The lines are reached by account: "+ 0" keeps the optimiser from walking every entry of
-- the year instead. Filters follow the pattern of README.md in this folder.
set term ^ ;

create or alter procedure INFORME_MAYOR (
  ID_EJERCICIO integer,
  ARRASTRAR_SALDO integer,
  SALDO_CAMBIO_FECHA integer,
  FILTRA_FECHA integer,
  FECHA_DESDE date,
  FECHA_HASTA date,
  FILTRA_CUENTAS integer,
  CUENTA_DESDE varchar(8),
  CUENTA_HASTA varchar(8),
  FILTRA_TIPOS_ASIENTO integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR integer,
  FILTRA_ASIENTOS_ESPECIALES integer)
returns (
  NUMERO integer,
  FECHA date,
  CONCEPTO varchar(30),
  REF_CUENTA integer,
  ID_MOVIMIENTO integer,
  LEYENDA varchar(30),
  DEBE numeric(9,2),
  HABER numeric(9,2),
  SALDO numeric(18,2),
  DEBITOS numeric(18,2),
  CREDITOS numeric(18,2))
as
declare variable lineas integer;
declare variable acumulado numeric(18,2);
declare variable anterior numeric(18,2);
declare variable l_numero integer;
declare variable l_fecha date;
declare variable l_concepto varchar(30);
declare variable l_id integer;
declare variable l_leyenda varchar(30);
declare variable l_debe numeric(9,2);
declare variable l_haber numeric(9,2);
declare variable pendiente smallint;
begin
  for select C.ID_CUENTA
      from CUENTAS C
      where C.REF_EJERCICIO = :ID_EJERCICIO and C.IMPUTABLE = 1
        and (:FILTRA_CUENTAS = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
      order by C.CODIGO
      into :REF_CUENTA
  do
  begin
    -- The account's sums first, since every one of its rows carries them, and in the same
    -- pass its balance before the date range.
    select count(iif(:FILTRA_FECHA = 0 or A.FECHA between :FECHA_DESDE and :FECHA_HASTA, 1, null)),
           coalesce(sum(iif(:FILTRA_FECHA = 0 or A.FECHA between :FECHA_DESDE and :FECHA_HASTA, M.DEBE, null)), 0),
           coalesce(sum(iif(:FILTRA_FECHA = 0 or A.FECHA between :FECHA_DESDE and :FECHA_HASTA, M.HABER, null)), 0),
           coalesce(sum(iif(A.FECHA < :FECHA_DESDE, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)), 0)
    from MOVIMIENTOS_ASIENTO M
      join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO
    where M.REF_CUENTA = :REF_CUENTA
      and A.REF_EJERCICIO + 0 = :ID_EJERCICIO and A.VALIDO = 1
      and (:FILTRA_TIPOS_ASIENTO = 0
           or (A.REF_TIPO_ASIENTO is null and :TIPOS_ASIENTO_SIN_CATEGORIZAR = 1)
           or exists (select 1 from TMP_TIPOS_ASIENTO T
                      where T.ID_TRANSACCION = current_transaction and T.COLUMNA is null
                        and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
      and (:FILTRA_ASIENTOS_ESPECIALES = 0
           or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                      where E.ID_TRANSACCION = current_transaction and E.COLUMNA is null
                        and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL))
    into :lineas, :DEBITOS, :CREDITOS, :anterior;

    if (lineas > 0) then
    begin
      acumulado = 0;
      if (ARRASTRAR_SALDO = 1 and FILTRA_FECHA = 1) then
      begin
        acumulado = anterior;
        NUMERO = null;
        FECHA = FECHA_DESDE;
        CONCEPTO = 'Saldo anterior';
        ID_MOVIMIENTO = null;
        LEYENDA = null;
        DEBE = null;
        HABER = null;
        SALDO = acumulado;
        suspend;
      end

      -- Each line is held back until the next one is read, so that with
      -- SALDO_CAMBIO_FECHA the balance shows only where the day changes.
      pendiente = 0;
      for select A.NUMERO, A.FECHA, A.CONCEPTO, M.ID_MOVIMIENTO, M.LEYENDA, M.DEBE, M.HABER
          from MOVIMIENTOS_ASIENTO M
            join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO
          where M.REF_CUENTA = :REF_CUENTA
            and A.REF_EJERCICIO + 0 = :ID_EJERCICIO and A.VALIDO = 1
            and (:FILTRA_FECHA = 0 or A.FECHA between :FECHA_DESDE and :FECHA_HASTA)
            and (:FILTRA_TIPOS_ASIENTO = 0
                 or (A.REF_TIPO_ASIENTO is null and :TIPOS_ASIENTO_SIN_CATEGORIZAR = 1)
                 or exists (select 1 from TMP_TIPOS_ASIENTO T
                            where T.ID_TRANSACCION = current_transaction and T.COLUMNA is null
                              and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
            and (:FILTRA_ASIENTOS_ESPECIALES = 0
                 or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                            where E.ID_TRANSACCION = current_transaction and E.COLUMNA is null
                              and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL))
          order by A.FECHA, A.NUMERO, M.ID_MOVIMIENTO
          into :l_numero, :l_fecha, :l_concepto, :l_id, :l_leyenda, :l_debe, :l_haber
      do
      begin
        if (pendiente = 1) then
        begin
          if (SALDO_CAMBIO_FECHA = 1 and FECHA = l_fecha) then
            SALDO = null;
          else
            SALDO = acumulado;
          suspend;
        end
        acumulado = acumulado + coalesce(l_debe, 0) - coalesce(l_haber, 0);
        NUMERO = l_numero;
        FECHA = l_fecha;
        CONCEPTO = l_concepto;
        ID_MOVIMIENTO = l_id;
        LEYENDA = l_leyenda;
        DEBE = l_debe;
        HABER = l_haber;
        pendiente = 1;
      end
      SALDO = acumulado;
      suspend;
    end
  end
end^

set term ; ^
