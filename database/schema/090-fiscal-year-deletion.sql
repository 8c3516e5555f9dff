-- A fiscal year goes with everything it holds. Entries and templates are removed first,
-- with their lines, so that the lines no longer hold the year's accounts and entry types
-- when the foreign keys cascade to the chart of accounts, the entry types and the cost
-- centres. Accounts used by lines of another year still refuse the deletion.
set term ^ ;

create trigger EJERCICIOS_BD for EJERCICIOS
active before delete position 0
as
begin
  delete from ASIENTOS where REF_EJERCICIO = old.ID_EJERCICIO;
  delete from ASIENTOS_MODELO where REF_EJERCICIO = old.ID_EJERCICIO;
end^

set term ; ^
