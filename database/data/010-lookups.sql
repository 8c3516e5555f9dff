-- Chapters of the chart of accounts. Only accounts of chapter 1 may be opened by cost
-- centre; the close of a year takes its result account from chapter 3.
insert into LOOKUP_CAPITULOS (ID_CAPITULO, DESCRIPCION) values (1, 'Activo');
insert into LOOKUP_CAPITULOS (ID_CAPITULO, DESCRIPCION) values (2, 'Pasivo');
insert into LOOKUP_CAPITULOS (ID_CAPITULO, DESCRIPCION) values (3, 'Patrimonio Neto');
insert into LOOKUP_CAPITULOS (ID_CAPITULO, DESCRIPCION) values (4, 'Resultados Positivos');
insert into LOOKUP_CAPITULOS (ID_CAPITULO, DESCRIPCION) values (5, 'Resultados Negativos');

-- Usual balance side of an account.
insert into LOOKUP_SALDO (ID, DESCRIPCION) values (1, 'Deudor');
insert into LOOKUP_SALDO (ID, DESCRIPCION) values (2, 'Acreedor');

-- Side of a template line: 1 is the debit side (DEBE), 2 the credit side (HABER). The
-- procedures that turn templates into entries and back map them that way.
insert into LOOKUP_DEBE_HABER (ID, DESCRIPCION) values (1, 'Debe');
insert into LOOKUP_DEBE_HABER (ID, DESCRIPCION) values (2, 'Haber');

-- Kinds of the entries that the year-end processes generate:
--   1 the opening entry, which inverts the closing entry of an earlier year;
--   2 the result entry (refundición), which closes the result accounts into the result
--     account of the equity chapter;
--   3 the inflation adjustment, kept for the adjustment process the program announces;
--   4 the equity closing entry, which the opening-entry process looks for and inverts.
insert into LOOKUP_ASIENTOS_ESPECIALES (ID_ASIENTO_ESPECIAL, DESCRIPCION) values (1, 'Asiento de Apertura');
insert into LOOKUP_ASIENTOS_ESPECIALES (ID_ASIENTO_ESPECIAL, DESCRIPCION) values (2, 'Asiento de Refundición');
insert into LOOKUP_ASIENTOS_ESPECIALES (ID_ASIENTO_ESPECIAL, DESCRIPCION) values (3, 'Ajuste por Inflación');
insert into LOOKUP_ASIENTOS_ESPECIALES (ID_ASIENTO_ESPECIAL, DESCRIPCION) values (4, 'Asiento de Cierre');
