-- Reads of the books and of the entry list. Lines by entry and by account are served by
-- the indexes of their foreign keys, accounts by year and code by UQ_CUENTAS_CODIGO.
-- Entry numbers are not unique here: renumbering rewrites them one row at a time.
create index IX_ASIENTOS_EJERCICIO_NUMERO on ASIENTOS (REF_EJERCICIO, NUMERO);
create index IX_ASIENTOS_EJERCICIO_FECHA on ASIENTOS (REF_EJERCICIO, FECHA);
