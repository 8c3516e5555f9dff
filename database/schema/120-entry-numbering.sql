-- Every new entry header comes from here, so that all creating procedures number alike.
-- A header created without a date is dated today or, when today lies outside the year, on
-- the year's nearest day, so that it passes the rule of dates inside the year.
--
-- Numbers come from a sequence of the year's own, created with the year and dropped with
-- it. A sequence hands every caller a different value at once, whatever transactions are
-- running, so no two transactions ever try the same number of the unique index
-- UQ_ASIENTOS_NUMERO: its refusal would be the only thing settling who gets a number, and
-- the engine cannot be trusted to undo such a refused insert while the other insert is
-- still uncommitted. Nobody waits and nobody retries. A sequence stands outside
-- transactions, so a new entry that is then cancelled leaves its number as a gap, which
-- renumbering closes (RENUMERAR_ASIENTOS puts the sequence on the year's last number).
-- A sequence left below the year's highest number (a renumbering rolled back, entries
-- written with numbers of their own) is moved past it before its number is used.
--
-- A header that replaces an entry removed just before in the same transaction (a special
-- entry generated again) takes that entry's number, NUMERO_ANTERIOR, instead: nobody else
-- can take it, it being below every number the sequence hands out, and no gap is left.
create exception E_EJERCICIO_INEXISTENTE
  'El ejercicio indicado no existe.';

set term ^ ;

-- The name of the year's number sequence, quoted: the year's key is the only part that varies.
create function SECUENCIA_NUMEROS_ASIENTOS (ID_EJERCICIO integer) returns varchar(40)
as
begin
  return '"GEN_NUMERO_ASIENTO_' || ID_EJERCICIO || '"';
end^

-- Puts the year's sequence on NUMERO: the next number handed out is NUMERO + 1. Only for a
-- transaction that keeps every other writer of entries out (see RENUMERAR_ASIENTOS).
create procedure FIJAR_NUMERACION_ASIENTOS (ID_EJERCICIO integer, NUMERO integer)
as
declare variable secuencia varchar(40);
declare variable hecho bigint;
begin
  secuencia = SECUENCIA_NUMEROS_ASIENTOS(ID_EJERCICIO);
  execute statement 'select gen_id(' || secuencia || ', ' || NUMERO || ' - gen_id(' ||
                    secuencia || ', 0)) from rdb$database'
    into :hecho;
end^

create function SIGUIENTE_NUMERO_ASIENTO (ID_EJERCICIO integer) returns integer
as
declare variable numero bigint;
declare variable ultimo integer;
begin
  execute statement 'select gen_id(' || SECUENCIA_NUMEROS_ASIENTOS(ID_EJERCICIO) ||
                    ', 1) from rdb$database'
    into :numero;
  select first 1 NUMERO from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO
    order by REF_EJERCICIO desc, NUMERO desc
    into :ultimo;
  -- Moved by a step of its own: two callers moving it at once still get different numbers.
  if (numero <= ultimo) then
    execute statement 'select gen_id(' || SECUENCIA_NUMEROS_ASIENTOS(ID_EJERCICIO) || ', ' ||
                      (ultimo - numero + 1) || ') from rdb$database'
      into :numero;
  return numero;
end^

create procedure CREAR_CABECERA_ASIENTO (
  ID_EJERCICIO integer,
  FECHA date,
  CONCEPTO varchar(30),
  REF_TIPO_ASIENTO integer,
  ASIENTO_ESPECIAL integer,
  NUMERO_ANTERIOR integer)
returns (ID_ASIENTO integer, NUMERO integer)
as
declare variable inicio date;
declare variable fin date;
begin
  select FECHA_INICIO, FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
    into :inicio, :fin;
  if (inicio is null) then
    exception E_EJERCICIO_INEXISTENTE;
  if (FECHA is null) then
    FECHA = maxvalue(inicio, minvalue(fin, current_date));
  ID_ASIENTO = gen_id(GEN_ASIENTOS_ID, 1);
  NUMERO = coalesce(NUMERO_ANTERIOR, SIGUIENTE_NUMERO_ASIENTO(ID_EJERCICIO));
  insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA,
                        CONCEPTO, ASIENTO_ESPECIAL)
    values (:ID_ASIENTO, :ID_EJERCICIO, :REF_TIPO_ASIENTO, 0, :NUMERO, :FECHA,
            :CONCEPTO, :ASIENTO_ESPECIAL);
end^

-- The sequence is made in the transaction that adds the year and goes with the one that
-- removes it: both are undone with it. A year's key never changes (EJERCICIOS_ID_BU).
create trigger EJERCICIOS_NUMERACION_AI for EJERCICIOS
active after insert position 0
as
begin
  execute statement 'create or alter sequence ' || SECUENCIA_NUMEROS_ASIENTOS(new.ID_EJERCICIO) ||
                    ' start with 0';
end^

create trigger EJERCICIOS_NUMERACION_AD for EJERCICIOS
active after delete position 0
as
begin
  if (exists (select 1 from RDB$GENERATORS
              where RDB$GENERATOR_NAME = 'GEN_NUMERO_ASIENTO_' || old.ID_EJERCICIO)) then
    execute statement 'drop sequence ' || SECUENCIA_NUMEROS_ASIENTOS(old.ID_EJERCICIO);
end^

set term ; ^
