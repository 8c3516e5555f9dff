-- Ledger: the postable accounts that have at least one line under the filter, in code
-- order; the same accounts, in the same order, as INFORME_MAYOR returns. CAPITULO is the
-- chapter's description. The lines are reached by account: "+ 0" keeps the optimiser from
-- walking every entry of the year instead. Filters follow the pattern of README.md in this
-- folder.
set term ^ ;

create or alter procedure INFORME_MAYOR_CUENTAS (
  ID_EJERCICIO integer,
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
  ID_CUENTA integer,
  CODIGO varchar(8),
  DESCRIPCION varchar(30),
  CAPITULO varchar(30))
as
begin
  for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION
      from CUENTAS C
        join LOOKUP_CAPITULOS L on L.ID_CAPITULO = C.REF_CAPITULO
      where C.REF_EJERCICIO = :ID_EJERCICIO and C.IMPUTABLE = 1
        and (:FILTRA_CUENTAS = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
        and exists (
          select 1
          from MOVIMIENTOS_ASIENTO M
            join ASIENTOS A on A.ID_ASIENTO = M.REF_ASIENTO
          where M.REF_CUENTA = C.ID_CUENTA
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
                              and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)))
      order by C.CODIGO
      into :ID_CUENTA, :CODIGO, :DESCRIPCION, :CAPITULO
  do
    suspend;
end^

set term ; ^
