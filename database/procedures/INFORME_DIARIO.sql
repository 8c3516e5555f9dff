-- Journal: the lines of the entries that INFORME_DIARIO_ASIENTOS returns for the same
-- filter, entry after entry in number order, the lines of an entry together and in the
-- order they were written. Filters follow the pattern of README.md in this folder.
--
-- The entries are walked in number order through the index on year and number (see
-- INFORME_DIARIO_ASIENTOS), and each entry's few lines are read through the entry index
-- and sorted alone: the first lines come at once, and the year is never sorted whole.
set term ^ ;

create or alter procedure INFORME_DIARIO (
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
  REF_ASIENTO integer,
  REF_CUENTA integer,
  CODIGO varchar(8),
  CUENTA varchar(30),
  LEYENDA varchar(30),
  DEBE numeric(9,2),
  HABER numeric(9,2),
  NUMERO integer,
  FECHA date,
  CONCEPTO varchar(30))
as
begin
  for select A.ID_ASIENTO, A.NUMERO, A.FECHA, A.CONCEPTO
      from ASIENTOS A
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
      plan (A order IX_ASIENTOS_EJERCICIO_NUMERO)
      order by A.REF_EJERCICIO, A.NUMERO
      into :REF_ASIENTO, :NUMERO, :FECHA, :CONCEPTO
  do
    for select M.REF_CUENTA, C.CODIGO, C.DESCRIPCION, M.LEYENDA, M.DEBE, M.HABER
        from MOVIMIENTOS_ASIENTO M
          join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA
        where M.REF_ASIENTO = :REF_ASIENTO
        plan sort (join (M index (FK_MOVIMIENTOS_ASIENTO_ASIENTO), C index (PK_CUENTAS)))
        order by M.ID_MOVIMIENTO
        into :REF_CUENTA, :CODIGO, :CUENTA, :LEYENDA, :DEBE, :HABER
    do
      suspend;
end^

set term ; ^
