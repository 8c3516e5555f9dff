-- One generator per table whose keys the client or the server draws. Values are never
-- given back: a key drawn for a row that is cancelled or rolled back leaves a gap.
create sequence GEN_EMPRESAS_ID;
create sequence GEN_EJERCICIOS_ID;
create sequence GEN_CENTROS_COSTOS_ID;
create sequence GEN_CUENTAS_ID;
create sequence GEN_TIPOS_ASIENTO_ID;
create sequence GEN_ASIENTOS_ID;
-- Keys of ASIENTOS_MODELO, drawn by the procedures that create templates.
create sequence GEN_ASIENTOS_MODELO_ID;
create sequence GEN_MOVIMIENTOS_ASIENTO_ID;
create sequence GEN_MOVIMIENTOS_MODELO_ID;
create sequence GEN_TMP_TIPOS_ASIENTO_ID;
create sequence GEN_TMP_ASIENTOS_ESPECIALES_ID;
create sequence GEN_TMP_BALANCE_EVOLUTIVO_ID;
