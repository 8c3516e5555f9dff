-- A new template of the year without lines. CONCEPTO is required by the table, so it
-- holds the empty text until the user types the concept; the template editor treats the
-- empty text as a missing concept, and the database refuses to keep it on update.
set term ^ ;

create procedure NUEVO_MODELO (ID_EJERCICIO integer)
returns (ID_ASIENTO_MODELO integer)
as
begin
  if (not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO)) then
    exception E_EJERCICIO_INEXISTENTE;
  ID_ASIENTO_MODELO = gen_id(GEN_ASIENTOS_MODELO_ID, 1);
  insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO)
    values (:ID_ASIENTO_MODELO, :ID_EJERCICIO, null, '');
end^

set term ; ^
