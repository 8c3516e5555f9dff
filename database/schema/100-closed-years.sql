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
create exception E_EJERCICIO_EN_CIERRE
  'Otro usuario está cerrando el ejercicio en este momento: no se pueden agregar, modificar ni eliminar sus asientos.';
-- Raised only to roll back the probe below; never reaches a client.
create exception E_SONDEO_EJERCICIO_CERRADO 'Sondeo de ejercicio cerrado.';

-- One row per closed year, written and removed with the year's mark in the marking
-- transaction (triggers below). A transaction sees another's CERRADO only once it is
-- committed, and a snapshot transaction not even then; a key is different: inserting a
-- key that another transaction has inserted, committed or not, fails or waits whatever
-- the isolation. The probe below tries that insert, so a write to a year that somebody is
-- closing at this moment, or has closed after the writer's snapshot began, is refused.
create table EJERCICIOS_CERRADOS (
  ID_EJERCICIO integer not null,
  constraint PK_EJERCICIOS_CERRADOS primary key (ID_EJERCICIO)
);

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

-- The year's mark as other transactions hold it: 0 open, 1 closed (committed), 2 being
-- closed or reopened by a transaction still running. The insert of the year's key runs in a
-- transaction of its own that is always rolled back, so it leaves nothing behind; a key it
-- meets is closed when a transaction of its own finds it committed. Two writers probing the
-- same year at the same instant meet each other's key for a moment: a few quick tries tell
-- that from a close that holds it.
create function MARCA_CIERRE_AJENA (ID_EJERCICIO integer) returns smallint
as
declare variable intentos integer = 0;
declare variable cerrado smallint;
begin
  while (intentos < 20) do
  begin
    intentos = intentos + 1;
    begin
      in autonomous transaction do
      begin
        insert into EJERCICIOS_CERRADOS (ID_EJERCICIO) values (:ID_EJERCICIO);
        exception E_SONDEO_EJERCICIO_CERRADO;
      end
      when exception E_SONDEO_EJERCICIO_CERRADO do
        return 0;
      when gdscode unique_key_violation, gdscode lock_conflict, gdscode update_conflict,
           gdscode deadlock do
      begin
        cerrado = 0;
        in autonomous transaction do
          if (exists (select 1 from EJERCICIOS_CERRADOS where ID_EJERCICIO = :ID_EJERCICIO)) then
            cerrado = 1;
        if (cerrado = 1) then
          return 1;
      end
    end
  end
  return 2;
end^

-- Refuses a write to an entry of the given year when the year is closed and the write
-- does not come from the code the exemption names. The transaction's own view decides for
-- every row; once per transaction and year the probe adds what other transactions hold.
create procedure VERIFICAR_EJERCICIO_ABIERTO (ID_EJERCICIO integer)
as
declare variable clave varchar(40);
declare variable marca smallint;
declare variable hecho integer;
begin
  if (exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO and CERRADO <> 0)
      and EN_PROCESO_DE_CIERRE() = 0) then
    exception E_EJERCICIO_CERRADO;
  clave = 'EJERCICIO_SONDEADO_' || ID_EJERCICIO;
  -- A transaction holding its own version of the year's row needs no probe: nobody else can
  -- change the mark meanwhile (that update would meet this version), and the key may be
  -- its own.
  if (rdb$get_context('USER_TRANSACTION', clave) is distinct from current_transaction and
      not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
                    and RDB$RECORD_VERSION = current_transaction)) then
  begin
    marca = MARCA_CIERRE_AJENA(ID_EJERCICIO);
    if (marca = 2) then
      exception E_EJERCICIO_EN_CIERRE;
    if (marca = 1 and EN_PROCESO_DE_CIERRE() = 0) then
      exception E_EJERCICIO_CERRADO;
    hecho = rdb$set_context('USER_TRANSACTION', clave, current_transaction);
  end
end^

create trigger ASIENTOS_CERRADO_BIUD for ASIENTOS
active before insert or update or delete position 0
as
begin
  -- Counted before the checks below, so that a close either sees this write or is seen by
  -- it. A number, date, concept or type changes no balance.
  if (not updating or new.VALIDO is distinct from old.VALIDO or
      new.ASIENTO_ESPECIAL is distinct from old.ASIENTO_ESPECIAL or
      new.REF_EJERCICIO is distinct from old.REF_EJERCICIO) then
    execute procedure CONTAR_ESCRITURA_ASIENTOS;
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
  -- A legend changes no balance.
  if (not updating or new.DEBE is distinct from old.DEBE or new.HABER is distinct from old.HABER or
      new.REF_CUENTA is distinct from old.REF_CUENTA or
      new.REF_CENTRO_COSTO is distinct from old.REF_CENTRO_COSTO or
      new.REF_ASIENTO is distinct from old.REF_ASIENTO) then
    execute procedure CONTAR_ESCRITURA_ASIENTOS;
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

-- The key follows the mark, in the transaction that changes it.
create procedure SEGUIR_MARCA_CIERRE (ID_EJERCICIO integer, CERRADO smallint)
as
begin
  if (CERRADO <> 0) then
    update or insert into EJERCICIOS_CERRADOS (ID_EJERCICIO) values (:ID_EJERCICIO)
      matching (ID_EJERCICIO);
  else
    delete from EJERCICIOS_CERRADOS where ID_EJERCICIO = :ID_EJERCICIO;
end^

create trigger EJERCICIOS_MARCA_CIERRE_AIUD for EJERCICIOS
active after insert or update or delete position 0
as
begin
  if (inserting and new.CERRADO <> 0) then
    execute procedure SEGUIR_MARCA_CIERRE new.ID_EJERCICIO, 1;
  if (updating and (old.CERRADO = 0) is distinct from (new.CERRADO = 0)) then
    execute procedure SEGUIR_MARCA_CIERRE new.ID_EJERCICIO, new.CERRADO;
  if (deleting) then
    delete from EJERCICIOS_CERRADOS where ID_EJERCICIO = old.ID_EJERCICIO;
end^

set term ; ^
