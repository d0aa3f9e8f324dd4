/* An issued invoice of 2026 composed in the program, with sixty lines: enough to run over several sheets of
   every form. The lines mix 22 % on top of the price, 22/122 in it and without VAT; the entry's totals are
   the sums of its lines. The organization and the buyer have every detail the forms print. NMR 5001. */
UPDATE S_OFFIC SET LIC = 'ul', L_NDS = '', NAMEP = 'Общество с ограниченной ответственностью "Ромашка"',
  NAMEV = 'ООО "Ромашка"', INN = '7701234567', KPP = '770101001', OKPO = '12345678',
  ADRES = '125009, г. Москва, ул. Тверская, д. 1', R_SCH = '40702810900000000001', BANKS = 'ПАО "Банк"',
  BIK = '044525225', K_SCH = '30101810400000000225', SOTPR = ' ', GOTPR = 'ООО "Ромашка", г. Москва, ул. Складская, д. 5',
  GOKPO = '12345678', RUK_FIO = 'Иванов И.И.', GLB_FIO = 'Петрова П.П.';

INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP, OKPO, ADRES, R_SCH, BANKS, BIK, K_SCH, GPOLU, STS, VIDAN, OPERA)
  VALUES (8101, 'Бета', 'ul', 'Акционерное общество "Бета"', '5009876543', '500901001', '87654321',
    '141400, Московская обл., г. Химки, ул. Ленина, д. 2', '40702810000000000002', 'АО "Другой банк"',
    '044525002', '30101810000000000002', 'АО "Бета", г. Химки, ул. Заводская, д. 7', '+', '1', '01');

INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, VIDAN, OPERA, SOTPR, GOTPR, GPOLU, DAT_P, DOK_P,
    DAT_S, DOK_S, DAT_N, DOK_N, OSNOV, DOKOS, DATOS, DOK_P2, DAT_P2, DAT_O, DOK_O)
  VALUES (5001, 'Rf', '2026-02-10', '15', '2026-02-10', 'Бета', '1', '01', '',
    'ООО "Ромашка", г. Москва, ул. Складская, д. 5', 'АО "Бета", г. Химки, ул. Заводская, д. 7',
    '2026-02-05', '77', '2026-02-01', '9', '2026-02-10', '15', 'Договор поставки', '5', '2026-01-15',
    '78', '2026-02-06', '2026-02-06', '78');

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE i INTEGER = 1;
  DECLARE q NUMERIC(18,6);
  DECLARE p NUMERIC(18,6);
  DECLARE sto NUMERIC(18,2);
  DECLARE nal NUMERIC(18,2);
  DECLARE su NUMERIC(18,2);
  DECLARE nds VARCHAR(3);
BEGIN
  WHILE (i <= 60) DO
  BEGIN
    q = i + 0.5;
    p = 100 + i * 3.33;
    IF (MOD(i, 10) = 0) THEN
    BEGIN
      nds = '*';
      sto = ROUND(q * p, 2);
      nal = 0;
      su = sto;
    END
    ELSE IF (MOD(i, 3) = 0) THEN
    BEGIN
      nds = '22*';
      su = ROUND(q * p, 2);
      nal = ROUND(su * 22 / 122, 2);
      sto = su - nal;
    END
    ELSE
    BEGIN
      nds = '22';
      sto = ROUND(q * p, 2);
      nal = ROUND(sto * 22 / 100, 2);
      su = sto + nal;
    END
    INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1, LAND, AVT)
      VALUES (5001, 100000 + :i, 'Товар ' || LPAD(:i, 2, '0'), 'шт', :q, :p, :nds, :sto, :nal, :su,
        IIF(MOD(:i, 7) = 0, 'КИТАЙ', ''), 'a');
    i = i + 1;
  END
END^
SET TERM ; ^

UPDATE OGLAV SET
  STO_22_R = (SELECT SUM(STO1) FROM DOKUM WHERE NMR = 5001 AND NDS IN ('22', '22*')),
  NAL_22_R = (SELECT SUM(NAL1) FROM DOKUM WHERE NMR = 5001 AND NDS IN ('22', '22*')),
  STO_NE_R = (SELECT SUM(STO1) FROM DOKUM WHERE NMR = 5001 AND NDS = '*'),
  NAL_R = (SELECT SUM(NAL1) FROM DOKUM WHERE NMR = 5001),
  SUM_R = (SELECT SUM(SUM1) FROM DOKUM WHERE NMR = 5001)
WHERE NMR = 5001;
