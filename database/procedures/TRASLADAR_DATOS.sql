-- Copies master data of a source year (of any company) into the destination year, each
-- kind only when its flag is 1: cost centres, the chart of accounts, entry types and entry
-- templates with their lines. New rows take their keys from the tables' generators. Rows
-- are matched across the years by their codes: an account's parent by the parent's CODIGO,
-- a template's entry type by the type's CODIGO and a template line's account by the
-- account's CODIGO, among the destination's rows (copied now or there before). A code the
-- destination lacks refuses the whole copy, naming it. NIVEL_AUTO follows from the parents
-- (the chart's triggers compute it).
--
-- A kind is copied only into a destination that holds none of it yet: copying accounts,
-- cost centres, entry types or templates into a year that already has some is refused, so
-- nothing is doubled or mixed. The destination must be open. The caller commits.
set term ^ ;

create or alter procedure TRASLADAR_DATOS (
  ID_EJERCICIO_FUENTE integer,
  ID_EJERCICIO_DESTINO integer,
  COPIAR_CUENTAS smallint,
  COPIAR_CENTROS_COSTOS smallint,
  COPIAR_TIPOS_ASIENTO smallint,
  COPIAR_ASIENTOS_MODELO smallint)
as
declare variable cerrado smallint;
declare variable id integer;
declare variable nuevo integer;
declare variable padre integer;
declare variable codigo varchar(8);
declare variable codigo_padre varchar(8);
declare variable codigo_tipo integer;
declare variable tipo integer;
declare variable concepto varchar(30);
declare variable cuenta integer;
declare variable imputable smallint;
declare variable leyenda varchar(30);
declare variable columna smallint;
begin
  select CERRADO from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO_DESTINO into :cerrado;
  if (cerrado is null or ID_EJERCICIO_FUENTE = ID_EJERCICIO_DESTINO or
      not exists (select 1 from EJERCICIOS where ID_EJERCICIO = :ID_EJERCICIO_FUENTE)) then
    exception E_TRASLADO_EJERCICIO_INVALIDO;
  if (cerrado <> 0) then
    exception E_TRASLADO_EJERCICIO_CERRADO;

  if (COPIAR_CENTROS_COSTOS = 1) then
  begin
    if (exists (select 1 from CENTROS_COSTOS where REF_EJERCICIO = :ID_EJERCICIO_DESTINO)) then
      exception E_TRASLADO_DESTINO_CON_DATOS
        'El ejercicio actual ya tiene centros de costos: no se trasladan otros.';
    insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION)
      select gen_id(GEN_CENTROS_COSTOS_ID, 1), :ID_EJERCICIO_DESTINO, DESCRIPCION
      from CENTROS_COSTOS where REF_EJERCICIO = :ID_EJERCICIO_FUENTE
      order by ID_CENTRO_COSTO;
  end

  if (COPIAR_CUENTAS = 1) then
  begin
    if (exists (select 1 from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO_DESTINO)) then
      exception E_TRASLADO_DESTINO_CON_DATOS
        'El ejercicio actual ya tiene plan de cuentas: no se traslada otro.';
    -- Parents before their children: a parent is one level up.
    for select C.CODIGO, P.CODIGO
        from CUENTAS C
          left join CUENTAS P on P.ID_CUENTA = C.REF_PADRE
        where C.REF_EJERCICIO = :ID_EJERCICIO_FUENTE
        order by C.NIVEL_AUTO, C.CODIGO
        into :codigo, :codigo_padre
    do
    begin
      padre = null;
      if (codigo_padre is not null) then
        select ID_CUENTA from CUENTAS
          where REF_EJERCICIO = :ID_EJERCICIO_DESTINO and CODIGO = :codigo_padre
          into :padre;
      insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION,
                           IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER,
                           APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
        select gen_id(GEN_CUENTAS_ID, 1), :ID_EJERCICIO_DESTINO, :padre, REF_CAPITULO, CODIGO,
               DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE, LEYENDA_HABER,
               APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, 0
        from CUENTAS
        where REF_EJERCICIO = :ID_EJERCICIO_FUENTE and CODIGO = :codigo;
    end
  end

  if (COPIAR_TIPOS_ASIENTO = 1) then
  begin
    if (exists (select 1 from TIPOS_ASIENTO where REF_EJERCICIO = :ID_EJERCICIO_DESTINO)) then
      exception E_TRASLADO_DESTINO_CON_DATOS
        'El ejercicio actual ya tiene tipos de asiento: no se trasladan otros.';
    insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION)
      select gen_id(GEN_TIPOS_ASIENTO_ID, 1), :ID_EJERCICIO_DESTINO, CODIGO, DESCRIPCION
      from TIPOS_ASIENTO where REF_EJERCICIO = :ID_EJERCICIO_FUENTE
      order by ID_TIPO_ASIENTO;
  end

  if (COPIAR_ASIENTOS_MODELO = 1) then
  begin
    if (exists (select 1 from ASIENTOS_MODELO where REF_EJERCICIO = :ID_EJERCICIO_DESTINO)) then
      exception E_TRASLADO_DESTINO_CON_DATOS
        'El ejercicio actual ya tiene asientos modelo: no se trasladan otros.';
    for select M.ID_ASIENTO_MODELO, M.CONCEPTO, T.CODIGO
        from ASIENTOS_MODELO M
          left join TIPOS_ASIENTO T on T.ID_TIPO_ASIENTO = M.REF_TIPO_ASIENTO
        where M.REF_EJERCICIO = :ID_EJERCICIO_FUENTE
        order by M.ID_ASIENTO_MODELO
        into :id, :concepto, :codigo_tipo
    do
    begin
      tipo = null;
      if (codigo_tipo is not null) then
      begin
        select first 1 ID_TIPO_ASIENTO from TIPOS_ASIENTO
          where REF_EJERCICIO = :ID_EJERCICIO_DESTINO and CODIGO = :codigo_tipo
          order by ID_TIPO_ASIENTO
          into :tipo;
        if (tipo is null) then
          exception E_TIPO_ASIENTO_FALTANTE
            'El ejercicio actual no tiene el tipo de asiento de código ' || codigo_tipo ||
            ', que usa el asiento modelo "' || concepto || '".';
      end
      nuevo = gen_id(GEN_ASIENTOS_MODELO_ID, 1);
      insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO, CONCEPTO)
        values (:nuevo, :ID_EJERCICIO_DESTINO, :tipo, :concepto);
      for select C.CODIGO, L.LEYENDA, L.COLUMNA
          from MOVIMIENTOS_MODELO L
            join CUENTAS C on C.ID_CUENTA = L.REF_CUENTA
          where L.REF_ASIENTO_MODELO = :id
          order by L.ID_MOVIMIENTO_MODELO
          into :codigo, :leyenda, :columna
      do
      begin
        cuenta = null;
        imputable = null;
        select ID_CUENTA, IMPUTABLE from CUENTAS
          where REF_EJERCICIO = :ID_EJERCICIO_DESTINO and CODIGO = :codigo
          into :cuenta, :imputable;
        if (cuenta is null or imputable <> 1) then
          exception E_CUENTA_FALTANTE
            'El ejercicio actual no tiene una cuenta imputable con el código ' || codigo ||
            ', que usa el asiento modelo "' || concepto || '".';
        insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA, LEYENDA,
                                        COLUMNA)
          values (gen_id(GEN_MOVIMIENTOS_MODELO_ID, 1), :nuevo, :cuenta, :leyenda, :columna);
      end
    end
  end
end^

set term ; ^
