-- Journal: the entries of a fiscal year that pass the filter, in number order. Filters
-- follow the pattern of README.md in this folder.
--
-- A number is given once in a year, so the index on year and number holds the entries in
-- that order: walking it, the first entries reach the window at once, where a sort would
-- read the whole year first. The plan is named because a database without index
-- statistics would sort.
set term ^ ;

create or alter procedure INFORME_DIARIO_ASIENTOS (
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
  ID_ASIENTO integer,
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
      into :ID_ASIENTO, :NUMERO, :FECHA, :CONCEPTO
  do
    suspend;
end^

set term ; ^
