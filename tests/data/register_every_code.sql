/* A register that holds every code for the first quarter of 2025: invoices and corrections issued and
   received, journal entries with and without a book date, book entries and annulments, a sheet of each book
   with rows, entries one day outside each bound of the quarter, and a marked entry. NMR 9001-9099. */
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP) VALUES (8001, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001', '770101001');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (8002, 'Бета', 'ip', '', '770100000017');

/* The journal of issued invoices. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, LAND, STS, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9001, 'Rf', '2025-01-10', '1', '2025-01-10', '2025-01-10', 'Альфа', 'РОССИЯ', 1, 100, 20, 20, 120);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN,
    STO_20_R, NAL_20_R, NAL_R, SUM_R, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9002, 'Rk', '2025-02-01', '2', '2025-01-10', '1', '2025-02-01', '2025-02-01', 'Альфа', 10, 2, 2, 12, 5, 1, 1, 6);
/* Without a book date: in the journal, in no book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, STO_10_R, NAL_10_R, NAL_R, SUM_R)
  VALUES (9003, 'rf', '2025-03-31', '3', '2025-03-31', 'Альфа', 50, 5, 5, 55);
/* A correction recorded by its totals with a decrease only: the purchase book. */
INSERT INTO OGLAV (NMR, OPER, SKORR, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9004, 'rf', 'k', '2025-01-01', '4', '2025-01-01', '2025-01-01', 'Альфа', 50, 10, 10, 60);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9005, 'rf', '2024-12-31', '90', '2024-12-31', '2024-12-31', 'Альфа', 10, 2, 2, 12);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9006, 'Rf', '2025-04-01', '5', '2025-04-01', '2025-04-01', 'Альфа', 10, 2, 2, 12);

/* The journal of received invoices. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9007, 'pf', '2025-02-14', 'П-7', '2025-02-15', '2025-02-20', 'Бета', 200, 40, 40, 240);
/* A received correction: increase in the purchase book, decrease in the sales book. */
INSERT INTO OGLAV (NMR, OPER, SKORR, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN,
    STO_10_P, NAL_10_P, NAL_P, SUM_P, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9008, 'pf', 'k', '2025-03-01', 'К-8', '2025-03-01', '2025-03-01', 'Альфа', 10, 1, 1, 11, 20, 4, 4, 24);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9009, 'pf', '2025-03-02', 'П-9', '2025-03-02', 'Альфа', 10, 2, 2, 12);
/* A received entry with nothing on either side: in no book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN)
  VALUES (9010, 'pf', '2025-02-16', 'П-10', '2025-02-16', '2025-02-20', 'Альфа');

/* The books. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9011, 'ra', '2024-11-05', '77', '2025-01-15', 'Альфа', 100, 20, 20, 120);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STS, STO_05_R, NAL_05_R, STO_07_R, NAL_07_R, NAL_R, SUM_R)
  VALUES (9012, 'rb', '2025-03-31', '12', '2025-03-31', 'Бета', 1, 100, 5, 200, 14, 19, 319);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, SUM_R) VALUES (9013, 'rb', '2025-04-01', '13', '2025-04-01', 'Альфа', 1);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, SUM_R) VALUES (9014, 'rb', '2024-12-31', '14', '2024-12-31', 'Альфа', 1);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9015, 'pa', '2025-01-20', '15', '2025-02-10', 'Альфа', 10, 2, 2, 12);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9016, 'pb', '2025-01-21', '16', '2025-02-10', 'Альфа', 10, 2, 2, 12);
/* A book entry whose book date was cleared: listed only while the period is open. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, KLIEN, SUM_R) VALUES (9017, 'rb', '2025-02-02', '17', 'Альфа', 1);

/* A sheet of the sales book with two rows, and headers one day outside the quarter. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_S, DOK_N, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9020, 'dr', '2025-03-10', '1', '2024', '4 квартал', 300, 60, 60, 360);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9021, 9020, 'ra', '2024-10-01', '21', '2025-03-10', 'Альфа', 100, 20, 20, 120);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9022, 9020, 'rb', '2024-10-02', '22', '2025-03-09', 'Альфа', 200, 40, 40, 240);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9023, 'dr', '2025-04-01', '2');
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F) VALUES (9024, 'dr', '2024-12-31', '3');

/* A sheet of the purchase book with two rows. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_S, DOK_N, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9030, 'dp', '2025-01-20', '1', '2024', 'декабрь', 10, 2, 2, 12);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9031, 9030, 'pa', '2024-12-01', '31', '2025-01-20', 'Бета', 10, 2, 2, 12);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9032, 9030, 'pa', '2024-12-02', '32', '2025-01-19', 'Альфа', 20, 4, 4, 24);

/* Lines of the composed invoice and correction. */
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1, LAND)
  VALUES (9001, 9101, 'Стол', 'шт', 1, 60, '20', 60, 12, 72, 'РОССИЯ');
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, CEN1, NDS, STO1, NAL1, SUM1)
  VALUES (9001, 9102, 'Стул', 'шт', 2, 20.123456, '20', 40, 8, 48);
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, KLV2, CEN1, CEN2, NDS, STO1, STO2, NAL1, NAL2, SUM1, SUM2)
  VALUES (9002, 9103, 'Стол', 'шт', 1, 1, 60, 70, '20', 60, 70, 12, 14, 72, 84);
