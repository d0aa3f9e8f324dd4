/* The books, the journal and the invoice list of the first quarter of 2026: every kind of row the printed
   forms treat apart (22, 20, 18, 10, 5, 7, 0 % and exempt, an annulment of each book, corrections issued and
   received, a tax agent, a partial payment, a country with its customs declaration, an invoice without tax)
   and entries just outside the quarter. NMR 9101-9299. The amounts are repeated in
   tests/register/oglav_pp_books_test.cpp, which adds them up on its own. */
UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'ООО «Своя фирма»', NAMEV = 'Своя', INN = '7702000002', KPP = '770201001',
  ADRES = '101000, г. Москва, ул. Тверская, д. 1', RUK_FIO = 'Иванов И.И.', GLB_FIO = 'Петрова П.П.';
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP, ADRES)
  VALUES (8101, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001', '770101001', '170000, г. Тверь, ул. Советская, д. 5');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (8102, 'Бета', 'ip', 'ИП Бетов Б.Б.', '770100000017');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (8103, 'Гамма', 'ul', 'Gamma GmbH', '9909000003');

/* The sales book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, DAT_O, DOK_O, VIDAN,
    STO_22_R, NAL_22_R, NAL_R, SUM_R, SOTPR, GPOLU, DAT_P, DOK_P)
  VALUES (9101, 'Rf', '2026-01-12', 'С-101', '2026-01-12', '2026-01-12', 'Альфа', '01', '2026-01-20', 'ПП-5', '2',
    1000, 220, 220, 1220, 'o', 'ООО «Альфа», Тверь', '2026-01-10', '15');
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9102, 'rb', '2026-01-15', 'С-102', '2026-01-15', 'Бета', '01', 500, 100, 100, 600);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_05_R, NAL_05_R, STO_07_R, NAL_07_R, NAL_R, SUM_R)
  VALUES (9103, 'rb', '2026-01-20', 'С-103', '2026-01-20', 'Альфа', '01', 200, 10, 300, 21, 31, 531);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (9104, 'ra', '2026-01-22', 'С-104', '2026-01-22', 'Альфа', '01', 100, 22, 22, 122);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_FI, DOK_FI, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, OPERA,
    STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (9105, 'Rk', '2026-02-02', 'К-105', '2026-02-04', 1, '2026-01-12', 'С-101', '2026-02-02', '2026-02-02',
    'Альфа', '18', 50, 11, 11, 61);
INSERT INTO OGLAV (NMR, OPER, NAGEN, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9106, 'rb', 'n', '2026-02-10', 'С-106', '2026-02-10', 'Гамма', '06', 300, 60, 60, 360);
INSERT INTO OGLAV (NMR, OPER, L_NDS, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, VIDAN, STO_NE_R, SUM_R)
  VALUES (9107, 'rf', '*', '2026-02-15', 'С-107', '2026-02-15', '2026-02-15', 'Бета', '01', '1', 250, 250);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_R, NAL_10_R, STO_00_R, NAL_R, SUM_R)
  VALUES (9108, 'rb', '2026-03-03', 'С-108', '2026-03-03', 'Альфа', '01', 80, 8, 45, 8, 133);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_18_R, NAL_18_R, NAL_R, SUM_R)
  VALUES (9109, 'rb', '2026-03-10', 'С-109', '2026-03-10', 'Альфа', '01', 70, 12.60, 12.60, 82.60);
/* In the journal only: no book date. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, OPERA, VIDAN, STO_20_R, NAL_20_R, NAL_R, SUM_R, SOTPR)
  VALUES (9110, 'Rf', '2026-03-20', 'С-110', '2026-03-20', 'Бета', '01', '2', 100, 20, 20, 120, '-');
/* Outside the quarter. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9111, 'Rf', '2025-12-31', 'С-111', '2025-12-31', '2025-12-31', 'Альфа', 777, 155.40, 155.40, 932.40);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (9112, 'rb', '2026-04-01', 'С-112', '2026-04-01', 'Альфа', 888, 195.36, 195.36, 1083.36);

/* The purchase book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, DAT_T, KLIEN, OPERA, VIDAN, LAND, GTD, DAT_O, DOK_O,
    STO_22_P, NAL_22_P, NAL_P, SUM_P)
  VALUES (9201, 'pf', '2026-01-14', 'П-201', '2026-01-15', '2026-01-16', '2026-01-15', 'Альфа', '01', '2', 'КИТАЙ',
    '10702010/150126/0000001', '2026-01-14', 'ПП-9', 2000, 440, 440, 2440);
INSERT INTO OGLAV (NMR, OPER, METKA, DAT_F, DOK_F, DAT_R, DAT_T, KLIEN, OPERA, DAT_O, DOK_O,
    STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9202, 'pb', 'ч', '2026-01-25', 'П-202', '2026-02-05', '2026-01-26', 'Бета', '02', '2026-02-05', 'ПП-11',
    400, 80, 80, 480);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_P, NAL_10_P, NAL_P, SUM_P)
  VALUES (9203, 'pa', '2026-02-11', 'П-203', '2026-02-11', 'Альфа', '01', 90, 9, 9, 99);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, VIDAN, STO_NE_P, SUM_P)
  VALUES (9204, 'pf', '2026-02-20', 'П-204', '2026-02-20', '2026-02-21', 'Бета', '01', '1', 150, 150);
/* A received correction: its increase in the purchase book, its decrease in the sales book. */
INSERT INTO OGLAV (NMR, OPER, SKORR, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, OPERA, VIDAN,
    STO_22_P, NAL_22_P, NAL_P, SUM_P, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (9205, 'pf', 'k', '2026-03-05', 'КП-205', '2026-01-14', 'П-201', '2026-03-06', '2026-03-06', 'Альфа', '18',
    '2', 10, 2.20, 2.20, 12.20, 5, 1.10, 1.10, 6.10);

/* The lines of the invoices composed in the program. */
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1, LAND, GTD)
  VALUES (9101, 1, 'Насос циркуляционный', 'шт', 2, 300, '22', 600, 132, 732, 'КИТАЙ', '10702010/150126/0000001');
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1)
  VALUES (9101, 2, 'Монтаж насоса', '', 1, 400, '22', 400, 88, 488);
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1)
  VALUES (9110, 3, 'Кабель медный', 'кг', 4, 25, '20', 100, 20, 120);
