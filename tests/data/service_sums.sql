/* The sum check: entries that add up (an invoice with its lines, a received invoice, a book entry, an advance
   whose sum is typed, a correction with its lines, an additional sheet with a row) and entries that do not:
   a sum that is not value plus tax, a tax that is not the taxes by rate, an invoice whose lines do not reach
   its sum, a correction whose decreases do not, and a sheet row. Marks are set on some of them. NMR 7001-7099. */
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (7001, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001');

/* Adding up. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R, STS)
  VALUES (7010, 'Rf', '2026-01-12', 'С-1', '2026-01-12', '2026-01-12', 'Альфа', 1000, 220, 220, 1220, 1);
INSERT INTO DOKUM (NMR, NTV, TOVAR, KLV1, CEN1, NDS, STO1, NAL1, SUM1) VALUES (7010, 7011, 'Болт', 10, 60, '22', 600, 132, 732);
INSERT INTO DOKUM (NMR, NTV, TOVAR, KLV1, CEN1, NDS, STO1, NAL1, SUM1) VALUES (7010, 7012, 'Гайка', 4, 100, '22', 400, 88, 488);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, STO_20_P, NAL_20_P, STO_NE_P, NAL_P, SUM_P, STS)
  VALUES (7020, 'pf', '2026-01-15', 'П-2', '2026-01-15', 'Альфа', 500, 100, 30, 100, 630, 1);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_10_R, NAL_10_R, STO_00_R, NAL_R, SUM_R)
  VALUES (7030, 'rb', '2026-01-20', 'С-3', '2026-01-20', 'Альфа', 100, 10, 50, 10, 160);
INSERT INTO OGLAV (NMR, OPER, METKA, DAT_F, DOK_F, DAT_R, KLIEN, NAL_22_R, NAL_R, SUM_R)
  VALUES (7040, 'rb', 'a', '2026-01-21', 'А-4', '2026-01-21', 'Альфа', 22, 22, 122);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R,
    STO_22_P, NAL_22_P, NAL_P, SUM_P)
  VALUES (7050, 'Rk', '2026-02-02', 'К-5', '2026-02-02', '2026-02-02', 'Альфа', 50, 11, 11, 61, 10, 2.2, 2.2, 12.2);
INSERT INTO DOKUM (NMR, NTV, TOVAR, NDS, STO1, NAL1, SUM1, STO2, NAL2, SUM2)
  VALUES (7050, 7051, 'Болт', '22', 100, 22, 122, 150, 33, 183);
INSERT INTO DOKUM (NMR, NTV, TOVAR, NDS, STO1, NAL1, SUM1, STO2, NAL2, SUM2)
  VALUES (7050, 7052, 'Гайка', '22', 40, 8.8, 48.8, 30, 6.6, 36.6);
/* A sheet header keeps its own totals: never checked. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, STO_22_R, NAL_R, SUM_R)
  VALUES (7060, 'dr', '2026-04-10', '1', 999, 1, 5);

/* Not adding up. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, KLIEN, STO_20_P, NAL_20_P, NAL_P, SUM_P, STS)
  VALUES (7070, 'pf', '2026-03-01', 'П-7', '2026-03-01', 'Альфа', 500, 100, 100, 601, 1);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (7080, 'rb', '2026-03-02', 'С-8', '2026-03-02', 'Альфа', 100, 22, 20, 120);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R)
  VALUES (7090, 'Rf', '2026-03-03', 'С-9', '2026-03-03', '2026-03-03', 'Альфа', 200, 44, 44, 244);
INSERT INTO DOKUM (NMR, NTV, TOVAR, KLV1, CEN1, NDS, STO1, NAL1, SUM1) VALUES (7090, 7091, 'Болт', 1, 100, '22', 100, 22, 122);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, STO_22_R, NAL_22_R, NAL_R, SUM_R,
    STO_22_P, NAL_22_P, NAL_P, SUM_P)
  VALUES (7095, 'Rk', '2026-03-04', 'К-10', '2026-03-04', '2026-03-04', 'Альфа', 50, 11, 11, 61, 20, 4.4, 4.4, 24.4);
INSERT INTO DOKUM (NMR, NTV, TOVAR, NDS, STO1, NAL1, SUM1, STO2, NAL2, SUM2)
  VALUES (7095, 7096, 'Болт', '22', 100, 22, 122, 150, 33, 183);
INSERT INTO DOKUM (NMR, NTV, TOVAR, NDS, STO1, NAL1, SUM1, STO2, NAL2, SUM2)
  VALUES (7095, 7097, 'Гайка', '22', 40, 8.8, 48.8, 30, 6.6, 36.6);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (7098, 7060, 'rb', '2026-03-05', 'С-11', '2026-03-05', 'Альфа', 10, 2, 2, 13);
COMMIT;
