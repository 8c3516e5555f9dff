-- Gives the entries of a year the numbers 1, 2, 3, ... in the order of their dates, the
-- oldest first; entries of the same date keep their order by their present number. Every
-- entry counts, saved or special. A number is unique in its year, so the entries whose
-- number changes move in two phases: first each to the negative of its new number (free,
-- since numbers are positive), then all of them to the positive. Entries already in place
-- are not written. The caller commits; a closed year is refused by the closed-year rule.
--
-- Run it in a transaction that reads only the latest version of each row and does not wait
-- (read committed, no record version, no wait): an entry open in an editor elsewhere then
-- fails the first read at once with a lock conflict, before anything is renumbered.
set term ^ ;

create or alter procedure RENUMERAR_ASIENTOS (ID_EJERCICIO integer)
as
declare variable asiento integer;
declare variable numero integer;
declare variable nuevo integer = 0;
begin
  if (not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO)) then
    exception E_EJERCICIO_INEXISTENTE;
  for select ID_ASIENTO, NUMERO from ASIENTOS
      where REF_EJERCICIO = :ID_EJERCICIO
      order by FECHA, NUMERO
      into :asiento, :numero
      as cursor entrada
  do
  begin
    nuevo = nuevo + 1;
    -- The row the cursor holds, without looking it up again by its key.
    if (numero <> nuevo) then
      update ASIENTOS set NUMERO = -:nuevo where current of entrada;
  end
  update ASIENTOS set NUMERO = -NUMERO where REF_EJERCICIO = :ID_EJERCICIO and NUMERO < 0;
end^

set term ; ^
