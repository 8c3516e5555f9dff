-- Id sets and column settings that a report window hands to its procedure. Each row is
-- stamped with its transaction (current_transaction is a BIGINT) and lives only as long
-- as that transaction, so other runs never see it and nothing piles up.
-- A temporary table cannot reference a persistent one, so REF_TIPO_ASIENTO,
-- REF_EJERCICIO and REF_ASIENTO_ESPECIAL carry no foreign key.
create global temporary table TMP_TIPOS_ASIENTO (
  ID_TMP_TIPOS_ASIENTO integer not null,
  ID_TRANSACCION bigint not null,
  REF_TIPO_ASIENTO integer,
  REF_EJERCICIO integer,
  COLUMNA integer,
  constraint PK_TMP_TIPOS_ASIENTO primary key (ID_TMP_TIPOS_ASIENTO)
) on commit delete rows;

create global temporary table TMP_ASIENTOS_ESPECIALES (
  ID_TMP_ASIENTO_ESPECIAL integer not null,
  ID_TRANSACCION bigint not null,
  REF_ASIENTO_ESPECIAL integer,
  COLUMNA integer,
  constraint PK_TMP_ASIENTOS_ESPECIALES primary key (ID_TMP_ASIENTO_ESPECIAL)
) on commit delete rows;

create global temporary table TMP_BALANCE_EVOLUTIVO (
  ID_TMP_BALANCE_EVOLUTIVO integer not null,
  ID_TRANSACCION bigint not null,
  COLUMNA integer,
  FILTRA_NUMERO integer,
  NUMERO_DESDE integer,
  NUMERO_HASTA integer,
  FILTRA_FECHA integer,
  FECHA_DESDE date,
  FECHA_HASTA date,
  FILTRA_TIPOS_ASIENTO integer,
  TIPOS_ASIENTO_SIN_CATEGORIZAR integer,
  FILTRA_ASIENTOS_ESPECIALES integer,
  constraint PK_TMP_BALANCE_EVOLUTIVO primary key (ID_TMP_BALANCE_EVOLUTIVO)
) on commit delete rows;

