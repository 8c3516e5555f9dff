-- Gives the entries of a year the numbers 1, 2, 3, ... in the order of their dates, the
-- oldest first; entries of the same date keep their order by their present number. Every
-- entry counts, saved or special. The caller commits; a closed year is refused by the
-- closed-year rule.
--
-- A number is unique in its year, so an entry can take its new number only once the entry
-- holding it has moved. Two passes over the year's entries in date order, each counting the
-- new numbers as it goes, write each entry that moves once, and a few twice:
-- - oldest first, the entries moving down: the entry holding the new number, if it is one
--   moving down too, has already moved; if it still has to move up, the entry waits under
--   the negative of its new number (free, numbers being positive);
-- - newest first, the entries moving up, and those waiting: the entry holding the new
--   number, whichever way it moves, has already moved.
-- Entries already in place are not written. In the second pass an entry's present number,
-- old or new, still orders it among the entries of its date (a waiting one by its size).
--
-- The year's number sequence ends on the last new number, so the next entry follows it.
-- Moving a sequence back is safe only while nobody else can be holding a number above it:
-- the procedure runs only in a transaction that holds the entries reserved for protected
-- write (VERIFICAR_RESERVA_ASIENTOS), which could not begin while an entry was open in an
-- editor elsewhere, and keeps new ones out until it ends.
set term ^ ;

create or alter procedure RENUMERAR_ASIENTOS (ID_EJERCICIO integer)
as
declare variable numero integer;
declare variable nuevo integer = 0;
declare variable total integer;
begin
  if (not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO)) then
    exception E_EJERCICIO_INEXISTENTE;
  execute procedure VERIFICAR_RESERVA_ASIENTOS;
  -- The row each cursor holds is written without looking it up again by its key.
  for select NUMERO from ASIENTOS
      where REF_EJERCICIO = :ID_EJERCICIO
      order by FECHA, NUMERO
      into :numero
      as cursor bajan
  do
  begin
    nuevo = nuevo + 1;
    if (nuevo < numero) then
    begin
      if (exists (select 1 from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO and NUMERO = :nuevo)) then
        update ASIENTOS set NUMERO = -:nuevo where current of bajan;
      else
        update ASIENTOS set NUMERO = :nuevo where current of bajan;
    end
  end
  total = nuevo;
  nuevo = nuevo + 1;
  for select NUMERO from ASIENTOS
      where REF_EJERCICIO = :ID_EJERCICIO
      order by FECHA desc, abs(NUMERO) desc
      into :numero
      as cursor suben
  do
  begin
    nuevo = nuevo - 1;
    if (numero <> nuevo) then
      update ASIENTOS set NUMERO = :nuevo where current of suben;
  end
  execute procedure FIJAR_NUMERACION_ASIENTOS :ID_EJERCICIO, :total;
end^

set term ; ^
