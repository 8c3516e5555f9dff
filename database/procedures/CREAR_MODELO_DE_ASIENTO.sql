-- A new template of the entry's year with the entry's concept (the empty text when the
-- entry has none) and type, and one line per entry line, in the entry's line order, with
-- its account, legend and side: 1 ("Debe") for a line whose amount is in DEBE, 2 ("Haber")
-- for one whose amount is in HABER, exactly as CREAR_ASIENTO_DE_MODELO maps them back.
-- A line with neither amount takes the account's usual balance side (1 "Deudor" gives
-- "Debe", 2 "Acreedor" gives "Haber").
create exception E_ASIENTO_INEXISTENTE
  'El asiento indicado no existe.';

set term ^ ;

create procedure CREAR_MODELO_DE_ASIENTO (ID_ASIENTO integer)
returns (ID_ASIENTO_MODELO integer)
as
declare variable ejercicio integer;
declare variable tipo integer;
declare variable concepto varchar(30);
declare variable cuenta integer;
declare variable leyenda varchar(30);
declare variable debe numeric(9,2);
declare variable haber numeric(9,2);
declare variable saldo_habitual smallint;
begin
  select REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO from ASIENTOS where ID_ASIENTO = :ID_ASIENTO
    into :ejercicio, :tipo, :concepto;
  if (ejercicio is null) then
    exception E_ASIENTO_INEXISTENTE;
  ID_ASIENTO_MODELO = gen_id(GEN_ASIENTOS_MODELO_ID, 1);
  insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO)
    values (:ID_ASIENTO_MODELO, :ejercicio, :tipo, coalesce(:concepto, ''));

  for select m.REF_CUENTA, m.LEYENDA, m.DEBE, m.HABER, c.SALDO_HABITUAL
      from MOVIMIENTOS_ASIENTO m
      join CUENTAS c on c.ID_CUENTA = m.REF_CUENTA
      where m.REF_ASIENTO = :ID_ASIENTO
      order by m.ID_MOVIMIENTO
      into :cuenta, :leyenda, :debe, :haber, :saldo_habitual do
    insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA,
                                    COLUMNA)
      values (gen_id(GEN_MOVIMIENTOS_MODELO_ID, 1), :ID_ASIENTO_MODELO, :cuenta, :leyenda,
              case
                when :debe is not null then 1
                when :haber is not null then 2
                when :saldo_habitual = 2 then 2
                else 1
              end);
end^

set term ; ^
