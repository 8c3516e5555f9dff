-- A new entry of the template's year with the template's concept and type, and one line
-- per template line (in the template's line order) with its account and legend, 0 on the
-- template's side and null on the other. Side 1 of LOOKUP_DEBE_HABER is "Debe", 2 "Haber";
-- CREAR_MODELO_DE_ASIENTO maps them back the same way.
create exception E_ASIENTO_MODELO_INEXISTENTE
  'El asiento modelo indicado no existe.';

set term ^ ;

create procedure CREAR_ASIENTO_DE_MODELO (ID_ASIENTO_MODELO integer)
returns (ID_ASIENTO integer)
as
declare variable ejercicio integer;
declare variable tipo integer;
declare variable concepto varchar(30);
declare variable numero integer;
declare variable cuenta integer;
declare variable leyenda varchar(30);
declare variable columna smallint;
begin
  select REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO from ASIENTOS_MODELO
    where ID_ASIENTO_MODELO = :ID_ASIENTO_MODELO
    into :ejercicio, :tipo, :concepto;
  if (ejercicio is null) then
    exception E_ASIENTO_MODELO_INEXISTENTE;
  -- The empty concept a template holds before it is first saved is no concept.
  if (trim(concepto) = '') then
    concepto = null;

  execute procedure CREAR_CABECERA_ASIENTO :ejercicio, null, :concepto, :tipo, null, null
    returning_values :ID_ASIENTO, :numero;

  for select REF_CUENTA, LEYENDA, COLUMNA from MOVIMIENTOS_MODELO
      where REF_ASIENTO_MODELO = :ID_ASIENTO_MODELO
      order by ID_MOVIMIENTO_MODELO
      into :cuenta, :leyenda, :columna do
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (gen_id(GEN_MOVIMIENTOS_ASIENTO_ID, 1), :ID_ASIENTO, :cuenta, :leyenda,
              iif(:columna = 1, 0, null), iif(:columna = 1, null, 0));
end^

set term ; ^
