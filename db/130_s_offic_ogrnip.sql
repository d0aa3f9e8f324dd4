/* An individual entrepreneur's main state registration number (ОГРНИП, 15 digits) and the date it was
   given: from 2026 the invoice names them where it named the registration certificate. */
ALTER TABLE S_OFFIC ADD OGRNIP VARCHAR(15) DEFAULT '' NOT NULL;
ALTER TABLE S_OFFIC ADD DAT_OGRNIP DATE;

SET TERM ^ ;

/* The organization row with every column of the card. */
ALTER PROCEDURE S_OFFIC_REF
RETURNS (
  LIC        VARCHAR(2),
  L_NDS      VARCHAR(1),
  NAMEV      VARCHAR(60),
  NAMEP      VARCHAR(180),
  FML        VARCHAR(25),
  IML        VARCHAR(25),
  OTL        VARCHAR(25),
  INN        VARCHAR(12),
  KPP        VARCHAR(9),
  OKPO       VARCHAR(11),
  OKVED      VARCHAR(8),
  OKTMO      VARCHAR(11),
  ADRES      VARCHAR(180),
  R_SCH      VARCHAR(20),
  BANKS      VARCHAR(90),
  BIK        VARCHAR(9),
  K_SCH      VARCHAR(20),
  SOTPR      VARCHAR(1),
  GOTPR      VARCHAR(360),
  GOKPO      VARCHAR(11),
  GRSCH      VARCHAR(20),
  GBANK      VARCHAR(90),
  GBIK       VARCHAR(9),
  GKSCH      VARCHAR(20),
  RUK_FIO    VARCHAR(20),
  RUK_DOL    VARCHAR(20),
  GLB_FIO    VARCHAR(20),
  SVIDE      VARCHAR(45),
  TLF        VARCHAR(15),
  OTV        VARCHAR(1),
  FMO        VARCHAR(20),
  IMO        VARCHAR(20),
  OTO        VARCHAR(20),
  ORGO       VARCHAR(160),
  DOKO       VARCHAR(40),
  PROGR      VARCHAR(5),
  VER        DATE,
  OGRNIP     VARCHAR(15),
  DAT_OGRNIP DATE
)
AS
BEGIN
  FOR SELECT
      LIC, L_NDS, NAMEV, NAMEP, FML, IML, OTL, INN, KPP, OKPO, OKVED, OKTMO, ADRES, R_SCH, BANKS,
      BIK, K_SCH, SOTPR, GOTPR, GOKPO, GRSCH, GBANK, GBIK, GKSCH, RUK_FIO, RUK_DOL, GLB_FIO, SVIDE,
      TLF, OTV, FMO, IMO, OTO, ORGO, DOKO, PROGR, VER, OGRNIP, DAT_OGRNIP
    FROM S_OFFIC
    INTO
      :LIC, :L_NDS, :NAMEV, :NAMEP, :FML, :IML, :OTL, :INN, :KPP, :OKPO, :OKVED, :OKTMO, :ADRES,
      :R_SCH, :BANKS, :BIK, :K_SCH, :SOTPR, :GOTPR, :GOKPO, :GRSCH, :GBANK, :GBIK, :GKSCH,
      :RUK_FIO, :RUK_DOL, :GLB_FIO, :SVIDE, :TLF, :OTV, :FMO, :IMO, :OTO, :ORGO, :DOKO, :PROGR, :VER,
      :OGRNIP, :DAT_OGRNIP
  DO
    SUSPEND;
END^

SET TERM ; ^
