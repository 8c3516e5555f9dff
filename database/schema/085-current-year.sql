-- A company's current year is one of its own years. Moving a year to another company
-- while it is some company's current year would break the same rule from the other side.
create exception E_EMPRESA_EJERCICIO_AJENO
  'El ejercicio actual de una empresa debe ser uno de los ejercicios de esa empresa.';

set term ^ ;

create trigger EMPRESAS_EJERCICIO_ACTUAL_BIU for EMPRESAS
active before insert or update position 0
as
begin
  -- A year that does not exist at all is the foreign key's to refuse.
  if (new.REF_EJERCICIO_ACTUAL is not null and
      exists (select 1 from EJERCICIOS
              where ID_EJERCICIO = new.REF_EJERCICIO_ACTUAL and REF_EMPRESA <> new.ID_EMPRESA)) then
    exception E_EMPRESA_EJERCICIO_AJENO;
end^

create trigger EJERCICIOS_EMPRESA_BU for EJERCICIOS
active before update position 0
as
begin
  if (new.REF_EMPRESA <> old.REF_EMPRESA and
      exists (select 1 from EMPRESAS
              where REF_EJERCICIO_ACTUAL = old.ID_EJERCICIO and ID_EMPRESA <> new.REF_EMPRESA)) then
    exception E_EMPRESA_EJERCICIO_AJENO;
end^

set term ; ^
