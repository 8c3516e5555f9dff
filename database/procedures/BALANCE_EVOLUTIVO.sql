-- Period-by-period balance: for every account that has lines in the fiscal year, within
-- the account range, in code order, up to twelve balances (debits - credits) side by side.
-- Column k is described by the TMP_BALANCE_EVOLUTIVO row of the caller's transaction with
-- COLUMNA = k (its number, date, type and kind filters) and by the type and kind work rows
-- with COLUMNA = k. SALDOk is 0 when the account has no line under column k's filters and
-- null when there is no column k at all, so unused columns show and sum nothing.
-- One pass over the lines sums all twelve columns at once; the twelve blocks below are
-- one pattern repeated with the column number. Filters follow the pattern of README.md
-- in this folder.
set term ^ ;

create or alter procedure BALANCE_EVOLUTIVO (
  ID_EJERCICIO integer,
  FILTRA_CUENTA integer,
  CUENTA_DESDE varchar(8),
  CUENTA_HASTA varchar(8))
returns (
  ID_CUENTA integer,
  CODIGO varchar(8),
  CUENTA varchar(30),
  CAPITULO varchar(30),
  SALDO1 numeric(18,2),
  SALDO2 numeric(18,2),
  SALDO3 numeric(18,2),
  SALDO4 numeric(18,2),
  SALDO5 numeric(18,2),
  SALDO6 numeric(18,2),
  SALDO7 numeric(18,2),
  SALDO8 numeric(18,2),
  SALDO9 numeric(18,2),
  SALDO10 numeric(18,2),
  SALDO11 numeric(18,2),
  SALDO12 numeric(18,2))
as
declare variable USA1 integer = 0;
declare variable FN1 integer;
declare variable ND1 integer;
declare variable NH1 integer;
declare variable FF1 integer;
declare variable FD1 date;
declare variable FH1 date;
declare variable FT1 integer;
declare variable TS1 integer;
declare variable FE1 integer;
declare variable USA2 integer = 0;
declare variable FN2 integer;
declare variable ND2 integer;
declare variable NH2 integer;
declare variable FF2 integer;
declare variable FD2 date;
declare variable FH2 date;
declare variable FT2 integer;
declare variable TS2 integer;
declare variable FE2 integer;
declare variable USA3 integer = 0;
declare variable FN3 integer;
declare variable ND3 integer;
declare variable NH3 integer;
declare variable FF3 integer;
declare variable FD3 date;
declare variable FH3 date;
declare variable FT3 integer;
declare variable TS3 integer;
declare variable FE3 integer;
declare variable USA4 integer = 0;
declare variable FN4 integer;
declare variable ND4 integer;
declare variable NH4 integer;
declare variable FF4 integer;
declare variable FD4 date;
declare variable FH4 date;
declare variable FT4 integer;
declare variable TS4 integer;
declare variable FE4 integer;
declare variable USA5 integer = 0;
declare variable FN5 integer;
declare variable ND5 integer;
declare variable NH5 integer;
declare variable FF5 integer;
declare variable FD5 date;
declare variable FH5 date;
declare variable FT5 integer;
declare variable TS5 integer;
declare variable FE5 integer;
declare variable USA6 integer = 0;
declare variable FN6 integer;
declare variable ND6 integer;
declare variable NH6 integer;
declare variable FF6 integer;
declare variable FD6 date;
declare variable FH6 date;
declare variable FT6 integer;
declare variable TS6 integer;
declare variable FE6 integer;
declare variable USA7 integer = 0;
declare variable FN7 integer;
declare variable ND7 integer;
declare variable NH7 integer;
declare variable FF7 integer;
declare variable FD7 date;
declare variable FH7 date;
declare variable FT7 integer;
declare variable TS7 integer;
declare variable FE7 integer;
declare variable USA8 integer = 0;
declare variable FN8 integer;
declare variable ND8 integer;
declare variable NH8 integer;
declare variable FF8 integer;
declare variable FD8 date;
declare variable FH8 date;
declare variable FT8 integer;
declare variable TS8 integer;
declare variable FE8 integer;
declare variable USA9 integer = 0;
declare variable FN9 integer;
declare variable ND9 integer;
declare variable NH9 integer;
declare variable FF9 integer;
declare variable FD9 date;
declare variable FH9 date;
declare variable FT9 integer;
declare variable TS9 integer;
declare variable FE9 integer;
declare variable USA10 integer = 0;
declare variable FN10 integer;
declare variable ND10 integer;
declare variable NH10 integer;
declare variable FF10 integer;
declare variable FD10 date;
declare variable FH10 date;
declare variable FT10 integer;
declare variable TS10 integer;
declare variable FE10 integer;
declare variable USA11 integer = 0;
declare variable FN11 integer;
declare variable ND11 integer;
declare variable NH11 integer;
declare variable FF11 integer;
declare variable FD11 date;
declare variable FH11 date;
declare variable FT11 integer;
declare variable TS11 integer;
declare variable FE11 integer;
declare variable USA12 integer = 0;
declare variable FN12 integer;
declare variable ND12 integer;
declare variable NH12 integer;
declare variable FF12 integer;
declare variable FD12 date;
declare variable FH12 date;
declare variable FT12 integer;
declare variable TS12 integer;
declare variable FE12 integer;
begin
  -- Each column's settings, once (the first row of a column, should there be two).
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 1
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA1, :FN1, :ND1, :NH1, :FF1, :FD1, :FH1, :FT1, :TS1, :FE1;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 2
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA2, :FN2, :ND2, :NH2, :FF2, :FD2, :FH2, :FT2, :TS2, :FE2;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 3
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA3, :FN3, :ND3, :NH3, :FF3, :FD3, :FH3, :FT3, :TS3, :FE3;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 4
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA4, :FN4, :ND4, :NH4, :FF4, :FD4, :FH4, :FT4, :TS4, :FE4;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 5
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA5, :FN5, :ND5, :NH5, :FF5, :FD5, :FH5, :FT5, :TS5, :FE5;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 6
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA6, :FN6, :ND6, :NH6, :FF6, :FD6, :FH6, :FT6, :TS6, :FE6;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 7
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA7, :FN7, :ND7, :NH7, :FF7, :FD7, :FH7, :FT7, :TS7, :FE7;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 8
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA8, :FN8, :ND8, :NH8, :FF8, :FD8, :FH8, :FT8, :TS8, :FE8;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 9
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA9, :FN9, :ND9, :NH9, :FF9, :FD9, :FH9, :FT9, :TS9, :FE9;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 10
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA10, :FN10, :ND10, :NH10, :FF10, :FD10, :FH10, :FT10, :TS10, :FE10;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 11
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA11, :FN11, :ND11, :NH11, :FF11, :FD11, :FH11, :FT11, :TS11, :FE11;
  select first 1 1, FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE,
         FECHA_HASTA, FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES
  from TMP_BALANCE_EVOLUTIVO
  where ID_TRANSACCION = current_transaction and COLUMNA = 12
  order by ID_TMP_BALANCE_EVOLUTIVO
  into :USA12, :FN12, :ND12, :NH12, :FF12, :FD12, :FH12, :FT12, :TS12, :FE12;

  for select C.ID_CUENTA, C.CODIGO, C.DESCRIPCION, L.DESCRIPCION,
             S.SALDO1,
             S.SALDO2,
             S.SALDO3,
             S.SALDO4,
             S.SALDO5,
             S.SALDO6,
             S.SALDO7,
             S.SALDO8,
             S.SALDO9,
             S.SALDO10,
             S.SALDO11,
             S.SALDO12
      from (select M.REF_CUENTA,
              sum(iif(:USA1 = 1
                and (:FN1 = 0 or A.NUMERO between :ND1 and :NH1)
                and (:FF1 = 0 or A.FECHA between :FD1 and :FH1)
                and (:FT1 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS1 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 1
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE1 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 1
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO1,
              sum(iif(:USA2 = 1
                and (:FN2 = 0 or A.NUMERO between :ND2 and :NH2)
                and (:FF2 = 0 or A.FECHA between :FD2 and :FH2)
                and (:FT2 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS2 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 2
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE2 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 2
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO2,
              sum(iif(:USA3 = 1
                and (:FN3 = 0 or A.NUMERO between :ND3 and :NH3)
                and (:FF3 = 0 or A.FECHA between :FD3 and :FH3)
                and (:FT3 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS3 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 3
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE3 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 3
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO3,
              sum(iif(:USA4 = 1
                and (:FN4 = 0 or A.NUMERO between :ND4 and :NH4)
                and (:FF4 = 0 or A.FECHA between :FD4 and :FH4)
                and (:FT4 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS4 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 4
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE4 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 4
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO4,
              sum(iif(:USA5 = 1
                and (:FN5 = 0 or A.NUMERO between :ND5 and :NH5)
                and (:FF5 = 0 or A.FECHA between :FD5 and :FH5)
                and (:FT5 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS5 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 5
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE5 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 5
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO5,
              sum(iif(:USA6 = 1
                and (:FN6 = 0 or A.NUMERO between :ND6 and :NH6)
                and (:FF6 = 0 or A.FECHA between :FD6 and :FH6)
                and (:FT6 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS6 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 6
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE6 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 6
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO6,
              sum(iif(:USA7 = 1
                and (:FN7 = 0 or A.NUMERO between :ND7 and :NH7)
                and (:FF7 = 0 or A.FECHA between :FD7 and :FH7)
                and (:FT7 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS7 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 7
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE7 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 7
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO7,
              sum(iif(:USA8 = 1
                and (:FN8 = 0 or A.NUMERO between :ND8 and :NH8)
                and (:FF8 = 0 or A.FECHA between :FD8 and :FH8)
                and (:FT8 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS8 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 8
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE8 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 8
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO8,
              sum(iif(:USA9 = 1
                and (:FN9 = 0 or A.NUMERO between :ND9 and :NH9)
                and (:FF9 = 0 or A.FECHA between :FD9 and :FH9)
                and (:FT9 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS9 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 9
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE9 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 9
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO9,
              sum(iif(:USA10 = 1
                and (:FN10 = 0 or A.NUMERO between :ND10 and :NH10)
                and (:FF10 = 0 or A.FECHA between :FD10 and :FH10)
                and (:FT10 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS10 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 10
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE10 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 10
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO10,
              sum(iif(:USA11 = 1
                and (:FN11 = 0 or A.NUMERO between :ND11 and :NH11)
                and (:FF11 = 0 or A.FECHA between :FD11 and :FH11)
                and (:FT11 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS11 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 11
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE11 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 11
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO11,
              sum(iif(:USA12 = 1
                and (:FN12 = 0 or A.NUMERO between :ND12 and :NH12)
                and (:FF12 = 0 or A.FECHA between :FD12 and :FH12)
                and (:FT12 = 0
                     or (A.REF_TIPO_ASIENTO is null and :TS12 = 1)
                     or exists (select 1 from TMP_TIPOS_ASIENTO T
                                where T.ID_TRANSACCION = current_transaction and T.COLUMNA = 12
                                  and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO))
                and (:FE12 = 0
                     or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                                where E.ID_TRANSACCION = current_transaction and E.COLUMNA = 12
                                  and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL)),
                coalesce(M.DEBE, 0) - coalesce(M.HABER, 0), 0)) as SALDO12
            from ASIENTOS A
              join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO
            where A.REF_EJERCICIO = :ID_EJERCICIO and A.VALIDO = 1
            group by M.REF_CUENTA) S
        join CUENTAS C on C.ID_CUENTA = S.REF_CUENTA
        join LOOKUP_CAPITULOS L on L.ID_CAPITULO = C.REF_CAPITULO
      where (:FILTRA_CUENTA = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
      order by C.CODIGO
      into :ID_CUENTA, :CODIGO, :CUENTA, :CAPITULO,
           :SALDO1, :SALDO2, :SALDO3, :SALDO4, :SALDO5, :SALDO6, :SALDO7, :SALDO8, :SALDO9, :SALDO10, :SALDO11, :SALDO12
  do
  begin
    if (USA1 = 0) then SALDO1 = null;
    if (USA2 = 0) then SALDO2 = null;
    if (USA3 = 0) then SALDO3 = null;
    if (USA4 = 0) then SALDO4 = null;
    if (USA5 = 0) then SALDO5 = null;
    if (USA6 = 0) then SALDO6 = null;
    if (USA7 = 0) then SALDO7 = null;
    if (USA8 = 0) then SALDO8 = null;
    if (USA9 = 0) then SALDO9 = null;
    if (USA10 = 0) then SALDO10 = null;
    if (USA11 = 0) then SALDO11 = null;
    if (USA12 = 0) then SALDO12 = null;
    suspend;
  end
end^

set term ; ^
