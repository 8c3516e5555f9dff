-- NIVEL_AUTO is the depth of an account in its chart: 0 at the top, a child one more than
-- its parent. It is recomputed on every write, whatever the client sends, and when an
-- account moves under another parent its whole subtree follows.
create exception E_CUENTA_PADRE_CICLICO
  'Una cuenta no puede depender de sí misma ni de una de sus subcuentas.';

set term ^ ;

create trigger CUENTAS_NIVEL_BI for CUENTAS
active before insert position 0
as
begin
  if (new.REF_PADRE is null) then
    new.NIVEL_AUTO = 0;
  else
  begin
    if (new.REF_PADRE = new.ID_CUENTA) then
      exception E_CUENTA_PADRE_CICLICO;
    new.NIVEL_AUTO = (select NIVEL_AUTO + 1 from CUENTAS where ID_CUENTA = new.REF_PADRE);
  end
end^

create trigger CUENTAS_NIVEL_BU for CUENTAS
active before update position 0
as
declare variable ancestro integer;
begin
  if (new.REF_PADRE is null) then
    new.NIVEL_AUTO = 0;
  else
  begin
    -- A parent found among the account's own descendants would close a loop.
    ancestro = new.REF_PADRE;
    while (ancestro is not null) do
    begin
      if (ancestro = new.ID_CUENTA) then
        exception E_CUENTA_PADRE_CICLICO;
      ancestro = (select REF_PADRE from CUENTAS where ID_CUENTA = :ancestro);
    end
    new.NIVEL_AUTO = (select NIVEL_AUTO + 1 from CUENTAS where ID_CUENTA = new.REF_PADRE);
  end
end^

create trigger CUENTAS_NIVEL_AU for CUENTAS
active after update position 0
as
begin
  -- Each child recomputes its own level in its before-update trigger and passes the
  -- change on to its children in turn.
  if (new.NIVEL_AUTO is distinct from old.NIVEL_AUTO) then
    update CUENTAS set NIVEL_AUTO = null where REF_PADRE = new.ID_CUENTA;
end^

set term ; ^
