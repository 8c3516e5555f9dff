-- Companies, their fiscal years and everything a fiscal year holds. References are
-- declared in 050-references.sql, once every table exists.
create table EMPRESAS (
  ID_EMPRESA integer not null,
  NOMBRE varchar(30) not null,
  REF_EJERCICIO_ACTUAL integer,
  CUIT char(13) not null,
  constraint PK_EMPRESAS primary key (ID_EMPRESA)
);

create table EJERCICIOS (
  ID_EJERCICIO integer not null,
  REF_EMPRESA integer not null,
  DESCRIPCION varchar(30),
  FECHA_INICIO date not null,
  FECHA_FIN date not null,
  CERRADO smallint not null,
  VERIFICA_CODIGO_CUENTAS smallint not null,
  LONGITUD_CODIGO_CUENTAS integer not null,
  VERIFICA_DIGITOS_CUENTAS smallint not null,
  constraint PK_EJERCICIOS primary key (ID_EJERCICIO),
  constraint CK_EJERCICIOS_FECHAS check (FECHA_FIN >= FECHA_INICIO)
);

-- A description names one year of a company. A unique constraint on (REF_EMPRESA,
-- DESCRIPCION) would also refuse a second year without a description, since the company
-- part is not null; the key below is null for those years and so lets them be.
create unique index UQ_EJERCICIOS_DESCRIPCION on EJERCICIOS
  computed by (iif(DESCRIPCION is null, null, REF_EMPRESA || '/' || DESCRIPCION));

create table CENTROS_COSTOS (
  ID_CENTRO_COSTO integer not null,
  REF_EJERCICIO integer not null,
  DESCRIPCION varchar(30) not null,
  constraint PK_CENTROS_COSTOS primary key (ID_CENTRO_COSTO)
);

create table CUENTAS (
  ID_CUENTA integer not null,
  REF_EJERCICIO integer not null,
  REF_PADRE integer,
  REF_CAPITULO integer not null,
  CODIGO varchar(8) not null,
  DESCRIPCION varchar(30) not null,
  IMPUTABLE smallint not null,
  SALDO_HABITUAL smallint not null,
  LEYENDA_DEBE varchar(30),
  LEYENDA_HABER varchar(30),
  APERTURA_CENTRO_COSTOS smallint not null,
  AJUSTA_INFLACION smallint not null,
  NIVEL_AUTO integer,
  constraint PK_CUENTAS primary key (ID_CUENTA),
  -- Reports range and order accounts by code within a year.
  constraint UQ_CUENTAS_CODIGO unique (REF_EJERCICIO, CODIGO)
);

create table TIPOS_ASIENTO (
  ID_TIPO_ASIENTO integer not null,
  REF_EJERCICIO integer not null,
  CODIGO integer not null,
  DESCRIPCION varchar(30) not null,
  constraint PK_TIPOS_ASIENTO primary key (ID_TIPO_ASIENTO)
);

create table ASIENTOS (
  ID_ASIENTO integer not null,
  REF_EJERCICIO integer not null,
  REF_TIPO_ASIENTO integer,
  VALIDO smallint not null,
  NUMERO integer not null,
  FECHA date not null,
  CONCEPTO varchar(30),
  ASIENTO_ESPECIAL integer,
  constraint PK_ASIENTOS primary key (ID_ASIENTO)
);

create table MOVIMIENTOS_ASIENTO (
  ID_MOVIMIENTO integer not null,
  REF_ASIENTO integer not null,
  REF_CUENTA integer not null,
  LEYENDA varchar(30),
  DEBE D_IMPORTE,
  HABER D_IMPORTE,
  constraint PK_MOVIMIENTOS_ASIENTO primary key (ID_MOVIMIENTO)
);

create table ASIENTOS_MODELO (
  ID_ASIENTO_MODELO integer not null,
  REF_EJERCICIO integer not null,
  REF_TIPO_ASIENTO integer,
  CONCEPTO varchar(30) not null,
  constraint PK_ASIENTOS_MODELO primary key (ID_ASIENTO_MODELO)
);

create table MOVIMIENTOS_MODELO (
  ID_MOVIMIENTO_MODELO integer not null,
  REF_ASIENTO_MODELO integer not null,
  REF_CUENTA integer not null,
  LEYENDA varchar(30),
  COLUMNA smallint not null,
  constraint PK_MOVIMIENTOS_MODELO primary key (ID_MOVIMIENTO_MODELO)
);
