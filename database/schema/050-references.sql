-- References between the data tables and the rules of deletion. A company takes its
-- years with it, a year everything it holds (see 080-fiscal-year-deletion.sql for the
-- order), a header its lines and a summarising account its children. Accounts used by
-- entry or template lines, and entry types used by entries or templates, cannot be
-- deleted: those references keep the default NO ACTION.

-- Deleting the current year of a company leaves the company without a current year.
alter table EMPRESAS add constraint FK_EMPRESAS_EJERCICIO_ACTUAL
  foreign key (REF_EJERCICIO_ACTUAL) references EJERCICIOS (ID_EJERCICIO)
  on delete set null;

alter table EJERCICIOS add constraint FK_EJERCICIOS_EMPRESA
  foreign key (REF_EMPRESA) references EMPRESAS (ID_EMPRESA)
  on delete cascade;

alter table CENTROS_COSTOS add constraint FK_CENTROS_COSTOS_EJERCICIO
  foreign key (REF_EJERCICIO) references EJERCICIOS (ID_EJERCICIO)
  on delete cascade;

alter table CUENTAS add constraint FK_CUENTAS_EJERCICIO
  foreign key (REF_EJERCICIO) references EJERCICIOS (ID_EJERCICIO)
  on delete cascade;

alter table CUENTAS add constraint FK_CUENTAS_PADRE
  foreign key (REF_PADRE) references CUENTAS (ID_CUENTA)
  on delete cascade;

alter table CUENTAS add constraint FK_CUENTAS_CAPITULO
  foreign key (REF_CAPITULO) references LOOKUP_CAPITULOS (ID_CAPITULO);

alter table CUENTAS add constraint FK_CUENTAS_SALDO_HABITUAL
  foreign key (SALDO_HABITUAL) references LOOKUP_SALDO (ID);

alter table TIPOS_ASIENTO add constraint FK_TIPOS_ASIENTO_EJERCICIO
  foreign key (REF_EJERCICIO) references EJERCICIOS (ID_EJERCICIO)
  on delete cascade;

alter table ASIENTOS add constraint FK_ASIENTOS_EJERCICIO
  foreign key (REF_EJERCICIO) references EJERCICIOS (ID_EJERCICIO)
  on delete cascade;

alter table ASIENTOS add constraint FK_ASIENTOS_TIPO_ASIENTO
  foreign key (REF_TIPO_ASIENTO) references TIPOS_ASIENTO (ID_TIPO_ASIENTO);

alter table ASIENTOS add constraint FK_ASIENTOS_ASIENTO_ESPECIAL
  foreign key (ASIENTO_ESPECIAL) references LOOKUP_ASIENTOS_ESPECIALES (ID_ASIENTO_ESPECIAL);

alter table MOVIMIENTOS_ASIENTO add constraint FK_MOVIMIENTOS_ASIENTO_ASIENTO
  foreign key (REF_ASIENTO) references ASIENTOS (ID_ASIENTO)
  on delete cascade;

alter table MOVIMIENTOS_ASIENTO add constraint FK_MOVIMIENTOS_ASIENTO_CUENTA
  foreign key (REF_CUENTA) references CUENTAS (ID_CUENTA);

alter table ASIENTOS_MODELO add constraint FK_ASIENTOS_MODELO_EJERCICIO
  foreign key (REF_EJERCICIO) references EJERCICIOS (ID_EJERCICIO)
  on delete cascade;

alter table ASIENTOS_MODELO add constraint FK_ASIENTOS_MODELO_TIPO_ASIENTO
  foreign key (REF_TIPO_ASIENTO) references TIPOS_ASIENTO (ID_TIPO_ASIENTO);

alter table MOVIMIENTOS_MODELO add constraint FK_MOVIMIENTOS_MODELO_MODELO
  foreign key (REF_ASIENTO_MODELO) references ASIENTOS_MODELO (ID_ASIENTO_MODELO)
  on delete cascade;

alter table MOVIMIENTOS_MODELO add constraint FK_MOVIMIENTOS_MODELO_CUENTA
  foreign key (REF_CUENTA) references CUENTAS (ID_CUENTA);

alter table MOVIMIENTOS_MODELO add constraint FK_MOVIMIENTOS_MODELO_COLUMNA
  foreign key (COLUMNA) references LOOKUP_DEBE_HABER (ID);
