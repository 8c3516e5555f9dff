-- NIVEL_AUTO is the depth of an account in its chart: 0 at the top, a child one more than
-- its parent. It is recomputed on every write, whatever the client sends, and when an
-- account moves under another parent its whole subtree follows.
--
-- Two transactions may not see each other's moves. So that two moves can never close a
-- loop, and a new child never takes the level of a parent that is moving, every account
-- a move or an insert reads on its way up is locked (select ... with lock): a second
-- transaction that moves or levels one of them meets the lock at once (no wait) instead
-- of building on a tree that is changing under it. The locks last until commit.
create exception E_CUENTA_PADRE_CICLICO
  'Una cuenta no puede depender de sí misma ni de una de sus subcuentas.';
create exception E_CUENTA_NIVELES_EXCEDIDOS
  'El plan de cuentas admite hasta 100 niveles: la cuenta de la que depende forma un ciclo o está demasiado abajo en el árbol.';
create exception E_CUENTA_PADRE_OTRO_EJERCICIO
  'Una cuenta y la cuenta de la que depende deben pertenecer al mismo ejercicio.';

set term ^ ;

-- The walk up from an account's new parent: refuses a loop, gives up after 100 levels
-- (an existing loop is reported, never walked for ever) and locks every account it
-- passes. Returns the parent's year and level.
create procedure CUENTAS_SUBIR_DESDE_PADRE (CUENTA integer, PADRE integer)
returns (EJERCICIO_PADRE integer, NIVEL_PADRE integer)
as
declare variable ancestro integer;
declare variable siguiente integer;
declare variable pasos integer = 0;
begin
  select REF_EJERCICIO, NIVEL_AUTO from CUENTAS where ID_CUENTA = :PADRE
    into :EJERCICIO_PADRE, :NIVEL_PADRE;
  ancestro = PADRE;
  while (ancestro is not null) do
  begin
    if (ancestro = CUENTA) then
      exception E_CUENTA_PADRE_CICLICO;
    pasos = pasos + 1;
    if (pasos > 100) then
      exception E_CUENTA_NIVELES_EXCEDIDOS;
    siguiente = null;
    select REF_PADRE from CUENTAS where ID_CUENTA = :ancestro with lock into :siguiente;
    ancestro = siguiente;
  end
end^

create trigger CUENTAS_NIVEL_BI for CUENTAS
active before insert position 0
as
declare variable ejercicio_padre integer;
declare variable nivel_padre integer;
begin
  if (new.REF_PADRE is null) then
    new.NIVEL_AUTO = 0;
  else
  begin
    execute procedure CUENTAS_SUBIR_DESDE_PADRE new.ID_CUENTA, new.REF_PADRE
      returning_values :ejercicio_padre, :nivel_padre;
    if (ejercicio_padre is distinct from new.REF_EJERCICIO and ejercicio_padre is not null) then
      exception E_CUENTA_PADRE_OTRO_EJERCICIO;
    new.NIVEL_AUTO = nivel_padre + 1;
    if (new.NIVEL_AUTO > 100) then
      exception E_CUENTA_NIVELES_EXCEDIDOS;
  end
end^

create trigger CUENTAS_NIVEL_BU for CUENTAS
active before update position 0
as
declare variable ejercicio_padre integer;
declare variable nivel_padre integer;
begin
  if (new.REF_EJERCICIO <> old.REF_EJERCICIO and
      exists (select 1 from CUENTAS where REF_PADRE = new.ID_CUENTA)) then
    exception E_CUENTA_PADRE_OTRO_EJERCICIO;
  if (new.REF_PADRE is null) then
    new.NIVEL_AUTO = 0;
  else
  begin
    if (new.REF_PADRE is distinct from old.REF_PADRE or new.REF_EJERCICIO <> old.REF_EJERCICIO) then
      execute procedure CUENTAS_SUBIR_DESDE_PADRE new.ID_CUENTA, new.REF_PADRE
        returning_values :ejercicio_padre, :nivel_padre;
    else
      -- The parent stays: a concurrent move of the parent levels this row itself and
      -- so meets this row's lock.
      select REF_EJERCICIO, NIVEL_AUTO from CUENTAS where ID_CUENTA = new.REF_PADRE
        into :ejercicio_padre, :nivel_padre;
    if (ejercicio_padre is distinct from new.REF_EJERCICIO and ejercicio_padre is not null) then
      exception E_CUENTA_PADRE_OTRO_EJERCICIO;
    new.NIVEL_AUTO = nivel_padre + 1;
    -- A loop made before these rules (or by hand) would level its accounts for ever.
    if (new.NIVEL_AUTO > 100) then
      exception E_CUENTA_NIVELES_EXCEDIDOS;
  end
end^

create trigger CUENTAS_NIVEL_AU for CUENTAS
active after update position 0
as
begin
  -- Each child recomputes its own level in its before-update trigger and passes the
  -- change on to its children in turn. A move passes it on even at an unchanged level,
  -- so that opening a loop made before these rules levels what hung in it.
  if (new.NIVEL_AUTO is distinct from old.NIVEL_AUTO or new.REF_PADRE is distinct from old.REF_PADRE) then
    update CUENTAS set NIVEL_AUTO = null where REF_PADRE = new.ID_CUENTA;
end^

set term ; ^
