-- Trial balance: one row per account that has lines under the filter, in chapter order
-- (REF_CAPITULO) and then code order, so that the rows of a chapter come together.
-- CAPITULO is the chapter's description. SALDO = DEBITOS - CREDITOS; SALDO_DEUDOR is SALDO
-- when positive, else 0; SALDO_ACREEDOR is -SALDO when SALDO is negative, else 0.
-- The lines are summed per account first and only those few sums meet the chart of
-- accounts. Filters follow the pattern of README.md in this folder.
set term ^ ;

create or alter procedure BALANCE_SALDOS (
  ID_EJERCICIO integer,
  FILTRA_NUMERO integer,
  NUMERO_DESDE integer,
  NUMERO_HASTA integer,
  FILTRA_FECHA integer,
  FECHA_DESDE date,
  FECHA_HASTA date,
  FILTRA_CUENTA integer,
  CUENTA_DESDE varchar(8),
  CUENTA_HASTA varchar(8),
  FILTRA_TIPOS_ASIENTO integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR integer,
  FILTRA_ASIENTOS_ESPECIALES integer)
returns (
  ID_CUENTA integer,
  CODIGO varchar(8),
  CUENTA varchar(30),
  CAPITULO varchar(30),
  DEBITOS numeric(18,2),
  CREDITOS numeric(18,2),
  SALDO_DEUDOR numeric(18,2),
  SALDO_ACREEDOR numeric(18,2),
  SALDO numeric(18,2))
as
begin
  for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION, S.DEBITOS, S.CREDITOS
      from (select M.REF_CUENTA, coalesce(sum(M.DEBE), 0) as DEBITOS,
                   coalesce(sum(M.HABER), 0) as CREDITOS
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
            group by M.REF_CUENTA) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
        join LOOKUP_CAPITULOS L on L.ID_CAPITULO = C.REF_CAPITULO
      where (:FILTRA_CUENTA = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
      order by C.REF_CAPITULO, C.CODIGO
      into :ID_CUENTA, :CODIGO, :CUENTA, :CAPITULO, :DEBITOS, :CREDITOS
  do
  begin
    SALDO = DEBITOS - CREDITOS;
    SALDO_DEUDOR = maxvalue(SALDO, 0);
    SALDO_ACREEDOR = maxvalue(-SALDO, 0);
    suspend;
  end
end^

set term ; ^
