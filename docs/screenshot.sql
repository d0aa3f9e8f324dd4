/* Demonstration rows for the README picture:
     vanorctl create-db /tmp/demo.fdb
     isql-fb -user SYSDBA -ch UTF8 -i docs/screenshot.sql /tmp/demo.fdb
     vanor --screenshot S_OFFIC_bk docs/screenshot.png --db /tmp/demo.fdb */
UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'Общество с ограниченной ответственностью "Ромашка"',
  NAMEV = 'ООО "Ромашка"', INN = '7707083893', KPP = '773601001',
  ADRES = '125009, г. Москва, ул. Тверская, д. 1', RUK_FIO = 'Иванов И.И.', RUK_DOL = 'Ген. директор',
  GLB_FIO = 'Петрова А.С.', BANKS = 'ПАО Сбербанк', BIK = '044525225', R_SCH = '40702810938000000001',
  K_SCH = '30101810400000000225', OKPO = '00032537', OKVED = '46.90', OKTMO = '45382000';
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP, ADRES, VIDAN, OPERA)
  VALUES (GEN_ID(entity_id, 1), 'Альфа', 'ul', 'ООО "Альфа"', '7736050003', '773601001',
          'г. Москва, ул. Ленина, д. 5', '1', '01');
INSERT INTO S_TOVAR (NMR, TOVAR, EDIZM, CENA, NDS, LAND)
  VALUES (GEN_ID(entity_id, 1), 'Болт М8', 'шт', 118, '20*', 'КИТАЙ');
COMMIT;
