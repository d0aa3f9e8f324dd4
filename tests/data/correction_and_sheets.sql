/* Run after invoice_many_lines.sql (the organization and the buyer "Бета").
   A correction invoice of 2026 (NMR 6001) of an invoice of December 2025: one line rises from 10 × 100.00 to
   10 × 120.00 at 20 %, one falls from 5 to 3 × 200.00 at 20 %, one service without VAT falls from 500.00 to
   450.00; its sides hold the increases (sales) and the decreases (purchases) of the lines.
   An additional sheet of the sales book (7001) for the 4th quarter of 2025 starting from 1000.00 (833.33 +
   166.67 at 20 %), with an annulment of 120.00 and a book entry of 240.00: 1120.00 after them.
   An additional sheet of the purchase book (7101) for January 2026 starting from 5000.00 at 22 %, with an
   annulment of 1220.00: 3780.00 after it. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, KLIEN, VIDAN, OPERA,
    STO_20_R, NAL_20_R, NAL_R, SUM_R, STO_20_P, NAL_20_P, STO_NE_P, NAL_P, SUM_P)
  VALUES (6001, 'Rk', '2026-02-20', '3', '2025-12-10', '15', '2026-02-20', 'Бета', '1', '18',
    200.00, 40.00, 40.00, 240.00, 400.00, 80.00, 50.00, 80.00, 530.00);
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, KLV2, CEN1, CEN2, NDS, STO1, STO2, NAL1, NAL2, SUM1, SUM2, AVT)
  VALUES (6001, 600001, 'Товар А', 'шт', 10, 10, 100, 120, '20', 1000, 1200, 200, 240, 1200, 1440, 'a');
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, KLV2, CEN1, CEN2, NDS, STO1, STO2, NAL1, NAL2, SUM1, SUM2, AVT)
  VALUES (6001, 600002, 'Товар Б', 'шт', 5, 3, 200, 200, '20', 1000, 600, 200, 120, 1200, 720, 'a');
INSERT INTO DOKUM (NMR, NTV, TOVAR, EDIZM, KLV1, KLV2, CEN1, CEN2, NDS, STO1, STO2, NAL1, NAL2, SUM1, SUM2, AVT)
  VALUES (6001, 600003, 'Услуга В', '', 1, 1, 500, 450, '*', 500, 450, 0, 0, 500, 450, 'a');

INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S, PRM,
    SUM_P, STO_20_P, NAL_20_P, NAL_P, SUM_R, STO_20_R, NAL_20_R, NAL_R)
  VALUES (7001, 'dr', '2026-02-25', '1', '4 квартал', '2025', 'Уточнение 4 квартала',
    1000.00, 833.33, 166.67, 166.67, 1120.00, 933.33, 186.67, 186.67);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (7002, 7001, 'ra', '2025-11-05', 'А-1', '2026-02-25', 'Бета', '01', 100.00, 20.00, 20.00, 120.00);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (7003, 7001, 'rb', '2025-12-01', 'А-2', '2026-02-25', 'Бета', '01', 200.00, 40.00, 40.00, 240.00);

INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DOK_N, DOK_S,
    SUM_R, STO_22_R, NAL_22_R, NAL_R, SUM_P, STO_22_P, NAL_22_P, NAL_P)
  VALUES (7101, 'dp', '2026-02-25', '1', 'январь', '2026',
    5000.00, 4098.36, 901.64, 901.64, 3780.00, 3098.36, 681.64, 681.64);
INSERT INTO OGLAV (NMR, NDL, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_22_P, NAL_22_P, NAL_P, SUM_P)
  VALUES (7102, 7101, 'pa', '2026-01-12', 'П-7', '2026-02-25', 'Бета', '01', 1000.00, 220.00, 220.00, 1220.00);
