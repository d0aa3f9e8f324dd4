/* What an accountant had entered in a database of the previous version: counterparties with their default
   kinds of operation (05 has since left the published list), goods naming a country by its old short name,
   a unit and a country of the user's own, a unit under a symbol of the user's own, a code switched off. */
INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, INN, KPP, OPERA, STS) VALUES (9001, 'Ромашка', 'ООО "Ромашка"', '7707083893', '773601001', '01;05', '');
INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, INN, OPERA, STS) VALUES (9002, 'Иванов', 'ИП Иванов И.И.', '500100732259', '01', '+');
INSERT INTO S_KLIEN (NMR, KLIEN, NAMEP, OPERA, STS) VALUES (9003, 'Поставщик', 'АО "Поставщик"', '02', '#');
INSERT INTO S_EDIZM (NMR, EDIZM, COD) VALUES (9101, 'кор', '');
INSERT INTO S_EDIZM (NMR, EDIZM, COD) VALUES (9102, 'бтл', '868');
INSERT INTO S_LAND (NMR, LAND, COD) VALUES (9201, 'Моя страна', '');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) VALUES (9301, 'Чай английский', 'кг', 100, '20', 'Великобр.');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) VALUES (9302, 'Коробка', 'кор', 5, '20*', 'Китай');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND) VALUES (9303, 'Своя упаковка', 'бтл', 7, '10', 'Моя страна');
UPDATE V_OPERA SET STS = '#' WHERE OPERA = '20';
