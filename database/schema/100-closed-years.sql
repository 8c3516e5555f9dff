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
-- Raised only by the reservation probe below; never reaches a client.
create exception E_SONDEO_RESERVA 'Sondeo de reserva de asientos.';
create exception E_CIERRE_SIN_RESERVA
  'El cierre de un ejercicio y la renumeración de asientos se ejecutan en una transacción read committed no record_version no wait que reserve ASIENTOS y MOVIMIENTOS_ASIENTO para escritura protegida (reserving ... for protected write).';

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
-- does not come from the code the exemption names. A transaction that reads committed rows
-- sees the mark as it is committed now. A snapshot sees it as it was when it began, so once
-- per transaction and year it reads the mark in a transaction of its own, which begins now:
-- a close committed since the snapshot began refuses it too.
--
-- What no transaction sees is a close still running: none has to. A close runs in a
-- transaction that reserves the entries and their lines for protected write
-- (VERIFICAR_RESERVA_ASIENTOS), so a write to them meets a lock conflict before any trigger
-- runs, and a close cannot begin while a writer's transaction still runs. A transaction
-- that has passed this check therefore keeps its year open until it ends.
create procedure VERIFICAR_EJERCICIO_ABIERTO (ID_EJERCICIO integer)
as
declare variable clave varchar(40);
declare variable cerrado smallint;
declare variable hecho integer;
begin
  if (exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO and CERRADO <> 0)
      and EN_PROCESO_DE_CIERRE() = 0) then
    exception E_EJERCICIO_CERRADO;
  if (rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') = 'READ COMMITTED') then
    exit;
  clave = 'EJERCICIO_ABIERTO_' || ID_EJERCICIO;
  -- A transaction holding its own version of the year's row (it reopened the year, say)
  -- sees the mark as it will stand: nobody else can change it before it ends.
  if (rdb$get_context('USER_TRANSACTION', clave) is null and
      not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
                    and RDB$RECORD_VERSION = current_transaction)) then
  begin
    in autonomous transaction do
      select CERRADO from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO into :cerrado;
    if (cerrado <> 0 and EN_PROCESO_DE_CIERRE() = 0) then
      exception E_EJERCICIO_CERRADO;
    hecho = rdb$set_context('USER_TRANSACTION', clave, 1);
  end
end^

create trigger ASIENTOS_CERRADO_BIUD for ASIENTOS
active before insert or update or delete position 0
as
begin
  -- The reservation probe's insert stops here, before it writes or counts anything.
  if (inserting and rdb$get_context('USER_SESSION', 'SONDEO_RESERVA_ASIENTOS') = '1') then
    exception E_SONDEO_RESERVA;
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
  if (inserting and rdb$get_context('USER_SESSION', 'SONDEO_RESERVA_ASIENTOS') = '1') then
    exception E_SONDEO_RESERVA;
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

-- Whether the running transaction holds the entries and their lines reserved for protected
-- write, asked of each table by an insert that the table's first trigger stops while the
-- session's probe mark is set: nothing is written and no key is tried. The lock of a table
-- is taken before any trigger runs, so
-- - in this transaction the insert reaches the trigger unless another transaction holds
--   the table reserved (its lock conflict is raised as it is);
-- - in a transaction of its own it meets a lock conflict only if this one holds it.
-- That second insert must not wait for this transaction, so the transaction must not wait
-- at all. Its reads must also meet what others wrote and have not committed (no record
-- version): what the close reads of the chart and the year, nobody may have pending.
create procedure VERIFICAR_RESERVA_ASIENTOS
as
declare variable aislamiento smallint;
declare variable espera integer;
declare variable reservada smallint = 1;
declare variable hecho integer;
begin
  if (rdb$get_context('USER_TRANSACTION', 'RESERVA_ASIENTOS') = '1') then
    exit;
  select MON$ISOLATION_MODE, MON$LOCK_TIMEOUT from MON$TRANSACTIONS
    where MON$TRANSACTION_ID = current_transaction
    into :aislamiento, :espera;
  if (aislamiento is distinct from 3 or espera is distinct from 0) then
    exception E_CIERRE_SIN_RESERVA;
  hecho = rdb$set_context('USER_SESSION', 'SONDEO_RESERVA_ASIENTOS', '1');
  begin
    begin
      insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, NUMERO, FECHA)
        values (0, 0, 0, 0, date '2000-01-01');
      when exception E_SONDEO_RESERVA do hecho = 0;
    end
    begin
      insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA) values (0, 0, 0);
      when exception E_SONDEO_RESERVA do hecho = 0;
    end
    begin
      in autonomous transaction do
        insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, VALIDO, NUMERO, FECHA)
          values (0, 0, 0, 0, date '2000-01-01');
      when exception E_SONDEO_RESERVA do reservada = 0;
      when gdscode lock_conflict do hecho = 0;
    end
    begin
      in autonomous transaction do
        insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA) values (0, 0, 0);
      when exception E_SONDEO_RESERVA do reservada = 0;
      when gdscode lock_conflict do hecho = 0;
    end
    when any do
    begin
      hecho = rdb$set_context('USER_SESSION', 'SONDEO_RESERVA_ASIENTOS', null);
      exception;
    end
  end
  hecho = rdb$set_context('USER_SESSION', 'SONDEO_RESERVA_ASIENTOS', null);
  if (reservada = 0) then
    exception E_CIERRE_SIN_RESERVA;
  hecho = rdb$set_context('USER_TRANSACTION', 'RESERVA_ASIENTOS', '1');
end^

set term ; ^
