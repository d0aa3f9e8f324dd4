/* The register of the fourth quarter of 2024 for the typical road of a declaration: three entries of the sales
   book (20 % and 10 %), two of the purchase book, and one of each book just outside the quarter. The
   organization signs itself. NMR 9701-9899. */
UPDATE S_OFFIC SET LIC = 'ul', NAMEP = 'ООО «Ромашка»', NAMEV = 'Ромашка', INN = '7701234567', KPP = '770101001',
  OKTMO = '45382000', OTV = '1', FMO = 'Иванов', IMO = 'Иван', OTO = 'Иванович', TLF = '+74951234567';
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP)
  VALUES (8701, 'Альфа', 'ul', 'ООО «Альфа»', '7701000001', '770101001');
INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN) VALUES (8702, 'Бета', 'ip', 'ИП Бетов Б.Б.', '770100000017');

/* The sales book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, VIDAN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9701, 'Rf', '2024-10-05', 'С-1', '2024-10-05', '2024-10-05', 'Альфа', '01', '2', 10000, 2000, 2000, 12000);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9702, 'rb', '2024-11-10', 'С-2', '2024-11-10', 'Бета', '01', 5000, 1000, 1000, 6000);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_10_R, NAL_10_R, NAL_R, SUM_R)
  VALUES (9703, 'rb', '2024-12-02', 'С-3', '2024-12-02', 'Альфа', '01', 1000, 100, 100, 1100);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, VIDAN, STO_20_R, NAL_20_R, NAL_R, SUM_R)
  VALUES (9709, 'Rf', '2024-09-30', 'С-9', '2024-09-30', '2024-09-30', 'Альфа', '01', '2', 700, 140, 140, 840);

/* The purchase book. */
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, OPERA, VIDAN, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9801, 'pf', '2024-10-03', 'П-1', '2024-10-04', '2024-10-04', 'Альфа', '01', '2', 3000, 600, 600, 3600);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9802, 'pb', '2024-11-20', 'П-2', '2024-11-21', 'Бета', '01', 1500, 300, 300, 1800);
INSERT INTO OGLAV (NMR, OPER, DAT_F, DOK_F, DAT_R, KLIEN, OPERA, STO_20_P, NAL_20_P, NAL_P, SUM_P)
  VALUES (9809, 'pb', '2025-01-09', 'П-9', '2025-01-10', 'Бета', '01', 100, 20, 20, 120);
