-- Amounts of entry lines. NUMERIC(9,2) is held in 32 bits, which would accept up to
-- 21474836.47; the check keeps every amount within nine digits as the column promises.
create domain D_IMPORTE as numeric(9,2)
  check (value between -9999999.99 and 9999999.99);
