-- The previous way of saving entries, kept only so that bench_ManyWriters can time it beside
-- the current one; no database the programs make or use ever holds it. Applied with isql over
-- a database made from database/, it puts back the entry numbering as it was (the year's
-- highest number plus one, the next on a duplicate: concurrent savers race for the same key
-- of UQ_ASIENTOS_NUMERO) and the closed-year probe (a key of EJERCICIOS_CERRADOS inserted and
-- undone in an autonomous transaction on every first write of a transaction into a year),
-- taken from schema/120-entry-numbering.sql and schema/100-closed-years.sql as they were.
-- It replaces the current objects of the same names, and so leaves the current reservation
-- check of a close without the stop its probe needs in the entry triggers: a database given
-- this file is for saving entries only, never for closing a year.
--
-- From schema/120-entry-numbering.sql:
-- Every new entry header comes from here, so that all creating procedures number alike.
-- A header created without a date is dated today or, when today lies outside the year, on
-- the year's nearest day, so that it passes the rule of dates inside the year.
--
-- The number is the year's highest number plus one, read from the descending index in
-- one row. Two transactions creating entries at once may read the same highest number;
-- the unique index UQ_ASIENTOS_NUMERO then refuses the second insert at once (the first
-- is not committed yet, so the index reports it without waiting) and the next number is
-- tried. Nobody waits and no number is given twice in a year. A new entry that is then
-- cancelled gives its number back when no later entry was numbered meanwhile; otherwise
-- its number stays a gap, which renumbering closes. A header that replaces an entry
-- removed just before in the same transaction (a special entry generated again) takes
-- that entry's number, NUMERO_ANTERIOR, instead: nobody else can take it while the
-- removal is not committed, and no gap is left.
create or alter exception E_ASIENTO_SIN_NUMERO
  'No se pudo asignar un número al asiento porque otros usuarios están agregando asientos: vuelva a intentarlo.';
create or alter exception E_EJERCICIO_INEXISTENTE
  'El ejercicio indicado no existe.';

set term ^ ;

create or alter procedure CREAR_CABECERA_ASIENTO (
  ID_EJERCICIO integer,
  FECHA date,
  CONCEPTO varchar(30),
  REF_TIPO_ASIENTO integer,
  ASIENTO_ESPECIAL integer,
  NUMERO_ANTERIOR integer)
returns (ID_ASIENTO integer, NUMERO integer)
as
declare variable ultimo integer;
declare variable inicio date;
declare variable fin date;
declare variable intentos integer = 0;
declare variable guardado smallint = 0;
begin
  select FECHA_INICIO, FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
    into :inicio, :fin;
  if (inicio is null) then
    exception E_EJERCICIO_INEXISTENTE;
  if (FECHA is null) then
    FECHA = maxvalue(inicio, minvalue(fin, current_date));
  ID_ASIENTO = gen_id(GEN_ASIENTOS_ID, 1);
  if (NUMERO_ANTERIOR is not null) then
    NUMERO = NUMERO_ANTERIOR - 1;
  else
  begin
    select first 1 NUMERO from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO
      order by REF_EJERCICIO desc, NUMERO desc
      into :ultimo;
    NUMERO = coalesce(ultimo, 0);
  end
  while (guardado = 0) do
  begin
    NUMERO = NUMERO + 1;
    begin
      insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA,
                            CONCEPTO, ASIENTO_ESPECIAL)
        values (:ID_ASIENTO, :ID_EJERCICIO, :REF_TIPO_ASIENTO, 0, :NUMERO, :FECHA,
                :CONCEPTO, :ASIENTO_ESPECIAL);
      guardado = 1;
      -- no_dup: the number is held by a transaction still running; unique_key_violation:
      -- by one committed since the highest number was read.
      when gdscode no_dup, gdscode unique_key_violation do
      begin
        intentos = intentos + 1;
        if (intentos >= 100) then
          exception E_ASIENTO_SIN_NUMERO;
      end
    end
  end
end^

set term ; ^

-- From schema/100-closed-years.sql:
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
create or alter exception E_EJERCICIO_CERRADO
  'El ejercicio está cerrado: no se pueden agregar, modificar ni eliminar sus asientos.';
create or alter exception E_EJERCICIO_EN_CIERRE
  'Otro usuario está cerrando el ejercicio en este momento: no se pueden agregar, modificar ni eliminar sus asientos.';
-- Raised only to roll back the probe below; never reaches a client.
create or alter exception E_SONDEO_EJERCICIO_CERRADO 'Sondeo de ejercicio cerrado.';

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
-- The years already closed when this file is applied.
insert into EJERCICIOS_CERRADOS (ID_EJERCICIO) select ID_EJERCICIO from EJERCICIOS where CERRADO <> 0;

set term ^ ;

-- 1 when the running statement is inside the deletion of a fiscal year; 0 otherwise. Code
-- that must write into a closed year joins the exemption by its name being listed here.
create or alter function EN_PROCESO_DE_CIERRE returns smallint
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
create or alter function MARCA_CIERRE_AJENA (ID_EJERCICIO integer) returns smallint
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
create or alter procedure VERIFICAR_EJERCICIO_ABIERTO (ID_EJERCICIO integer)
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

create or alter trigger ASIENTOS_CERRADO_BIUD for ASIENTOS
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

create or alter trigger MOVIMIENTOS_CERRADO_BIUD for MOVIMIENTOS_ASIENTO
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
create or alter procedure SEGUIR_MARCA_CIERRE (ID_EJERCICIO integer, CERRADO smallint)
as
begin
  if (CERRADO <> 0) then
    update or insert into EJERCICIOS_CERRADOS (ID_EJERCICIO) values (:ID_EJERCICIO)
      matching (ID_EJERCICIO);
  else
    delete from EJERCICIOS_CERRADOS where ID_EJERCICIO = :ID_EJERCICIO;
end^

create or alter trigger EJERCICIOS_MARCA_CIERRE_AIUD for EJERCICIOS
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
