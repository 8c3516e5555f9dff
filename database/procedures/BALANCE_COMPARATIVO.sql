-- Comparative balance: for every account that has lines in the fiscal year, within the
-- account range, its balance (debits - credits) under column 1's filters and under
-- column 2's, in code order; 0 where a column has no line of the account. The window
-- keeps the rows where either balance is not 0.
-- Each column has its own type and kind work rows: those of column 1 carry COLUMNA = 1,
-- those of column 2 COLUMNA = 2. One pass over the lines sums both columns at once.
-- Filters follow the pattern of README.md in this folder.
set term ^ ;

create or alter procedure BALANCE_COMPARATIVO (
  ID_EJERCICIO integer,
  FILTRA_NUMERO1 integer,
  NUMERO_DESDE1 integer,
  NUMERO_HASTA1 integer,
  FILTRA_FECHA1 integer,
  FECHA_DESDE1 date,
  FECHA_HASTA1 date,
  FILTRA_TIPOS_ASIENTO1 integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR1 integer,
  FILTRA_ASIENTOS_ESPECIALES1 integer,
  FILTRA_NUMERO2 integer,
  NUMERO_DESDE2 integer,
  NUMERO_HASTA2 integer,
  FILTRA_FECHA2 integer,
  FECHA_DESDE2 date,
  FECHA_HASTA2 date,
  FILTRA_TIPOS_ASIENTO2 integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR2 integer,
  FILTRA_ASIENTOS_ESPECIALES2 integer,
  FILTRA_CUENTA integer,
  CUENTA_DESDE varchar(8),
  CUENTA_HASTA varchar(8))
returns (
  ID_CUENTA integer,
  CODIGO varchar(8),
  DESCRIPCION varchar(30),
  SALDO_COLUMNA1 numeric(18,2),
  SALDO_COLUMNA2 numeric(18,2))
as
begin
  for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, S.SALDO1, S.SALDO2
      from (select M.REF_CUENTA,
              sum(iif(
                (:FILTRA_NUMERO1 = 0 or A.NUMERO between :NUMERO_DESDE1 and :NUMERO_HASTA1)
                and (:FILTRA_FECHA1 = 0 or A.FECHA between :FECHA_DESDE1 and :FECHA_HASTA1)
                and (:FILTRA_TIPOS_ASIENTO1 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TIPOS_ASIENTO_SIN_CATEGORIZAR1 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 1
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FILTRA_ASIENTOS_ESPECIALES1 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 1
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO1,
              sum(iif(
                (:FILTRA_NUMERO2 = 0 or A.NUMERO between :NUMERO_DESDE2 and :NUMERO_HASTA2)
                and (:FILTRA_FECHA2 = 0 or A.FECHA between :FECHA_DESDE2 and :FECHA_HASTA2)
                and (:FILTRA_TIPOS_ASIENTO2 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TIPOS_ASIENTO_SIN_CATEGORIZAR2 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 2
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FILTRA_ASIENTOS_ESPECIALES2 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 2
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO2
            from ASIENTOS A
              join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO
            where A.REF_EJERCICIO = :ID_EJERCICIO and A.VALIDO = 1
            group by M.REF_CUENTA) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
      where (:FILTRA_CUENTA = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
      order by C.CODIGO
      into :ID_CUENTA, :CODIGO, :DESCRIPCION, :SALDO_COLUMNA1, :SALDO_COLUMNA2
  do
    suspend;
end^

set term ; ^
