/* The register of invoices: one row per register entry (an invoice issued or received, a correction
   invoice, an entry of the sales or purchase book, an annulment, the header or a row of an additional
   sheet). OPER is the code of the entry, NDL the NMR of the sheet header a sheet row belongs to.

   Sides: the _R amounts are what the entry contributes to the sales book, the _P amounts what it
   contributes to the purchase book; a correction fills both (increase on its own side, decrease on the
   other). Amounts are NUMERIC(18,2): sixteen digits of roubles, so a value or a sum of billions fits, and
   the engine adds them exactly. Beside the 20, 18, 10, 0 % and exempt columns every side has the value and
   tax at 22 % (from 2026) and at 5 % and 7 % (simplified-tax payers, from 2025). DOK_AV holds the advance
   invoices a shipment is made against, as printed, several separated by "; ".

   Integrity: a sheet row belongs to its header and follows it (NDL cascades), so deleting a header deletes
   its rows and exchanging two headers' numbers (OGLAV_CHNMR) carries their rows along. */
CREATE TABLE OGLAV (
  NMR      INTEGER NOT NULL,
  NDL      INTEGER,
  OPER     VARCHAR(2) DEFAULT '' NOT NULL,
  SKORR    VARCHAR(1) DEFAULT '' NOT NULL,
  DAT_F    DATE,
  DOK_F    VARCHAR(40) DEFAULT '' NOT NULL,
  DAT_FI   DATE,
  DOK_FI   SMALLINT DEFAULT 0 NOT NULL,
  DAT_I    DATE,
  DOK_I    VARCHAR(40) DEFAULT '' NOT NULL,
  DAT_II   DATE,
  DOK_II   SMALLINT DEFAULT 0 NOT NULL,
  L_NDS    VARCHAR(1) DEFAULT '' NOT NULL,
  KLIEN    VARCHAR(22) DEFAULT '' NOT NULL,
  NAGEN    VARCHAR(1) DEFAULT '' NOT NULL,
  METKA    VARCHAR(1) DEFAULT '' NOT NULL,
  DAT_O    DATE,
  DOK_O    VARCHAR(20) DEFAULT '' NOT NULL,
  DAT_T    DATE,
  DAT_G    DATE,
  VIDAN    VARCHAR(1) DEFAULT '' NOT NULL,
  OPERA    VARCHAR(8) DEFAULT '' NOT NULL,
  DAT_R    DATE,
  LAND     VARCHAR(60) DEFAULT '' NOT NULL,
  GTD      VARCHAR(40) DEFAULT '' NOT NULL,
  STO_20_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_20_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_18_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_18_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_10_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_10_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_00_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_NE_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_R    NUMERIC(18,2) DEFAULT 0 NOT NULL,
  SUM_R    NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_20_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_20_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_18_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_18_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_10_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_10_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_00_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_NE_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_P    NUMERIC(18,2) DEFAULT 0 NOT NULL,
  SUM_P    NUMERIC(18,2) DEFAULT 0 NOT NULL,
  SOTPR    VARCHAR(1) DEFAULT '' NOT NULL,
  GOTPR    VARCHAR(360) DEFAULT '' NOT NULL,
  GOOKPO   VARCHAR(11) DEFAULT '' NOT NULL,
  GORSCH   VARCHAR(20) DEFAULT '' NOT NULL,
  GOBANK   VARCHAR(90) DEFAULT '' NOT NULL,
  GOBIK    VARCHAR(9) DEFAULT '' NOT NULL,
  GOKSCH   VARCHAR(20) DEFAULT '' NOT NULL,
  GPOLU    VARCHAR(360) DEFAULT '' NOT NULL,
  GPOKPO   VARCHAR(11) DEFAULT '' NOT NULL,
  GPRSCH   VARCHAR(20) DEFAULT '' NOT NULL,
  GPBANK   VARCHAR(90) DEFAULT '' NOT NULL,
  GPBIK    VARCHAR(9) DEFAULT '' NOT NULL,
  GPKSCH   VARCHAR(20) DEFAULT '' NOT NULL,
  DAT_P    DATE,
  DOK_P    VARCHAR(12) DEFAULT '' NOT NULL,
  DAT_S    DATE,
  DOK_S    VARCHAR(12) DEFAULT '' NOT NULL,
  DAT_N    DATE,
  DOK_N    VARCHAR(12) DEFAULT '' NOT NULL,
  OSNOV    VARCHAR(60) DEFAULT '' NOT NULL,
  DOKOS    VARCHAR(12) DEFAULT '' NOT NULL,
  DATOS    DATE,
  DOKTN    VARCHAR(12) DEFAULT '' NOT NULL,
  DATTN    DATE,
  PRM      VARCHAR(60) DEFAULT '' NOT NULL,
  STS      INTEGER DEFAULT 0 NOT NULL,
  ANL      VARCHAR(1) DEFAULT '' NOT NULL,
  DAT_P2   DATE,
  DOK_P2   VARCHAR(12) DEFAULT '' NOT NULL,
  DAT_P3   DATE,
  DOK_P3   VARCHAR(12) DEFAULT '' NOT NULL,
  DAT_P4   DATE,
  DOK_P4   VARCHAR(12) DEFAULT '' NOT NULL,
  DAT_P5   DATE,
  DOK_P5   VARCHAR(12) DEFAULT '' NOT NULL,
  STO_22_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_22_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_05_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_05_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_07_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_07_R NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_22_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_22_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_05_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_05_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  STO_07_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  NAL_07_P NUMERIC(18,2) DEFAULT 0 NOT NULL,
  DOK_AV   VARCHAR(400) DEFAULT '' NOT NULL,
  CONSTRAINT PK$OGLAV PRIMARY KEY (NMR),
  CONSTRAINT FK$OGLAV$NDL FOREIGN KEY (NDL) REFERENCES OGLAV (NMR) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT CHK$OGLAV$OPER CHECK (OPER IN ('Rf', 'Rk', 'rf', 'pf', 'ra', 'rb', 'pa', 'pb', 'dr', 'dp')),
  CONSTRAINT CHK$OGLAV$NDL CHECK (NDL IS NULL OR NDL = 0 OR (NDL <> NMR AND OPER IN ('ra', 'rb', 'pa', 'pb'))),
  CONSTRAINT CHK$OGLAV$STS CHECK (STS IN (0, 1))
);
/* The journal modes are bounded by DAT_G, the books by DAT_R, the sheet headers by DAT_F. */
CREATE INDEX OGLAV_DAT_G ON OGLAV (DAT_G);
CREATE INDEX OGLAV_DAT_R ON OGLAV (DAT_R);
CREATE INDEX OGLAV_DAT_F ON OGLAV (DAT_F);
CREATE INDEX OGLAV_KLIEN ON OGLAV (KLIEN);

/* Numbers handed out by OGLAV_NXT and not yet known to be used: two users asking at the same moment are
   kept apart by the primary key (the second one's insert fails and it takes the next number). ATT is the
   attachment that asked, DT when. */
CREATE TABLE OGLAV_NUM (
  GOD INTEGER NOT NULL,
  NUM INTEGER NOT NULL,
  ATT BIGINT NOT NULL,
  DT  TIMESTAMP NOT NULL,
  CONSTRAINT PK$OGLAV_NUM PRIMARY KEY (GOD, NUM)
);

CREATE EXCEPTION E_OGLAV 'Запись реестра не найдена';

SET TERM ^ ;

/* A new entry is cleared for input with every number 0: an NDL of 0 means it is no sheet row. */
CREATE TRIGGER OGLAV_BIU FOR OGLAV BEFORE INSERT OR UPDATE
AS
BEGIN
  IF (NEW.NDL = 0) THEN
    NEW.NDL = NULL;
END^

SET TERM ; ^
