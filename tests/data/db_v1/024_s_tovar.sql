/* Goods and services with their default price and VAT rate. The unit and the country are kept as the text
   the user chose or typed; a text that is not in its list simply has no code. Rates: "20", "10", "0" on top
   of the price, "20*", "10*" included in the price, "*" without VAT; "18" and "18*" remain in older rows. */
CREATE TABLE S_TOVAR (
  NMR   INTEGER NOT NULL,
  TOVAR VARCHAR(300) DEFAULT '' NOT NULL,
  EDIZM VARCHAR(4) DEFAULT '' NOT NULL,
  CENA  NUMERIC(15,2) DEFAULT 0 NOT NULL,
  NDS   VARCHAR(3) DEFAULT '' NOT NULL,
  LAND  VARCHAR(10) DEFAULT '' NOT NULL,
  STS   VARCHAR(1) DEFAULT '' NOT NULL,
  CONSTRAINT PK$S_TOVAR PRIMARY KEY (NMR),
  CONSTRAINT CHK$S_TOVAR$TOVAR CHECK (TRIM(TOVAR) <> ''),
  CONSTRAINT CHK$S_TOVAR$NDS CHECK (NDS IN ('20', '10', '0', '20*', '10*', '*', '18', '18*')),
  CONSTRAINT CHK$S_TOVAR$STS CHECK (STS IN ('', '#'))
);
CREATE INDEX S_TOVAR_EDIZM ON S_TOVAR (EDIZM);
CREATE INDEX S_TOVAR_LAND ON S_TOVAR (LAND);

/* A unit or a country that goods still name cannot be deleted: the goods would lose their code. */
CREATE EXCEPTION E_IN_USE 'Запись используется в справочнике товаров';

SET TERM ^ ;

CREATE TRIGGER S_EDIZM_BD FOR S_EDIZM BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM S_TOVAR WHERE EDIZM = OLD.EDIZM)) THEN
    EXCEPTION E_IN_USE;
END^

CREATE TRIGGER S_LAND_BD FOR S_LAND BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM S_TOVAR WHERE LAND = OLD.LAND)) THEN
    EXCEPTION E_IN_USE;
END^

/* Goods in alphabetical order with the codes of their unit and country. STS_: null gives every row,
   otherwise the rows of that status ('' in use, '#' switched off). */
CREATE PROCEDURE S_TOVAR_SEL (STS_ VARCHAR(1))
RETURNS (
  NMR   INTEGER,
  TOVAR VARCHAR(300),
  EDIZM VARCHAR(4),
  CENA  NUMERIC(15,2),
  NDS   VARCHAR(3),
  LAND  VARCHAR(10),
  STS   VARCHAR(1),
  EDCOD VARCHAR(3),
  LCOD  VARCHAR(3)
)
AS
BEGIN
  FOR SELECT T.NMR, T.TOVAR, T.EDIZM, T.CENA, T.NDS, T.LAND, T.STS,
      COALESCE((SELECT E.COD FROM S_EDIZM E WHERE E.EDIZM = T.EDIZM), ''),
      COALESCE((SELECT L.COD FROM S_LAND L WHERE L.LAND = T.LAND), '')
    FROM S_TOVAR T
    WHERE (:STS_ IS NULL OR T.STS = :STS_)
    ORDER BY T.TOVAR COLLATE PXW_CYRL, T.NMR
    INTO :NMR, :TOVAR, :EDIZM, :CENA, :NDS, :LAND, :STS, :EDCOD, :LCOD
  DO
    SUSPEND;
END^

/* One goods row by its key, with the same columns. */
CREATE PROCEDURE S_TOVAR_REF (NMR_ INTEGER)
RETURNS (
  NMR   INTEGER,
  TOVAR VARCHAR(300),
  EDIZM VARCHAR(4),
  CENA  NUMERIC(15,2),
  NDS   VARCHAR(3),
  LAND  VARCHAR(10),
  STS   VARCHAR(1),
  EDCOD VARCHAR(3),
  LCOD  VARCHAR(3)
)
AS
BEGIN
  FOR SELECT T.NMR, T.TOVAR, T.EDIZM, T.CENA, T.NDS, T.LAND, T.STS,
      COALESCE((SELECT E.COD FROM S_EDIZM E WHERE E.EDIZM = T.EDIZM), ''),
      COALESCE((SELECT L.COD FROM S_LAND L WHERE L.LAND = T.LAND), '')
    FROM S_TOVAR T
    WHERE T.NMR = :NMR_
    INTO :NMR, :TOVAR, :EDIZM, :CENA, :NDS, :LAND, :STS, :EDCOD, :LCOD
  DO
    SUSPEND;
END^

SET TERM ; ^
