/* More of the third quarter of 2024 for the import's round trip, on top of declaration_register.sql: enough sales
   and purchases for the printed books to run over several pages, at 20, 10 %, exempt and one sale at 22 %.
   NMR 9601-9799. */
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE D DATE;
  DECLARE A NUMERIC(18,2);
BEGIN
  WHILE (I <= 70) DO BEGIN
    D = DATEADD(MOD(I, 90) DAY TO DATE '2024-07-01');
    A = I * 13.75 + 100;
    IF (MOD(I, 7) = 0) THEN
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_R, NAL_10_R, NAL_R, SUM_R)
        VALUES (9600 + :I, 'rb', :D, 'Р-' || :I, :D, 'Альфа', '01', :A, :A * 0.1, :A * 0.1, :A * 1.1);
    ELSE IF (MOD(I, 11) = 0) THEN
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_NE_R, SUM_R)
        VALUES (9600 + :I, 'rb', :D, 'Р-' || :I, :D, 'Бета', '01', :A, :A);
    ELSE IF (I = 30) THEN
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_22_R, NAL_22_R, NAL_R, SUM_R)
        VALUES (9600 + :I, 'rb', :D, 'Р-' || :I, :D, 'Альфа', '01', :A, :A * 0.22, :A * 0.22, :A * 1.22);
    ELSE
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, DAT_O, DOK_O, STO_20_R, NAL_20_R, NAL_R,
          SUM_R)
        VALUES (9600 + :I, 'rb', :D, 'Р-' || :I, :D, IIF(MOD(:I, 2) = 0, 'Альфа', 'Бета'), '01',
          IIF(MOD(:I, 3) = 0, :D, NULL), IIF(MOD(:I, 3) = 0, 'ПП-' || :I, ''), :A, :A * 0.2, :A * 0.2, :A * 1.2);
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 45) DO BEGIN
    D = DATEADD(MOD(I, 90) DAY TO DATE '2024-07-01');
    A = I * 21.5 + 50;
    IF (MOD(I, 5) = 0) THEN
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, DAT_T, KLIEN, OPERA, STO_10_P, NAL_10_P, NAL_P, SUM_P)
        VALUES (9700 + :I, 'pb', :D, 'ВХ-' || :I, :D, :D, 'Бета', '01', :A, :A * 0.1, :A * 0.1, :A * 1.1);
    ELSE
      INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, DAT_T, KLIEN, OPERA, DAT_O, DOK_O, STO_20_P, NAL_20_P,
          NAL_P, SUM_P)
        VALUES (9700 + :I, 'pb', :D, 'ВХ-' || :I, :D, :D, 'Альфа', '01', :D, 'ПП-' || :I, :A, :A * 0.2, :A * 0.2,
          :A * 1.2);
    I = I + 1;
  END
END^
SET TERM ; ^
COMMIT;
