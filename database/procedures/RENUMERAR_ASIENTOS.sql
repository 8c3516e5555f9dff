-- Gives the entries of a year the numbers 1, 2, 3, ... in the order of their dates, the
-- oldest first; entries of the same date keep their order by their present number. Every
-- entry counts, saved or special. The caller commits; a closed year is refused by the
-- closed-year rule.
--
-- A number is unique in its year, and each entry is written as few times as that allows:
-- entries already in place not at all, most once, the rest twice. The entries are taken in
-- the order of their present numbers, each with its new one. Going up that order, an entry
-- whose new number is lower finds it free (the entry that held it came earlier and has
-- moved), while one whose new number is higher may find it still held: it waits under the
-- negative of its new number (free, numbers being positive) and takes the positive at the
-- end. Going down the order it is the other way round, so the direction taken is the one
-- that leaves fewer entries waiting: a late entry dated early pushes every later one up by
-- one (down the order, all but it move once), a deleted one pulls them down (up the order).
--
-- Run it in a transaction that reads only the latest version of each row and does not wait
-- (read committed, no record version, no wait): an entry open in an editor elsewhere then
-- fails the first read at once with a lock conflict, before anything is renumbered.
set term ^ ;

create or alter procedure RENUMERAR_ASIENTOS (ID_EJERCICIO integer)
as
declare variable asiento integer;
declare variable numero integer;
declare variable nuevo integer;
declare variable suben integer;
declare variable bajan integer;
declare variable sentido integer;
begin
  if (not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO)) then
    exception E_EJERCICIO_INEXISTENTE;
  select coalesce(sum(iif(NUEVO > NUMERO, 1, 0)), 0), coalesce(sum(iif(NUEVO < NUMERO, 1, 0)), 0)
    from (select NUMERO, row_number() over (order by FECHA, NUMERO) as NUEVO
          from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO)
    into :suben, :bajan;
  if (suben + bajan = 0) then
    exit;
  -- 1: up the order of the present numbers, the entries moving up wait; -1: down it, those
  -- moving down wait.
  sentido = iif(suben <= bajan, 1, -1);
  for select ID_ASIENTO, NUMERO, NUEVO
      from (select ID_ASIENTO, NUMERO, row_number() over (order by FECHA, NUMERO) as NUEVO
            from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO)
      where NUEVO <> NUMERO
      order by NUMERO * :sentido
      into :asiento, :numero, :nuevo
  do
    if ((nuevo - numero) * sentido < 0) then
      update ASIENTOS set NUMERO = :nuevo where ID_ASIENTO = :asiento;
    else
      update ASIENTOS set NUMERO = -:nuevo where ID_ASIENTO = :asiento;
  update ASIENTOS set NUMERO = -NUMERO where REF_EJERCICIO = :ID_EJERCICIO and NUMERO < 0;
end^

set term ; ^
