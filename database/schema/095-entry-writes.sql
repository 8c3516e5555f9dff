-- Every write to an entry or an entry line, by any transaction, moves one sequence before
-- the row is written. A sequence lives outside transactions: the move is seen at once by
-- every other transaction, committed or not, rolled back or not. A process that must see
-- the year stand still while it works (the close, procedures/GENERAR_*.sql) reads it when it
-- starts and again before it ends: any difference beyond its own writes, which it counts in
-- its transaction's context, is somebody else's write.
create sequence GEN_ESCRITURAS_ASIENTOS;

set term ^ ;

create procedure CONTAR_ESCRITURA_ASIENTOS
as
declare variable hecho integer;
begin
  hecho = gen_id(GEN_ESCRITURAS_ASIENTOS, 1);
  if (rdb$get_context('USER_TRANSACTION', 'CIERRE_INICIO') is not null) then
    hecho = rdb$set_context('USER_TRANSACTION', 'CIERRE_PROPIAS',
                            cast(rdb$get_context('USER_TRANSACTION', 'CIERRE_PROPIAS') as bigint) + 1);
end^

set term ; ^
