/* Goods carry today's rates too: 22 % (the general rate from 2026), 5 % and 7 % (simplified-tax payers from
   2025), on top of the price or included in it. The earlier rates stay for the rows that have them. */
ALTER TABLE S_TOVAR DROP CONSTRAINT CHK$S_TOVAR$NDS;
ALTER TABLE S_TOVAR ADD CONSTRAINT CHK$S_TOVAR$NDS
  CHECK (NDS IN ('22', '20', '18', '10', '7', '5', '0', '22*', '20*', '18*', '10*', '7*', '5*', '*'));
