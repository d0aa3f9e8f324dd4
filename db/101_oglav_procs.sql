SET TERM ^ ;

/* The register's procedures. Every list of the register reads OGLAV_SEL, one entry is re-read through
   OGLAV_REF; both return the table's columns in its order followed by the counterparty's legal form, INN,
   KPP and name (KLIC, KINN, KKPP, KNAM) and the country's digital code (LCOD), in every mode.

   OGLAV_SEL: the entries of one register mode (OPER_), in the order of the mode's date and then NMR.
   DT1_, DT2_: first and last day, null leaves that bound open; with both open the entries without the
   mode's date are listed too (first), so that an entry whose date was cleared can still be found.
   KLIEN_: only this counterparty; STS_: only this mark; KNAM_ changes nothing (the counterparty and
   country columns are always filled).
     fr  journal of issued invoices: Rf, Rk, rf, bounded by the journal date DAT_G;
     fp  journal of received invoices: pf, bounded by DAT_G;
     kr  sales book: ra and rb, and every journal entry (Rf, Rk, rf, pf) with a book date whose _R side is
         not all zero, bounded by the book date DAT_R; kp likewise with pa, pb and the _P side. So the
         decrease of an issued correction reaches the purchase book and that of a received correction the
         sales book, and a journal entry without a book date is in no book;
     dr, dp  the headers of the additional sheets of that book, bounded by the sheet date DAT_F.
   A sheet row is never among these: it would count twice in the book. NDL_ given: exactly the rows of that
   sheet (not the header), in any mode, bounded and ordered like a book by DAT_R. */
CREATE PROCEDURE OGLAV_SEL (
  OPER_  VARCHAR(2),
  DT1_   DATE,
  DT2_   DATE,
  KLIEN_ VARCHAR(22),
  STS_   INTEGER,
  NDL_   INTEGER,
  KNAM_  INTEGER
)
RETURNS (
  NMR      INTEGER,
  NDL      INTEGER,
  OPER     VARCHAR(2),
  SKORR    VARCHAR(1),
  DAT_F    DATE,
  DOK_F    VARCHAR(40),
  DAT_FI   DATE,
  DOK_FI   SMALLINT,
  DAT_I    DATE,
  DOK_I    VARCHAR(40),
  DAT_II   DATE,
  DOK_II   SMALLINT,
  L_NDS    VARCHAR(1),
  KLIEN    VARCHAR(22),
  NAGEN    VARCHAR(1),
  METKA    VARCHAR(1),
  DAT_O    DATE,
  DOK_O    VARCHAR(20),
  DAT_T    DATE,
  DAT_G    DATE,
  VIDAN    VARCHAR(1),
  OPERA    VARCHAR(8),
  DAT_R    DATE,
  LAND     VARCHAR(60),
  GTD      VARCHAR(40),
  STO_20_R NUMERIC(18,2),
  NAL_20_R NUMERIC(18,2),
  STO_18_R NUMERIC(18,2),
  NAL_18_R NUMERIC(18,2),
  STO_10_R NUMERIC(18,2),
  NAL_10_R NUMERIC(18,2),
  STO_00_R NUMERIC(18,2),
  STO_NE_R NUMERIC(18,2),
  NAL_R    NUMERIC(18,2),
  SUM_R    NUMERIC(18,2),
  STO_20_P NUMERIC(18,2),
  NAL_20_P NUMERIC(18,2),
  STO_18_P NUMERIC(18,2),
  NAL_18_P NUMERIC(18,2),
  STO_10_P NUMERIC(18,2),
  NAL_10_P NUMERIC(18,2),
  STO_00_P NUMERIC(18,2),
  STO_NE_P NUMERIC(18,2),
  NAL_P    NUMERIC(18,2),
  SUM_P    NUMERIC(18,2),
  SOTPR    VARCHAR(1),
  GOTPR    VARCHAR(360),
  GOOKPO   VARCHAR(11),
  GORSCH   VARCHAR(20),
  GOBANK   VARCHAR(90),
  GOBIK    VARCHAR(9),
  GOKSCH   VARCHAR(20),
  GPOLU    VARCHAR(360),
  GPOKPO   VARCHAR(11),
  GPRSCH   VARCHAR(20),
  GPBANK   VARCHAR(90),
  GPBIK    VARCHAR(9),
  GPKSCH   VARCHAR(20),
  DAT_P    DATE,
  DOK_P    VARCHAR(12),
  DAT_S    DATE,
  DOK_S    VARCHAR(12),
  DAT_N    DATE,
  DOK_N    VARCHAR(12),
  OSNOV    VARCHAR(60),
  DOKOS    VARCHAR(12),
  DATOS    DATE,
  DOKTN    VARCHAR(12),
  DATTN    DATE,
  PRM      VARCHAR(60),
  STS      INTEGER,
  ANL      VARCHAR(1),
  DAT_P2   DATE,
  DOK_P2   VARCHAR(12),
  DAT_P3   DATE,
  DOK_P3   VARCHAR(12),
  DAT_P4   DATE,
  DOK_P4   VARCHAR(12),
  DAT_P5   DATE,
  DOK_P5   VARCHAR(12),
  STO_22_R NUMERIC(18,2),
  NAL_22_R NUMERIC(18,2),
  STO_05_R NUMERIC(18,2),
  NAL_05_R NUMERIC(18,2),
  STO_07_R NUMERIC(18,2),
  NAL_07_R NUMERIC(18,2),
  STO_22_P NUMERIC(18,2),
  NAL_22_P NUMERIC(18,2),
  STO_05_P NUMERIC(18,2),
  NAL_05_P NUMERIC(18,2),
  STO_07_P NUMERIC(18,2),
  NAL_07_P NUMERIC(18,2),
  DOK_AV   VARCHAR(400),
  KLIC     VARCHAR(2),
  KINN     VARCHAR(12),
  KKPP     VARCHAR(9),
  KNAM     VARCHAR(180),
  LCOD     VARCHAR(3)
)
AS
  DECLARE K INTEGER;
  /* The keys of the mode's entries in their order; the entries themselves are read one by one below, so
     that only the keys are sorted. */
  DECLARE PROCEDURE KEYS (
    OPER_  VARCHAR(2),
    DT1_   DATE,
    DT2_   DATE,
    KLIEN_ VARCHAR(22),
    STS_   INTEGER,
    NDL_   INTEGER
  )
  RETURNS (N INTEGER)
  AS
    DECLARE D1 DATE;
    DECLARE D2 DATE;
    DECLARE O SMALLINT;
    DECLARE C1 VARCHAR(2);
    DECLARE C2 VARCHAR(2);
    DECLARE C3 VARCHAR(2);
    DECLARE S CHAR(1);
  BEGIN
    D1 = COALESCE(DT1_, DATE '0001-01-01');
    D2 = COALESCE(DT2_, DATE '9999-12-31');
    O = IIF(DT1_ IS NULL AND DT2_ IS NULL, 1, 0);
    IF (NDL_ IS NOT NULL) THEN
      FOR SELECT NMR FROM OGLAV
        WHERE (DAT_R BETWEEN :D1 AND :D2 OR (:O = 1 AND DAT_R IS NULL))
          AND NDL = :NDL_
          AND (:KLIEN_ IS NULL OR KLIEN = :KLIEN_) AND (:STS_ IS NULL OR STS = :STS_)
        ORDER BY DAT_R, NMR
        INTO :N
      DO
        SUSPEND;
    ELSE IF (OPER_ IN ('fr', 'fp')) THEN
    BEGIN
      C1 = IIF(OPER_ = 'fr', 'Rf', 'pf');
      C2 = IIF(OPER_ = 'fr', 'Rk', 'pf');
      C3 = IIF(OPER_ = 'fr', 'rf', 'pf');
      FOR SELECT NMR FROM OGLAV
        WHERE (DAT_G BETWEEN :D1 AND :D2 OR (:O = 1 AND DAT_G IS NULL))
          AND OPER IN (:C1, :C2, :C3) AND NDL IS NULL
          AND (:KLIEN_ IS NULL OR KLIEN = :KLIEN_) AND (:STS_ IS NULL OR STS = :STS_)
        ORDER BY DAT_G, NMR
        INTO :N
      DO
        SUSPEND;
    END
    ELSE IF (OPER_ IN ('kr', 'kp')) THEN
    BEGIN
      C1 = IIF(OPER_ = 'kr', 'ra', 'pa');
      C2 = IIF(OPER_ = 'kr', 'rb', 'pb');
      S = IIF(OPER_ = 'kr', 'R', 'P');
      FOR SELECT NMR FROM OGLAV
        WHERE (DAT_R BETWEEN :D1 AND :D2 OR (:O = 1 AND DAT_R IS NULL))
          AND NDL IS NULL
          AND (OPER IN (:C1, :C2)
            OR (OPER IN ('Rf', 'Rk', 'rf', 'pf') AND DAT_R IS NOT NULL
              AND ((:S = 'R' AND (STO_20_R <> 0 OR NAL_20_R <> 0 OR STO_18_R <> 0 OR NAL_18_R <> 0
                  OR STO_10_R <> 0 OR NAL_10_R <> 0 OR STO_00_R <> 0 OR STO_NE_R <> 0
                  OR NAL_R <> 0 OR SUM_R <> 0 OR STO_22_R <> 0 OR NAL_22_R <> 0
                  OR STO_05_R <> 0 OR NAL_05_R <> 0 OR STO_07_R <> 0 OR NAL_07_R <> 0))
                OR (:S = 'P' AND (STO_20_P <> 0 OR NAL_20_P <> 0 OR STO_18_P <> 0 OR NAL_18_P <> 0
                  OR STO_10_P <> 0 OR NAL_10_P <> 0 OR STO_00_P <> 0 OR STO_NE_P <> 0
                  OR NAL_P <> 0 OR SUM_P <> 0 OR STO_22_P <> 0 OR NAL_22_P <> 0
                  OR STO_05_P <> 0 OR NAL_05_P <> 0 OR STO_07_P <> 0 OR NAL_07_P <> 0)))))
          AND (:KLIEN_ IS NULL OR KLIEN = :KLIEN_) AND (:STS_ IS NULL OR STS = :STS_)
        ORDER BY DAT_R, NMR
        INTO :N
      DO
        SUSPEND;
    END
    ELSE IF (OPER_ IN ('dr', 'dp')) THEN
      FOR SELECT NMR FROM OGLAV
        WHERE (DAT_F BETWEEN :D1 AND :D2 OR (:O = 1 AND DAT_F IS NULL))
          AND OPER = :OPER_ AND NDL IS NULL
          AND (:KLIEN_ IS NULL OR KLIEN = :KLIEN_) AND (:STS_ IS NULL OR STS = :STS_)
        ORDER BY DAT_F, NMR
        INTO :N
      DO
        SUSPEND;
  END
BEGIN
  FOR SELECT N FROM KEYS(:OPER_, :DT1_, :DT2_, :KLIEN_, :STS_, :NDL_) INTO :K
  DO
  BEGIN
    SELECT
      O.NMR, O.NDL, O.OPER, O.SKORR, O.DAT_F, O.DOK_F, O.DAT_FI, O.DOK_FI, O.DAT_I, O.DOK_I, O.DAT_II,
      O.DOK_II, O.L_NDS, O.KLIEN, O.NAGEN, O.METKA, O.DAT_O, O.DOK_O, O.DAT_T, O.DAT_G, O.VIDAN, O.OPERA,
      O.DAT_R, O.LAND, O.GTD, O.STO_20_R, O.NAL_20_R, O.STO_18_R, O.NAL_18_R, O.STO_10_R, O.NAL_10_R,
      O.STO_00_R, O.STO_NE_R, O.NAL_R, O.SUM_R, O.STO_20_P, O.NAL_20_P, O.STO_18_P, O.NAL_18_P, O.STO_10_P,
      O.NAL_10_P, O.STO_00_P, O.STO_NE_P, O.NAL_P, O.SUM_P, O.SOTPR, O.GOTPR, O.GOOKPO, O.GORSCH, O.GOBANK,
      O.GOBIK, O.GOKSCH, O.GPOLU, O.GPOKPO, O.GPRSCH, O.GPBANK, O.GPBIK, O.GPKSCH, O.DAT_P, O.DOK_P, O.DAT_S,
      O.DOK_S, O.DAT_N, O.DOK_N, O.OSNOV, O.DOKOS, O.DATOS, O.DOKTN, O.DATTN, O.PRM, O.STS, O.ANL, O.DAT_P2,
      O.DOK_P2, O.DAT_P3, O.DOK_P3, O.DAT_P4, O.DOK_P4, O.DAT_P5, O.DOK_P5, O.STO_22_R, O.NAL_22_R,
      O.STO_05_R, O.NAL_05_R, O.STO_07_R, O.NAL_07_R, O.STO_22_P, O.NAL_22_P, O.STO_05_P, O.NAL_05_P,
      O.STO_07_P, O.NAL_07_P, O.DOK_AV, COALESCE(K.LIC, ''), COALESCE(K.INN, ''), COALESCE(K.KPP, ''),
      CASE WHEN TRIM(K.NAMEP) <> '' THEN K.NAMEP ELSE COALESCE(K.KLIEN, '') END, COALESCE(L.COD, '')
    FROM OGLAV O
    LEFT JOIN S_KLIEN K ON K.KLIEN = O.KLIEN
    LEFT JOIN S_LAND L ON L.LAND = O.LAND
    WHERE O.NMR = :K
    INTO
      :NMR, :NDL, :OPER, :SKORR, :DAT_F, :DOK_F, :DAT_FI, :DOK_FI, :DAT_I, :DOK_I, :DAT_II, :DOK_II, :L_NDS,
      :KLIEN, :NAGEN, :METKA, :DAT_O, :DOK_O, :DAT_T, :DAT_G, :VIDAN, :OPERA, :DAT_R, :LAND, :GTD, :STO_20_R,
      :NAL_20_R, :STO_18_R, :NAL_18_R, :STO_10_R, :NAL_10_R, :STO_00_R, :STO_NE_R, :NAL_R, :SUM_R, :STO_20_P,
      :NAL_20_P, :STO_18_P, :NAL_18_P, :STO_10_P, :NAL_10_P, :STO_00_P, :STO_NE_P, :NAL_P, :SUM_P, :SOTPR,
      :GOTPR, :GOOKPO, :GORSCH, :GOBANK, :GOBIK, :GOKSCH, :GPOLU, :GPOKPO, :GPRSCH, :GPBANK, :GPBIK, :GPKSCH,
      :DAT_P, :DOK_P, :DAT_S, :DOK_S, :DAT_N, :DOK_N, :OSNOV, :DOKOS, :DATOS, :DOKTN, :DATTN, :PRM, :STS,
      :ANL, :DAT_P2, :DOK_P2, :DAT_P3, :DOK_P3, :DAT_P4, :DOK_P4, :DAT_P5, :DOK_P5, :STO_22_R, :NAL_22_R,
      :STO_05_R, :NAL_05_R, :STO_07_R, :NAL_07_R, :STO_22_P, :NAL_22_P, :STO_05_P, :NAL_05_P, :STO_07_P,
      :NAL_07_P, :DOK_AV, :KLIC, :KINN, :KKPP, :KNAM, :LCOD;
    /* An entry deleted by another user since the keys were read is skipped. */
    IF (ROW_COUNT > 0) THEN
      SUSPEND;
  END
END^

/* One entry by its key, with the same columns. */
CREATE PROCEDURE OGLAV_REF (NMR_ INTEGER)
RETURNS (
  NMR      INTEGER,
  NDL      INTEGER,
  OPER     VARCHAR(2),
  SKORR    VARCHAR(1),
  DAT_F    DATE,
  DOK_F    VARCHAR(40),
  DAT_FI   DATE,
  DOK_FI   SMALLINT,
  DAT_I    DATE,
  DOK_I    VARCHAR(40),
  DAT_II   DATE,
  DOK_II   SMALLINT,
  L_NDS    VARCHAR(1),
  KLIEN    VARCHAR(22),
  NAGEN    VARCHAR(1),
  METKA    VARCHAR(1),
  DAT_O    DATE,
  DOK_O    VARCHAR(20),
  DAT_T    DATE,
  DAT_G    DATE,
  VIDAN    VARCHAR(1),
  OPERA    VARCHAR(8),
  DAT_R    DATE,
  LAND     VARCHAR(60),
  GTD      VARCHAR(40),
  STO_20_R NUMERIC(18,2),
  NAL_20_R NUMERIC(18,2),
  STO_18_R NUMERIC(18,2),
  NAL_18_R NUMERIC(18,2),
  STO_10_R NUMERIC(18,2),
  NAL_10_R NUMERIC(18,2),
  STO_00_R NUMERIC(18,2),
  STO_NE_R NUMERIC(18,2),
  NAL_R    NUMERIC(18,2),
  SUM_R    NUMERIC(18,2),
  STO_20_P NUMERIC(18,2),
  NAL_20_P NUMERIC(18,2),
  STO_18_P NUMERIC(18,2),
  NAL_18_P NUMERIC(18,2),
  STO_10_P NUMERIC(18,2),
  NAL_10_P NUMERIC(18,2),
  STO_00_P NUMERIC(18,2),
  STO_NE_P NUMERIC(18,2),
  NAL_P    NUMERIC(18,2),
  SUM_P    NUMERIC(18,2),
  SOTPR    VARCHAR(1),
  GOTPR    VARCHAR(360),
  GOOKPO   VARCHAR(11),
  GORSCH   VARCHAR(20),
  GOBANK   VARCHAR(90),
  GOBIK    VARCHAR(9),
  GOKSCH   VARCHAR(20),
  GPOLU    VARCHAR(360),
  GPOKPO   VARCHAR(11),
  GPRSCH   VARCHAR(20),
  GPBANK   VARCHAR(90),
  GPBIK    VARCHAR(9),
  GPKSCH   VARCHAR(20),
  DAT_P    DATE,
  DOK_P    VARCHAR(12),
  DAT_S    DATE,
  DOK_S    VARCHAR(12),
  DAT_N    DATE,
  DOK_N    VARCHAR(12),
  OSNOV    VARCHAR(60),
  DOKOS    VARCHAR(12),
  DATOS    DATE,
  DOKTN    VARCHAR(12),
  DATTN    DATE,
  PRM      VARCHAR(60),
  STS      INTEGER,
  ANL      VARCHAR(1),
  DAT_P2   DATE,
  DOK_P2   VARCHAR(12),
  DAT_P3   DATE,
  DOK_P3   VARCHAR(12),
  DAT_P4   DATE,
  DOK_P4   VARCHAR(12),
  DAT_P5   DATE,
  DOK_P5   VARCHAR(12),
  STO_22_R NUMERIC(18,2),
  NAL_22_R NUMERIC(18,2),
  STO_05_R NUMERIC(18,2),
  NAL_05_R NUMERIC(18,2),
  STO_07_R NUMERIC(18,2),
  NAL_07_R NUMERIC(18,2),
  STO_22_P NUMERIC(18,2),
  NAL_22_P NUMERIC(18,2),
  STO_05_P NUMERIC(18,2),
  NAL_05_P NUMERIC(18,2),
  STO_07_P NUMERIC(18,2),
  NAL_07_P NUMERIC(18,2),
  DOK_AV   VARCHAR(400),
  KLIC     VARCHAR(2),
  KINN     VARCHAR(12),
  KKPP     VARCHAR(9),
  KNAM     VARCHAR(180),
  LCOD     VARCHAR(3)
)
AS
BEGIN
  FOR SELECT
      O.NMR, O.NDL, O.OPER, O.SKORR, O.DAT_F, O.DOK_F, O.DAT_FI, O.DOK_FI, O.DAT_I, O.DOK_I, O.DAT_II,
      O.DOK_II, O.L_NDS, O.KLIEN, O.NAGEN, O.METKA, O.DAT_O, O.DOK_O, O.DAT_T, O.DAT_G, O.VIDAN, O.OPERA,
      O.DAT_R, O.LAND, O.GTD, O.STO_20_R, O.NAL_20_R, O.STO_18_R, O.NAL_18_R, O.STO_10_R, O.NAL_10_R,
      O.STO_00_R, O.STO_NE_R, O.NAL_R, O.SUM_R, O.STO_20_P, O.NAL_20_P, O.STO_18_P, O.NAL_18_P, O.STO_10_P,
      O.NAL_10_P, O.STO_00_P, O.STO_NE_P, O.NAL_P, O.SUM_P, O.SOTPR, O.GOTPR, O.GOOKPO, O.GORSCH, O.GOBANK,
      O.GOBIK, O.GOKSCH, O.GPOLU, O.GPOKPO, O.GPRSCH, O.GPBANK, O.GPBIK, O.GPKSCH, O.DAT_P, O.DOK_P, O.DAT_S,
      O.DOK_S, O.DAT_N, O.DOK_N, O.OSNOV, O.DOKOS, O.DATOS, O.DOKTN, O.DATTN, O.PRM, O.STS, O.ANL, O.DAT_P2,
      O.DOK_P2, O.DAT_P3, O.DOK_P3, O.DAT_P4, O.DOK_P4, O.DAT_P5, O.DOK_P5, O.STO_22_R, O.NAL_22_R,
      O.STO_05_R, O.NAL_05_R, O.STO_07_R, O.NAL_07_R, O.STO_22_P, O.NAL_22_P, O.STO_05_P, O.NAL_05_P,
      O.STO_07_P, O.NAL_07_P, O.DOK_AV, COALESCE(K.LIC, ''), COALESCE(K.INN, ''), COALESCE(K.KPP, ''),
      CASE WHEN TRIM(K.NAMEP) <> '' THEN K.NAMEP ELSE COALESCE(K.KLIEN, '') END, COALESCE(L.COD, '')
    FROM OGLAV O
    LEFT JOIN S_KLIEN K ON K.KLIEN = O.KLIEN
    LEFT JOIN S_LAND L ON L.LAND = O.LAND
    WHERE O.NMR = :NMR_
    INTO
      :NMR, :NDL, :OPER, :SKORR, :DAT_F, :DOK_F, :DAT_FI, :DOK_FI, :DAT_I, :DOK_I, :DAT_II, :DOK_II, :L_NDS,
      :KLIEN, :NAGEN, :METKA, :DAT_O, :DOK_O, :DAT_T, :DAT_G, :VIDAN, :OPERA, :DAT_R, :LAND, :GTD, :STO_20_R,
      :NAL_20_R, :STO_18_R, :NAL_18_R, :STO_10_R, :NAL_10_R, :STO_00_R, :STO_NE_R, :NAL_R, :SUM_R, :STO_20_P,
      :NAL_20_P, :STO_18_P, :NAL_18_P, :STO_10_P, :NAL_10_P, :STO_00_P, :STO_NE_P, :NAL_P, :SUM_P, :SOTPR,
      :GOTPR, :GOOKPO, :GORSCH, :GOBANK, :GOBIK, :GOKSCH, :GPOLU, :GPOKPO, :GPRSCH, :GPBANK, :GPBIK, :GPKSCH,
      :DAT_P, :DOK_P, :DAT_S, :DOK_S, :DAT_N, :DOK_N, :OSNOV, :DOKOS, :DATOS, :DOKTN, :DATTN, :PRM, :STS,
      :ANL, :DAT_P2, :DOK_P2, :DAT_P3, :DOK_P3, :DAT_P4, :DOK_P4, :DAT_P5, :DOK_P5, :STO_22_R, :NAL_22_R,
      :STO_05_R, :NAL_05_R, :STO_07_R, :NAL_07_R, :STO_22_P, :NAL_22_P, :STO_05_P, :NAL_05_P, :STO_07_P,
      :NAL_07_P, :DOK_AV, :KLIC, :KINN, :KKPP, :KNAM, :LCOD
  DO
    SUSPEND;
END^

/* The next number of an issued invoice for the date D_ (today when null): one more than the highest of the
   purely numeric numbers of the year's issued invoices and corrections (Rf, Rk, rf, by DAT_F) and of the
   numbers handed out and not yet used. The number is recorded in OGLAV_NUM under its primary key, so two
   users asking at the same moment never get the same number: the second insert fails and the next number
   is tried. The caller's own earlier numbers of the year are given back first (the entry it was for was
   cancelled or saved), and a number handed out more than twelve hours ago holds nothing back any longer. */
CREATE PROCEDURE OGLAV_NXT (D_ DATE)
RETURNS (DOK_F VARCHAR(40))
AS
  DECLARE G INTEGER;
  DECLARE M INTEGER;
  DECLARE R INTEGER;
  DECLARE N INTEGER;
  DECLARE TRIES INTEGER = 0;
BEGIN
  G = EXTRACT(YEAR FROM COALESCE(D_, CURRENT_DATE));
  SELECT MAX(CAST(TRIM(DOK_F) AS INTEGER)) FROM OGLAV
    WHERE DAT_F BETWEEN CAST(:G || '-01-01' AS DATE) AND CAST(:G || '-12-31' AS DATE)
      AND OPER IN ('Rf', 'Rk', 'rf') AND TRIM(DOK_F) SIMILAR TO '[0-9]{1,9}'
    INTO :M;
  M = COALESCE(M, 0);
  BEGIN
    DELETE FROM OGLAV_NUM
      WHERE GOD = :G
        AND (ATT = CURRENT_CONNECTION OR NUM <= :M OR DT < DATEADD(-12 HOUR TO CURRENT_TIMESTAMP));
    /* Rows another user is changing at this moment are left for a later call. */
    WHEN ANY DO
    BEGIN
    END
  END
  SELECT MAX(NUM) FROM OGLAV_NUM WHERE GOD = :G INTO :R;
  N = MAXVALUE(M, COALESCE(R, 0)) + 1;
  WHILE (TRIES < 1000) DO
  BEGIN
    BEGIN
      INSERT INTO OGLAV_NUM (GOD, NUM, ATT, DT) VALUES (:G, :N, CURRENT_CONNECTION, CURRENT_TIMESTAMP);
      DOK_F = N;
      EXIT;
      WHEN GDSCODE unique_key_violation, GDSCODE no_dup, GDSCODE lock_conflict, GDSCODE deadlock,
           GDSCODE update_conflict DO
      BEGIN
        N = N + 1;
        TRIES = TRIES + 1;
      END
    END
  END
  EXCEPTION E_OGLAV 'Номер счета-фактуры не выдан: повторите попытку';
END^

/* Exchanges the numbers of two entries (moving a row up or down within a date). The lines of each entry
   (DOKUM) and the rows of each sheet follow their entry through the cascading keys, all in this one
   statement: if any part fails (a row another user is editing), nothing is changed. */
CREATE PROCEDURE OGLAV_CHNMR (NMR1_ INTEGER, NMR2_ INTEGER)
AS
  DECLARE T INTEGER;
BEGIN
  IF (NMR1_ IS NULL OR NMR2_ IS NULL OR NMR1_ = NMR2_) THEN
    EXIT;
  IF (NOT EXISTS (SELECT 1 FROM OGLAV WHERE NMR = :NMR1_)
      OR NOT EXISTS (SELECT 1 FROM OGLAV WHERE NMR = :NMR2_)) THEN
    EXCEPTION E_OGLAV;
  T = GEN_ID(entity_id, 1);
  UPDATE OGLAV SET NMR = :T WHERE NMR = :NMR1_;
  UPDATE OGLAV SET NMR = :NMR1_ WHERE NMR = :NMR2_;
  UPDATE OGLAV SET NMR = :NMR2_ WHERE NMR = :T;
END^

SET TERM ; ^
