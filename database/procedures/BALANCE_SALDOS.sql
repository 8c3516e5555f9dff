-- Trial balance: one row per account that has lines under the filter, in chapter order
-- (REF_CAPITULO) and then code order, so that the rows of a chapter come together.
-- CAPITULO is the chapter's description. SALDO = DEBITOS - CREDITOS; SALDO_DEUDOR is SALDO
-- when positive, else 0; SALDO_ACREEDOR is -SALDO when SALDO is negative, else 0.
-- The lines are summed per account first and only those few sums meet the chart of
-- accounts. Filters follow the pattern of README.md in this folder.
--
-- Without an entry filter nearly every line of the year passes, and the year's lines are
-- those of its accounts: when no account of another year lies between the year's lowest
-- and highest account ids, the lines of that id range are summed in one pass in storage
-- order (no entry read per line), less the lines of the year's few unsaved entries
-- (VALIDO <> 1, found through IX_ASIENTOS_EJERCICIO_VALIDO). Otherwise the year's entries
-- are read first and their lines through the entry index.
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
declare variable PRIMERA_CUENTA integer;
declare variable ULTIMA_CUENTA integer;
begin
  if (FILTRA_NUMERO = 0 and FILTRA_FECHA = 0 and FILTRA_TIPOS_ASIENTO = 0
      and FILTRA_ASIENTOS_ESPECIALES = 0) then
    select min(ID_CUENTA), max(ID_CUENTA) from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO
      into :PRIMERA_CUENTA, :ULTIMA_CUENTA;
  if (PRIMERA_CUENTA is not null
      and not exists (select 1 from CUENTAS
                      where ID_CUENTA between :PRIMERA_CUENTA and :ULTIMA_CUENTA
                        and REF_EJERCICIO <> :ID_EJERCICIO)) then
    for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION,
               coalesce(S.DEBITOS, 0), coalesce(S.CREDITOS, 0)
        from (select T.REF_CUENTA, sum(T.LINEAS) as LINEAS, sum(T.DEBITOS) as DEBITOS,
                     sum(T.CREDITOS) as CREDITOS
              from (select M.REF_CUENTA + 0 as REF_CUENTA, count(*) as LINEAS,
                           sum(M.DEBE) as DEBITOS, sum(M.HABER) as CREDITOS
                    from MOVIMIENTOS_ASIENTO M
                    where M.REF_CUENTA between :PRIMERA_CUENTA and :ULTIMA_CUENTA
                    group by 1
                    union all
                    select M.REF_CUENTA + 0, -count(*), -sum(M.DEBE), -sum(M.HABER)
                    from ASIENTOS A
                      join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO
                    where A.REF_EJERCICIO = :ID_EJERCICIO and (A.VALIDO < 1 or A.VALIDO > 1)
                    group by 1
                    plan join (A index (IX_ASIENTOS_EJERCICIO_VALIDO, IX_ASIENTOS_EJERCICIO_VALIDO),
                               M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO))) T
              group by T.REF_CUENTA) S
          join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
          join LOOKUP_CAPITULOS L on L.ID_CAPITULO = C.REF_CAPITULO
        where S.LINEAS > 0
          and (:FILTRA_CUENTA = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
        order by C.REF_CAPITULO, C.CODIGO
        into :ID_CUENTA, :CODIGO, :CUENTA, :CAPITULO, :DEBITOS, :CREDITOS
    do
    begin
      SALDO = DEBITOS - CREDITOS;
      SALDO_DEUDOR = maxvalue(SALDO, 0);
      SALDO_ACREEDOR = maxvalue(-SALDO, 0);
      suspend;
    end
  else
    for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION, S.DEBITOS, S.CREDITOS
        from (select M.REF_CUENTA + 0 as REF_CUENTA, coalesce(sum(M.DEBE), 0) as DEBITOS,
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
              group by 1
              plan sort (join (A index (FK_ASIENTOS_EJERCICIO), M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO)))) S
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
