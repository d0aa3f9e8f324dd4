/* The address classifier: a database of its own (kladr.fdb in the classifier folder), read only by the
   program and made whole by `vanorctl load-kladr` from the published files. It is not a step of the
   working database's upgrade road.

   KLADR holds the places: COD is region (2 digits), district (3), city (3) and settlement (3), zeros
   standing for an absent level; STREET the streets: the place's eleven digits and the street's four.
   NAM is the bare name as published ("Невский"), SOC its abbreviation apart ("р-н", "ул"), IND the
   postcode. NAMU is NAM in capitals, made by the loader, so that a typed name in any case finds its place
   through an index. */
CREATE TABLE KLADR (
  COD   VARCHAR(11) NOT NULL,
  NAM   VARCHAR(51) DEFAULT '' NOT NULL,
  SOC   VARCHAR(10) DEFAULT '' NOT NULL,
  IND   VARCHAR(6) DEFAULT '' NOT NULL,
  NAMU  VARCHAR(51) DEFAULT '' NOT NULL
);
CREATE INDEX KLADR_COD ON KLADR (COD);
CREATE INDEX KLADR_NAMU ON KLADR (NAMU);

CREATE TABLE STREET (
  COD   VARCHAR(15) NOT NULL,
  NAM   VARCHAR(51) DEFAULT '' NOT NULL,
  SOC   VARCHAR(10) DEFAULT '' NOT NULL,
  IND   VARCHAR(6) DEFAULT '' NOT NULL,
  NAMU  VARCHAR(51) DEFAULT '' NOT NULL
);
CREATE INDEX STREET_COD ON STREET (COD);
CREATE INDEX STREET_NAMU ON STREET (NAMU);

SET TERM ^ ;

/* The places of one level under a parent, by name: COD_ the parent's code, COD2_ the pattern of the
   level ("_" any digit), COD3_ the parent's own code, which the pattern would also match. */
CREATE PROCEDURE KLADR_SEL (COD_ VARCHAR(11), COD2_ VARCHAR(11), COD3_ VARCHAR(11))
RETURNS (COD VARCHAR(11), NAM VARCHAR(51), IND VARCHAR(6), SOC VARCHAR(10))
AS
BEGIN
  FOR SELECT COD, NAM, IND, SOC FROM KLADR
      WHERE COD STARTING WITH :COD_ AND COD LIKE :COD2_ AND COD <> COALESCE(:COD3_, '')
      ORDER BY NAMU, COD
      INTO :COD, :NAM, :IND, :SOC
  DO SUSPEND;
END^

/* The streets of a place, by name. */
CREATE PROCEDURE STREET_SEL (COD_ VARCHAR(15))
RETURNS (COD VARCHAR(15), NAM VARCHAR(51), IND VARCHAR(6), SOC VARCHAR(10))
AS
BEGIN
  FOR SELECT COD, NAM, IND, SOC FROM STREET
      WHERE COD STARTING WITH :COD_
      ORDER BY NAMU, COD
      INTO :COD, :NAM, :IND, :SOC
  DO SUSPEND;
END^

SET TERM ; ^
