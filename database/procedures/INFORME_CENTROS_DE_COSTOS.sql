-- Cost-centre balance: one row per account that has lines under the filter, as in the
-- trial balance (chapter order, then code order; CAPITULO is the chapter's description).
-- CENTRO_COSTO_k is the balance (debits - credits) of the account's lines charged to the
-- k-th cost centre of the year, counted from 0 in DESCRIPCION order and, among equal
-- descriptions, in ID_CENTRO_COSTO order; 0 when there is no such centre or no such line.
-- Only the first eight centres have a column: lines of a ninth or later centre, like lines
-- charged to no centre, count only in TOTAL, the account's whole balance under the filter.
-- One pass over the lines sums every column at once. Filters follow the pattern of
-- README.md in this folder.
set term ^ ;

create or alter procedure INFORME_CENTROS_DE_COSTOS (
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
  CENTRO_COSTO_0 numeric(18,2),
  CENTRO_COSTO_1 numeric(18,2),
  CENTRO_COSTO_2 numeric(18,2),
  CENTRO_COSTO_3 numeric(18,2),
  CENTRO_COSTO_4 numeric(18,2),
  CENTRO_COSTO_5 numeric(18,2),
  CENTRO_COSTO_6 numeric(18,2),
  CENTRO_COSTO_7 numeric(18,2),
  TOTAL numeric(18,2))
as
declare variable centro integer;
declare variable k integer = 0;
declare variable CC0 integer;
declare variable CC1 integer;
declare variable CC2 integer;
declare variable CC3 integer;
declare variable CC4 integer;
declare variable CC5 integer;
declare variable CC6 integer;
declare variable CC7 integer;
begin
  for select first 8 ID_CENTRO_COSTO
      from CENTROS_COSTOS
      where REF_EJERCICIO = :ID_EJERCICIO
      order by DESCRIPCION, ID_CENTRO_COSTO
      into :centro
  do
  begin
    if (k = 0) then CC0 = centro;
    else if (k = 1) then CC1 = centro;
    else if (k = 2) then CC2 = centro;
    else if (k = 3) then CC3 = centro;
    else if (k = 4) then CC4 = centro;
    else if (k = 5) then CC5 = centro;
    else if (k = 6) then CC6 = centro;
    else CC7 = centro;
    k = k + 1;
  end

  for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION,
             S.C0, S.C1, S.C2, S.C3, S.C4, S.C5, S.C6, S.C7, S.TOTAL
      from (select M.REF_CUENTA,
              sum(iif(M.REF_CENTRO_COSTO = :CC0, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C0,
              sum(iif(M.REF_CENTRO_COSTO = :CC1, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C1,
              sum(iif(M.REF_CENTRO_COSTO = :CC2, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C2,
              sum(iif(M.REF_CENTRO_COSTO = :CC3, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C3,
              sum(iif(M.REF_CENTRO_COSTO = :CC4, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C4,
              sum(iif(M.REF_CENTRO_COSTO = :CC5, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C5,
              sum(iif(M.REF_CENTRO_COSTO = :CC6, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C6,
              sum(iif(M.REF_CENTRO_COSTO = :CC7, coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as C7,
              sum(coalesce(M.DEBE, 0) - coalesce(M.HABER, 0)) as TOTAL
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
      into :ID_CUENTA, :CODIGO, :CUENTA, :CAPITULO,
           :CENTRO_COSTO_0, :CENTRO_COSTO_1, :CENTRO_COSTO_2, :CENTRO_COSTO_3,
           :CENTRO_COSTO_4, :CENTRO_COSTO_5, :CENTRO_COSTO_6, :CENTRO_COSTO_7, :TOTAL
  do
    suspend;
end^

set term ; ^
