/* The register of the third quarter of 2024 the declaration's sections 8 to 12 load from: book entries at 20,
   18, 10, 0 % and exempt, an annulment in each book, an issued correction (its decrease in the purchase book)
   and a received one (its decrease in the sales book), a tax agent's entry, an advance, a partial payment, a
   country with a long name, an invoice of the journal without a book date, entries just outside the quarter,
   and additional sheets of this period and of other ones. NMR 9301-9599. */
UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'ООО «Своя фирма»', NAMEV = 'Своя', INN = '7702000002', KPP = '770201001';
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP)
  VALUES (8101, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001', '770101001');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (8102, 'Бета', 'ip', 'ИП Бетов Б.Б.', '770100000017');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, NAGEN) VALUES (8103, 'Гамма', 'ul', 'Gamma GmbH', '9909000003', 'n');

/* The sales book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, DAT_O, DOK_O, VIDAN,
    STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9301, 'Rf', '2024-07-05', 'С-1', '2024-07-05', '2024-07-05', 'Альфа', '01', '2024-07-15', 'ПП-5', '2',
    1000, 200, 200, 1200);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_R, NAL_10_R, STO_00_R, STO_NE_R, NAL_R, SUM_R)
  VALUES (9302, 'rb', '2024-07-10', 'С-2', '2024-07-10', 'Бета', '01', 500, 50, 100, 40, 50, 690);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9303, 'ra', '2024-08-01', 'С-3', '2024-08-01', 'Альфа', '01', 300, 60, 60, 360);
/* An issued correction: its increase in the sales book, its decrease in the purchase book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, OPERA,
    STO_20_R, NAL_20_R, NAL_R, SUM_R, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9304, 'Rk', '2024-08-10', 'К-4', '2024-07-05', 'С-1', '2024-08-10', '2024-08-10', 'Альфа', '18',
    100, 20, 20, 120, 50, 10, 10, 60);
INSERT INTO OGLAV (NMR, OPER, NAGEN, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9305, 'rb', 'n', '2024-08-15', 'С-5', '2024-08-15', 'Гамма', '06', 800, 160, 160, 960);
INSERT INTO OGLAV (NMR, OPER, METKA, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, NAL_20_R, NAL_R, SUM_R)
  VALUES (9306, 'rb', 'a', '2024-09-01', 'А-6', '2024-09-01', 'Альфа', '02', 33.33, 33.33, 200);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_18_R, NAL_18_R, NAL_R, SUM_R)
  VALUES (9308, 'rb', '2024-09-05', 'С-8', '2024-09-05', 'Альфа', '01', 70, 12.60, 12.60, 82.60);
/* In the journal only: no book date. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, VIDAN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9307, 'Rf', '2024-09-20', 'С-7', '2024-09-20', 'Бета', '01', '2', 50, 10, 10, 60);
INSERT INTO OGLAV (NMR, OPER, L_NDS, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, VIDAN, STO_NE_R, SUM_R)
  VALUES (9320, 'rf', '*', '2024-09-25', 'С-20', '2024-09-25', 'Бета', '01', '1', 250, 250);
/* Outside the quarter. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9309, 'Rf', '2024-06-30', 'С-9', '2024-06-30', '2024-06-30', 'Альфа', 100, 20, 20, 120);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9310, 'rb', '2024-10-01', 'С-10', '2024-10-01', 'Альфа', 888, 177.60, 177.60, 1065.60);

/* The purchase book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, DAT_T, KLIEN, OPERA, VIDAN, LAND, GTD, DAT_O, DOK_O,
    STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9401, 'pf', '2024-07-03', 'П-1', '2024-07-04', '2024-07-05', '2024-07-04', 'Альфа', '01', '2',
    'Соединенное Королевство', '10702010/030724/0000001', '2024-07-03', 'ПП-9', 2000, 400, 400, 2400);
INSERT INTO OGLAV (NMR, OPER, METKA, DAT_F, DOK_F, DAT_R, DAT_T, KLIEN, OPERA, DAT_O, DOK_O,
    STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9402, 'pb', 'ч', '2024-07-25', 'П-2', '2024-08-05', '2024-07-26', 'Бета', '02', '2024-08-05', 'ПП-11',
    400, 80, 80, 480);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_P, NAL_10_P, NAL_P, SUM_P)
  VALUES (9403, 'pa', '2024-08-11', 'П-3', '2024-08-11', 'Альфа', '01', 90, 9, 9, 99);
/* A received correction: its increase in the purchase book, its decrease in the sales book. */
INSERT INTO OGLAV (NMR, OPER, SKORR, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, OPERA, VIDAN,
    STO_20_P, NAL_20_P, NAL_P, SUM_P, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9404, 'pf', 'k', '2024-09-02', 'ПК-4', '2024-07-03', 'П-1', '2024-09-02', '2024-09-03', 'Альфа', '18', '2',
    100, 20, 20, 120, 30, 6, 6, 36);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9405, 'pb', '2024-06-28', 'П-5', '2024-06-30', 'Бета', '01', 100, 20, 20, 120);

/* Additional sheets: of the sales book for the third quarter of 2024 and for the second; of the purchase book
   for the third quarter of 2024 and of 2023. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S) VALUES (9501, 'dr', '2024-10-20', '1', '3 квартал', '2024');
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9502, 9501, 'rb', '2024-08-20', 'С-21', '2024-10-20', 'Альфа', '01', 100, 20, 20, 120);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9503, 9501, 'ra', '2024-07-05', 'С-1', '2024-10-20', 'Альфа', '01', 1000, 200, 200, 1200);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S) VALUES (9511, 'dr', '2024-07-20', '1', '2 квартал', '2024');
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9512, 9511, 'rb', '2024-05-20', 'С-22', '2024-07-20', 'Альфа', 10, 2, 2, 12);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S) VALUES (9521, 'dp', '2024-10-21', '1', '3 квартал', '2024');
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9522, 9521, 'pa', '2024-07-25', 'П-2', '2024-10-21', 'Бета', '02', 400, 80, 80, 480);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S) VALUES (9531, 'dp', '2024-10-21', '2', '3 квартал', '2023');
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9532, 9531, 'pa', '2023-07-25', 'П-32', '2024-10-21', 'Бета', 5, 1, 1, 6);
COMMIT;
