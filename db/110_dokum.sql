/* The lines of an invoice or a correction invoice composed in the program: goods or services with quantity,
   price, rate and amounts. The columns with 1 hold the values before a correction (or the only values of an
   invoice), those with 2 the values after it. NTV is a key from the generator, so a line keeps it when its
   entry's number changes. Quantities and prices keep six decimals, amounts are NUMERIC(18,2) like the
   register's. Rates: "22", "20", "18", "10", "7", "5", "0" on top of the price, "22*", "20*", "18*", "10*",
   "7*", "5*" included in it, "*" without VAT.

   A line belongs to its entry: deleting the entry deletes its lines, and exchanging two entries' numbers
   (OGLAV_CHNMR) carries the lines along, in the same transaction. */
CREATE TABLE DOKUM (
  NMR   INTEGER NOT NULL,
  NTV   INTEGER NOT NULL,
  TOVAR VARCHAR(300) DEFAULT '' NOT NULL,
  EDIZM VARCHAR(30) DEFAULT '' NOT NULL,
  KLV1  NUMERIC(18,6) DEFAULT 0 NOT NULL,
  KLV2  NUMERIC(18,6) DEFAULT 0 NOT NULL,
  CEN1  NUMERIC(18,6) DEFAULT 0 NOT NULL,
  CEN2  NUMERIC(18,6) DEFAULT 0 NOT NULL,
  NDS   VARCHAR(3) DEFAULT '' NOT NULL,
  STO1  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO2  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL1  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL2  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  SUM1  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  SUM2  NUMERIC(18,2) DEFAULT 0 NOT NULL,
  LAND  VARCHAR(60) DEFAULT '' NOT NULL,
  GTD   VARCHAR(40) DEFAULT '' NOT NULL,
  AVT   VARCHAR(1) DEFAULT '' NOT NULL,
  CONSTRAINT PK$DOKUM PRIMARY KEY (NMR, NTV),
  CONSTRAINT FK$DOKUM$NMR FOREIGN KEY (NMR) REFERENCES OGLAV (NMR) ON DELETE CASCADE ON UPDATE CASCADE
);

SET TERM ^ ;

/* The lines of one entry in the order they were made, with the codes of their unit and country. */
CREATE PROCEDURE DOKUM_SEL (NMR_ INTEGER)
RETURNS (
  NMR   INTEGER,
  NTV   INTEGER,
  TOVAR VARCHAR(300),
  EDIZM VARCHAR(30),
  KLV1  NUMERIC(18,6),
  KLV2  NUMERIC(18,6),
  CEN1  NUMERIC(18,6),
  CEN2  NUMERIC(18,6),
  NDS   VARCHAR(3),
  STO1  NUMERIC(18,2),
  STO2  NUMERIC(18,2),
  NAL1  NUMERIC(18,2),
  NAL2  NUMERIC(18,2),
  SUM1  NUMERIC(18,2),
  SUM2  NUMERIC(18,2),
  LAND  VARCHAR(60),
  GTD   VARCHAR(40),
  AVT   VARCHAR(1),
  EDCOD VARCHAR(3),
  LCOD  VARCHAR(3)
)
AS
BEGIN
  FOR SELECT D.NMR, D.NTV, D.TOVAR, D.EDIZM, D.KLV1, D.KLV2, D.CEN1, D.CEN2, D.NDS, D.STO1, D.STO2, D.NAL1,
      D.NAL2, D.SUM1, D.SUM2, D.LAND, D.GTD, D.AVT,
      COALESCE((SELECT E.COD FROM S_EDIZM E WHERE E.EDIZM = D.EDIZM), ''),
      COALESCE((SELECT L.COD FROM S_LAND L WHERE L.LAND = D.LAND), '')
    FROM DOKUM D
    WHERE D.NMR = :NMR_
    ORDER BY D.NTV
    INTO :NMR, :NTV, :TOVAR, :EDIZM, :KLV1, :KLV2, :CEN1, :CEN2, :NDS, :STO1, :STO2, :NAL1, :NAL2, :SUM1, :SUM2,
      :LAND, :GTD, :AVT, :EDCOD, :LCOD
  DO
    SUSPEND;
END^

/* One line by its entry and line key, with the same columns. */
CREATE PROCEDURE DOKUM_REF (NMR_ INTEGER, NTV_ INTEGER)
RETURNS (
  NMR   INTEGER,
  NTV   INTEGER,
  TOVAR VARCHAR(300),
  EDIZM VARCHAR(30),
  KLV1  NUMERIC(18,6),
  KLV2  NUMERIC(18,6),
  CEN1  NUMERIC(18,6),
  CEN2  NUMERIC(18,6),
  NDS   VARCHAR(3),
  STO1  NUMERIC(18,2),
  STO2  NUMERIC(18,2),
  NAL1  NUMERIC(18,2),
  NAL2  NUMERIC(18,2),
  SUM1  NUMERIC(18,2),
  SUM2  NUMERIC(18,2),
  LAND  VARCHAR(60),
  GTD   VARCHAR(40),
  AVT   VARCHAR(1),
  EDCOD VARCHAR(3),
  LCOD  VARCHAR(3)
)
AS
BEGIN
  FOR SELECT D.NMR, D.NTV, D.TOVAR, D.EDIZM, D.KLV1, D.KLV2, D.CEN1, D.CEN2, D.NDS, D.STO1, D.STO2, D.NAL1,
      D.NAL2, D.SUM1, D.SUM2, D.LAND, D.GTD, D.AVT,
      COALESCE((SELECT E.COD FROM S_EDIZM E WHERE E.EDIZM = D.EDIZM), ''),
      COALESCE((SELECT L.COD FROM S_LAND L WHERE L.LAND = D.LAND), '')
    FROM DOKUM D
    WHERE D.NMR = :NMR_ AND D.NTV = :NTV_
    INTO :NMR, :NTV, :TOVAR, :EDIZM, :KLV1, :KLV2, :CEN1, :CEN2, :NDS, :STO1, :STO2, :NAL1, :NAL2, :SUM1, :SUM2,
      :LAND, :GTD, :AVT, :EDCOD, :LCOD
  DO
    SUSPEND;
END^

SET TERM ; ^
