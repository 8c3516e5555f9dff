-- Every new entry header comes from here, so that all creating procedures number alike.
-- A header created without a date is dated today or, when today lies outside the year, on
-- the year's nearest day, so that it passes the rule of dates inside the year.
--
-- The number is the year's highest number plus one, read from the descending index in
-- one row. Two transactions creating entries at once may read the same highest number;
-- the unique index UQ_ASIENTOS_NUMERO then refuses the second insert at once (the first
-- is not committed yet, so the index reports it without waiting) and the next number is
-- tried. Nobody waits and no number is given twice in a year. A new entry that is then
-- cancelled gives its number back when no later entry was numbered meanwhile; otherwise
-- its number stays a gap, which renumbering closes. A header that replaces an entry
-- removed just before in the same transaction (a special entry generated again) takes
-- that entry's number, NUMERO_ANTERIOR, instead: nobody else can take it while the
-- removal is not committed, and no gap is left.
create exception E_ASIENTO_SIN_NUMERO
  'No se pudo asignar un número al asiento porque otros usuarios están agregando asientos: vuelva a intentarlo.';
create exception E_EJERCICIO_INEXISTENTE
  'El ejercicio indicado no existe.';

set term ^ ;

create procedure CREAR_CABECERA_ASIENTO (
  ID_EJERCICIO integer,
  FECHA date,
  CONCEPTO varchar(30),
  REF_TIPO_ASIENTO integer,
  ASIENTO_ESPECIAL integer,
  NUMERO_ANTERIOR integer)
returns (ID_ASIENTO integer, NUMERO integer)
as
declare variable ultimo integer;
declare variable inicio date;
declare variable fin date;
declare variable intentos integer = 0;
declare variable guardado smallint = 0;
begin
  select FECHA_INICIO, FECHA_FIN from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO
    into :inicio, :fin;
  if (inicio is null) then
    exception E_EJERCICIO_INEXISTENTE;
  if (FECHA is null) then
    FECHA = maxvalue(inicio, minvalue(fin, current_date));
  ID_ASIENTO = gen_id(GEN_ASIENTOS_ID, 1);
  if (NUMERO_ANTERIOR is not null) then
    NUMERO = NUMERO_ANTERIOR - 1;
  else
  begin
    select first 1 NUMERO from ASIENTOS where REF_EJERCICIO = :ID_EJERCICIO
      order by REF_EJERCICIO desc, NUMERO desc
      into :ultimo;
    NUMERO = coalesce(ultimo, 0);
  end
  while (guardado = 0) do
  begin
    NUMERO = NUMERO + 1;
    begin
      insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA,
                            CONCEPTO, ASIENTO_ESPECIAL)
        values (:ID_ASIENTO, :ID_EJERCICIO, :REF_TIPO_ASIENTO, 0, :NUMERO, :FECHA,
                :CONCEPTO, :ASIENTO_ESPECIAL);
      guardado = 1;
      -- no_dup: the number is held by a transaction still running; unique_key_violation:
      -- by one committed since the highest number was read.
      when gdscode no_dup, gdscode unique_key_violation do
      begin
        intentos = intentos + 1;
        if (intentos >= 100) then
          exception E_ASIENTO_SIN_NUMERO;
      end
    end
  end
end^

set term ; ^
