-- What every stored entry and template keeps, whoever writes it: an entry dated inside
-- its fiscal year and kept in it, lines on postable accounts of that year, and each line's
-- amount on one side only (a line with both would count for neither side of the balance).
create exception E_ASIENTO_FECHA_FUERA_EJERCICIO
  'La fecha del asiento debe estar comprendida entre la fecha de inicio y la de fin del ejercicio.';
create exception E_ASIENTO_CAMBIO_DE_EJERCICIO
  'Un asiento no puede pasar a otro ejercicio.';
create exception E_EJERCICIO_FECHAS_ASIENTOS
  'Las nuevas fechas del ejercicio dejarían afuera asientos ya cargados en él.';
create exception E_ASIENTO_CUENTA_NO_IMPUTABLE
  'La cuenta de un movimiento debe ser una cuenta imputable del ejercicio del asiento.';
create exception E_MODELO_CUENTA_NO_IMPUTABLE
  'La cuenta de un movimiento del asiento modelo debe ser una cuenta imputable del ejercicio del modelo.';
create exception E_CUENTA_USADA_NO_IMPUTABLE
  'Una cuenta usada en movimientos de asientos o de asientos modelo no puede dejar de ser imputable.';
create exception E_CUENTA_USADA_OTRO_EJERCICIO
  'Una cuenta usada en movimientos de asientos o de asientos modelo no puede pasar a otro ejercicio.';
create exception E_CENTRO_USADO_OTRO_EJERCICIO
  'Un centro de costos usado en movimientos de asientos no puede pasar a otro ejercicio.';
create exception E_APERTURA_CENTROS_NO_ACTIVO
  'Solo una cuenta del capítulo Activo puede abrirse por centros de costos.';
create exception E_EJERCICIO_CAMBIO_DE_CLAVE
  'El identificador de un ejercicio no puede cambiar.';
create exception E_MOVIMIENTO_DEBE_Y_HABER
  'Un movimiento no puede tener importe en el Debe y en el Haber a la vez.';
create exception E_ASIENTO_MODELO_SIN_CONCEPTO
  'El concepto del asiento modelo es obligatorio.';

set term ^ ;

create trigger ASIENTOS_REGLAS_BIU for ASIENTOS
active before insert or update position 1
as
declare variable inicio date;
declare variable fin date;
begin
  if (updating and new.REF_EJERCICIO <> old.REF_EJERCICIO) then
    exception E_ASIENTO_CAMBIO_DE_EJERCICIO;
  if (inserting or new.FECHA is distinct from old.FECHA) then
  begin
    select FECHA_INICIO, FECHA_FIN from EJERCICIOS where ID_EJERCICIO = new.REF_EJERCICIO
      into :inicio, :fin;
    if (inicio is not null and new.FECHA not between inicio and fin) then
      exception E_ASIENTO_FECHA_FUERA_EJERCICIO;
  end
end^

create trigger EJERCICIOS_FECHAS_BU for EJERCICIOS
active before update position 1
as
begin
  if ((new.FECHA_INICIO > old.FECHA_INICIO or new.FECHA_FIN < old.FECHA_FIN) and
      exists (select 1 from ASIENTOS
              where REF_EJERCICIO = new.ID_EJERCICIO
                and (FECHA < new.FECHA_INICIO or FECHA > new.FECHA_FIN))) then
    exception E_EJERCICIO_FECHAS_ASIENTOS;
end^

create trigger MOVIMIENTOS_REGLAS_BIU for MOVIMIENTOS_ASIENTO
active before insert or update position 1
as
declare variable ejercicio_asiento integer;
declare variable ejercicio_cuenta integer;
declare variable imputable smallint;
begin
  if (new.DEBE is not null and new.HABER is not null) then
    exception E_MOVIMIENTO_DEBE_Y_HABER;
  if (inserting or new.REF_CUENTA <> old.REF_CUENTA or new.REF_ASIENTO <> old.REF_ASIENTO) then
  begin
    select REF_EJERCICIO from ASIENTOS where ID_ASIENTO = new.REF_ASIENTO into :ejercicio_asiento;
    select REF_EJERCICIO, IMPUTABLE from CUENTAS where ID_CUENTA = new.REF_CUENTA
      into :ejercicio_cuenta, :imputable;
    -- A missing entry or account is the foreign keys' to refuse.
    if (ejercicio_asiento is not null and ejercicio_cuenta is not null and
        (imputable <> 1 or ejercicio_cuenta <> ejercicio_asiento)) then
      exception E_ASIENTO_CUENTA_NO_IMPUTABLE;
  end
end^

create trigger MOVIMIENTOS_MODELO_REGLAS_BIU for MOVIMIENTOS_MODELO
active before insert or update position 0
as
declare variable ejercicio_modelo integer;
declare variable ejercicio_cuenta integer;
declare variable imputable smallint;
begin
  if (inserting or new.REF_CUENTA <> old.REF_CUENTA or
      new.REF_ASIENTO_MODELO <> old.REF_ASIENTO_MODELO) then
  begin
    select REF_EJERCICIO from ASIENTOS_MODELO where ID_ASIENTO_MODELO = new.REF_ASIENTO_MODELO
      into :ejercicio_modelo;
    select REF_EJERCICIO, IMPUTABLE from CUENTAS where ID_CUENTA = new.REF_CUENTA
      into :ejercicio_cuenta, :imputable;
    if (ejercicio_modelo is not null and ejercicio_cuenta is not null and
        (imputable <> 1 or ejercicio_cuenta <> ejercicio_modelo)) then
      exception E_MODELO_CUENTA_NO_IMPUTABLE;
  end
end^

create trigger CUENTAS_IMPUTABLE_BU for CUENTAS
active before update position 1
as
begin
  if (old.IMPUTABLE = 1 and new.IMPUTABLE <> 1 and
      (exists (select 1 from MOVIMIENTOS_ASIENTO where REF_CUENTA = new.ID_CUENTA) or
       exists (select 1 from MOVIMIENTOS_MODELO where REF_CUENTA = new.ID_CUENTA))) then
    exception E_CUENTA_USADA_NO_IMPUTABLE;
  -- A line's account stays in its entry's year (and a template line's in its template's):
  -- the balances sum a year's lines by the year's accounts.
  if (new.REF_EJERCICIO <> old.REF_EJERCICIO and
      (exists (select 1 from MOVIMIENTOS_ASIENTO where REF_CUENTA = new.ID_CUENTA) or
       exists (select 1 from MOVIMIENTOS_MODELO where REF_CUENTA = new.ID_CUENTA))) then
    exception E_CUENTA_USADA_OTRO_EJERCICIO;
end^

-- Lines carry centres of their account's year (CK_MOVIMIENTOS_ASIENTO_CENTRO), and a year's
-- cost-centre balance has a column for each centre of the year.
create trigger CENTROS_COSTOS_EJERCICIO_BU for CENTROS_COSTOS
active before update position 0
as
begin
  if (new.REF_EJERCICIO <> old.REF_EJERCICIO and
      exists (select 1 from MOVIMIENTOS_ASIENTO where REF_CENTRO_COSTO = old.ID_CENTRO_COSTO)) then
    exception E_CENTRO_USADO_OTRO_EJERCICIO;
end^

create trigger CUENTAS_APERTURA_CENTROS_BIU for CUENTAS
active before insert or update position 2
as
begin
  if (new.APERTURA_CENTRO_COSTOS = 1 and new.REF_CAPITULO <> 1) then
    exception E_APERTURA_CENTROS_NO_ACTIVO;
end^

-- Everything a year holds names it by its key, and so does its number sequence.
create trigger EJERCICIOS_ID_BU for EJERCICIOS
active before update position 0
as
begin
  if (new.ID_EJERCICIO <> old.ID_EJERCICIO) then
    exception E_EJERCICIO_CAMBIO_DE_CLAVE;
end^

-- NUEVO_MODELO stores an empty concept until the user types one; the stored template never
-- keeps it once written back.
create trigger ASIENTOS_MODELO_CONCEPTO_BU for ASIENTOS_MODELO
active before update position 0
as
begin
  if (trim(new.CONCEPTO) = '') then
    exception E_ASIENTO_MODELO_SIN_CONCEPTO;
end^

set term ; ^
