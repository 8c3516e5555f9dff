-- The cost centre an entry line is charged to, for the accounts opened by cost centre.
-- Null for every other line, and for lines of such an account left unassigned; the
-- programs that do not know the column never write it. Deleting a centre leaves its
-- lines unassigned, so the cost-centre list deletes as before.
alter table MOVIMIENTOS_ASIENTO add REF_CENTRO_COSTO integer;

alter table MOVIMIENTOS_ASIENTO add constraint FK_MOVIMIENTOS_ASIENTO_CENTRO
  foreign key (REF_CENTRO_COSTO) references CENTROS_COSTOS (ID_CENTRO_COSTO)
  on delete set null;

-- Only a line of an account opened by cost centre carries a centre, and only a centre of
-- that account's fiscal year.
alter table MOVIMIENTOS_ASIENTO add constraint CK_MOVIMIENTOS_ASIENTO_CENTRO check (
  REF_CENTRO_COSTO is null
  or exists (select 1
             from CUENTAS C
               join CENTROS_COSTOS CC on CC.REF_EJERCICIO = C.REF_EJERCICIO
             where C.ID_CUENTA = REF_CUENTA and C.APERTURA_CENTRO_COSTOS = 1
               and CC.ID_CENTRO_COSTO = REF_CENTRO_COSTO));
