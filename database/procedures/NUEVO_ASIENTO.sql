-- A new entry of the year, not yet valid, numbered and dated (see CREAR_CABECERA_ASIENTO);
-- the editor fills in the rest and saves it.
set term ^ ;

create procedure NUEVO_ASIENTO (ID_EJERCICIO integer)
returns (ID_ASIENTO integer)
as
declare variable numero integer;
begin
  execute procedure CREAR_CABECERA_ASIENTO :ID_EJERCICIO, null, null, null, null, null
    returning_values :ID_ASIENTO, :numero;
end^

set term ; ^
