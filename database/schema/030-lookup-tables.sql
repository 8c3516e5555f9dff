-- Fixed lists the windows offer; their rows are part of the database (data/).
create table LOOKUP_CAPITULOS (
  ID_CAPITULO integer not null,
  DESCRIPCION varchar(30) not null,
  constraint PK_LOOKUP_CAPITULOS primary key (ID_CAPITULO)
);

create table LOOKUP_SALDO (
  ID integer not null,
  DESCRIPCION varchar(30),
  constraint PK_LOOKUP_SALDO primary key (ID)
);

create table LOOKUP_DEBE_HABER (
  ID integer not null,
  DESCRIPCION varchar(30),
  constraint PK_LOOKUP_DEBE_HABER primary key (ID)
);

create table LOOKUP_ASIENTOS_ESPECIALES (
  ID_ASIENTO_ESPECIAL integer not null,
  DESCRIPCION varchar(30) not null,
  constraint PK_LOOKUP_ASIENTOS_ESPECIALES primary key (ID_ASIENTO_ESPECIAL)
);

-- The one row tells which program versions may open this database.
create table VERSION_INFO (
  VERSION_BD integer not null,
  APLICACION_MAJOR integer not null,
  APLICACION_MINOR integer not null,
  APLICACION_RELEASE integer not null,
  APLICACION_BUILD integer not null,
  constraint PK_VERSION_INFO primary key (VERSION_BD)
);
