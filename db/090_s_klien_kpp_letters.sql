/* A registration reason code (KPP) may hold capital Latin letters in its fifth and sixth places
   ("7701AB001"); the program checks the whole pattern before it writes. */
ALTER TABLE S_KLIEN DROP CONSTRAINT CHK$S_KLIEN$KPP;
ALTER TABLE S_KLIEN ADD CONSTRAINT CHK$S_KLIEN$KPP CHECK (KPP SIMILAR TO '[0-9A-Z]*');
