-- Presentation balance: every account of the fiscal year, summarising and postable alike,
-- in code order. An account's amount is the balance (debits - credits) of the lines under
-- the filter on it and on every account below it; an account without such lines shows 0.
-- NIVEL is the account's depth (NIVEL_AUTO: 0 at the top) and the amount stands in the
-- column of that level, COLUMNA0 for the top level, COLUMNA1 for its children and so on,
-- levels below 7 sharing COLUMNA7; the other seven columns are null. MAX_NIVEL, the same
-- on every row, is the deepest level of the year's chart, 7 at most.
-- The lines are summed per account first; only those sums are carried up the tree.
-- Filters follow the pattern of README.md in this folder.
set term ^ ;

create or alter procedure BALANCE_PRESENTACION (
  ID_EJERCICIO integer,
  FILTRA_NUMERO integer,
  NUMERO_DESDE integer,
  NUMERO_HASTA integer,
  FILTRA_FECHA integer,
  FECHA_DESDE date,
  FECHA_HASTA date,
  FILTRA_TIPOS_ASIENTO integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR integer,
  FILTRA_ASIENTOS_ESPECIALES integer)
returns (
  ID_CUENTA integer,
  CODIGO varchar(8),
  CUENTA varchar(30),
  COLUMNA7 numeric(18,2),
  COLUMNA6 numeric(18,2),
  COLUMNA5 numeric(18,2),
  COLUMNA4 numeric(18,2),
  COLUMNA3 numeric(18,2),
  COLUMNA2 numeric(18,2),
  COLUMNA1 numeric(18,2),
  COLUMNA0 numeric(18,2),
  MAX_NIVEL integer,
  IMPUTABLE smallint,
  NIVEL integer)
as
declare variable importe numeric(18,2);
declare variable columna integer;
begin
  select minvalue(coalesce(max(NIVEL_AUTO), 0), 7) from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO
  into :MAX_NIVEL;

  for with recursive
        SUMAS (REF_CUENTA, IMPORTE) as (
          select M.REF_CUENTA, sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0))
          from ASIENTOS A
            join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO
          where A.REF_EJERCICIO = :ID_EJERCICIO and A.VALIDO = 1
            and (:FILTRA_NUMERO = 0 or A.NUMERO between :NUMERO_DESDE and :NUMERO_HASTA)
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
          group by M.REF_CUENTA),
        -- Every account of the year starts from 0, so that each one gets a row.
        PROPIOS (ID_CUENTA, IMPORTE) as (
          select REF_CUENTA, IMPORTE from SUMAS
          union all
          select ID_CUENTA, 0 from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO),
        -- Each account's own sum climbs to every account above it.
        SUBIDAS (ID_CUENTA, IMPORTE) as (
          select ID_CUENTA, IMPORTE from PROPIOS
          union all
          select C.REF_PADRE, S.IMPORTE
          from SUBIDAS S join CUENTAS C on C.ID_CUENTA = S.ID_CUENTA
          where C.REF_PADRE is not null)
      select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, C.IMPUTABLE, coalesce(C.NIVEL_AUTO, 0), T.IMPORTE
      from (select ID_CUENTA, sum(IMPORTE) as IMPORTE from SUBIDAS group by ID_CUENTA) T
        join CUENTAS C on C.ID_CUENTA = T.ID_CUENTA
      order by C.CODIGO
      into :ID_CUENTA, :CODIGO, :CUENTA, :IMPUTABLE, :NIVEL, :importe
  do
  begin
    columna = minvalue(NIVEL, 7);
    COLUMNA0 = iif(columna = 0, importe, null);
    COLUMNA1 = iif(columna = 1, importe, null);
    COLUMNA2 = iif(columna = 2, importe, null);
    COLUMNA3 = iif(columna = 3, importe, null);
    COLUMNA4 = iif(columna = 4, importe, null);
    COLUMNA5 = iif(columna = 5, importe, null);
    COLUMNA6 = iif(columna = 6, importe, null);
    COLUMNA7 = iif(columna = 7, importe, null);
    suspend;
  end
end^

set term ; ^
