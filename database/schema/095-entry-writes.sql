-- Every write that can change a balance (an entry or a line added or removed; a line's
-- amounts, account, centre or entry; an entry's year, kind or saved mark), or what a close
-- reads besides (schema/130-year-end.sql: the chart, the cost centres, the year's row), by
-- any transaction, moves one sequence before the row is written. A sequence lives outside
-- transactions: the move is seen at once by every other transaction, committed or not,
-- rolled back or not. A close (procedures/GENERAR_*.sql) reads it when it starts and again
-- before it ends: any move is somebody else's write. A close's own writes do not move it;
-- they only leave behind the balances the close keeps between its steps.
create sequence GEN_ESCRITURAS_ASIENTOS;

set term ^ ;

create procedure CONTAR_ESCRITURA_ASIENTOS
as
declare variable hecho integer;
begin
  if (rdb$get_context('USER_TRANSACTION', 'CIERRE_INICIO') is null) then
    hecho = gen_id(GEN_ESCRITURAS_ASIENTOS, 1);
  else
    hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_VIGENCIA', null);
end^

set term ; ^
