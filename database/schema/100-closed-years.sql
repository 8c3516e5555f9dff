-- No entry of a closed year (CERRADO other than 0) is created, changed or deleted, by
-- the programs or by any other client. The one way past the rule is code of the database
-- itself that the rule names below: the deletion of a whole fiscal year. The year-end
-- procedures need no way past it: the close writes its entries while the year is still
-- open and marks it closed in the same transaction, and renumbering, the opening entry and
-- the copy of master data never write into a closed year.
--
-- Why not a flag: every client connects as the database administrator and may set any
-- context variable, write any table and run any block of PSQL, so a flag a client can
-- see is a flag a client can set. What no client statement can do is run inside one of
-- the named procedures or triggers without calling it. The check therefore reads the
-- server's call stack of the running statement (MON$CALL_STACK). The monitoring tables
-- are read once per transaction and then kept, so the check reads them in a transaction
-- of its own, which sees the stack as it is now. It runs only for writes in a closed
-- year, so ordinary entry work never pays for it.
create exception E_EJERCICIO_CERRADO
  'El ejercicio está cerrado: no se pueden agregar, modificar ni eliminar sus asientos.';

set term ^ ;

-- 1 when the running statement is inside the deletion of a fiscal year; 0 otherwise. Code
-- that must write into a closed year joins the exemption by its name being listed here.
create function EN_PROCESO_DE_CIERRE returns smallint
as
declare variable encontrado smallint = 0;
begin
  in autonomous transaction do
    if (exists (select 1
                from MON$CALL_STACK pila
                join MON$STATEMENTS sentencia
                  on sentencia.MON$STATEMENT_ID = pila.MON$STATEMENT_ID
                where sentencia.MON$ATTACHMENT_ID = current_connection
                  and pila.MON$PACKAGE_NAME is null
                  and pila.MON$OBJECT_TYPE = 2
                  and pila.MON$OBJECT_NAME = 'EJERCICIOS_BD')) then
      encontrado = 1;
  return encontrado;
end^

-- Refuses a write to an entry of the given year when the year is closed and the write
-- does not come from the code the exemption names.
create procedure VERIFICAR_EJERCICIO_ABIERTO (ID_EJERCICIO integer)
as
begin
  if (exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO and CERRADO <> 0)
      and EN_PROCESO_DE_CIERRE() = 0) then
    exception E_EJERCICIO_CERRADO;
end^

create trigger ASIENTOS_CERRADO_BIUD for ASIENTOS
active before insert or update or delete position 0
as
begin
  if (not inserting) then
    execute procedure VERIFICAR_EJERCICIO_ABIERTO old.REF_EJERCICIO;
  if (not deleting and (inserting or new.REF_EJERCICIO <> old.REF_EJERCICIO)) then
    execute procedure VERIFICAR_EJERCICIO_ABIERTO new.REF_EJERCICIO;
end^

create trigger MOVIMIENTOS_CERRADO_BIUD for MOVIMIENTOS_ASIENTO
active before insert or update or delete position 0
as
declare variable ejercicio integer;
begin
  -- A line removed with its header finds the header gone; the header was checked.
  if (not inserting) then
  begin
    ejercicio = null;
    select REF_EJERCICIO from ASIENTOS where ID_ASIENTO = old.REF_ASIENTO into :ejercicio;
    if (ejercicio is not null) then
      execute procedure VERIFICAR_EJERCICIO_ABIERTO ejercicio;
  end
  if (not deleting and (inserting or new.REF_ASIENTO <> old.REF_ASIENTO)) then
  begin
    ejercicio = null;
    select REF_EJERCICIO from ASIENTOS where ID_ASIENTO = new.REF_ASIENTO into :ejercicio;
    if (ejercicio is not null) then
      execute procedure VERIFICAR_EJERCICIO_ABIERTO ejercicio;
  end
end^

set term ; ^
