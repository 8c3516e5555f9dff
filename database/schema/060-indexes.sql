-- Reads of the books and of the entry list. Lines by entry and by account are served by
-- the indexes of their foreign keys, accounts by year and code by UQ_CUENTAS_CODIGO.
create index IX_ASIENTOS_EJERCICIO_NUMERO on ASIENTOS (REF_EJERCICIO, NUMERO);
create index IX_ASIENTOS_EJERCICIO_FECHA on ASIENTOS (REF_EJERCICIO, FECHA);

-- An entry number is given once in a year. Descending, so that the highest number of a
-- year (the next one minus one) is the first key of the index: a one-row read however
-- many entries the year holds. Renumbering must move numbers out of the way first.
create unique descending index UQ_ASIENTOS_NUMERO on ASIENTOS (REF_EJERCICIO, NUMERO);

-- Entries of a year not saved (VALIDO <> 1: open in the editor, or left so by a program
-- that stopped) are few; the trial balance of a whole year takes their lines off the sums
-- of all the year's lines, and finds them here without reading the year's headers.
create index IX_ASIENTOS_EJERCICIO_VALIDO on ASIENTOS (REF_EJERCICIO, VALIDO);
