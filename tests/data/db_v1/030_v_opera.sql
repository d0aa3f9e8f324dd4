/* Kinds of operation of the journal of invoices: the two-character code and its wording. The rows come with
   the database; the user only switches a code off (STS '#') so that it is no longer offered, and on again. */
CREATE TABLE V_OPERA (
  NMR   INTEGER NOT NULL,
  OPERA VARCHAR(2) DEFAULT '' NOT NULL,
  NAM   VARCHAR(360) DEFAULT '' NOT NULL,
  STS   VARCHAR(1) DEFAULT '' NOT NULL,
  CONSTRAINT PK$V_OPERA PRIMARY KEY (NMR),
  CONSTRAINT UNQ$V_OPERA UNIQUE (OPERA),
  CONSTRAINT CHK$V_OPERA$OPERA CHECK (OPERA SIMILAR TO '[0-9]{2}'),
  CONSTRAINT CHK$V_OPERA$STS CHECK (STS IN ('', '#'))
);

SET TERM ^ ;

/* The codes in their order. STS_: null gives every code (the list opened from the menu); otherwise the codes
   of that status, so that a caller passing '' is offered only the codes in use. */
CREATE PROCEDURE V_OPERA_SEL (STS_ VARCHAR(1))
RETURNS (NMR INTEGER, OPERA VARCHAR(2), NAM VARCHAR(360), STS VARCHAR(1))
AS
BEGIN
  FOR SELECT NMR, OPERA, NAM, STS FROM V_OPERA
    WHERE (:STS_ IS NULL OR STS = :STS_)
    ORDER BY OPERA
    INTO :NMR, :OPERA, :NAM, :STS
  DO
    SUSPEND;
END^

/* One code by its key. */
CREATE PROCEDURE V_OPERA_REF (NMR_ INTEGER)
RETURNS (NMR INTEGER, OPERA VARCHAR(2), NAM VARCHAR(360), STS VARCHAR(1))
AS
BEGIN
  FOR SELECT NMR, OPERA, NAM, STS FROM V_OPERA WHERE NMR = :NMR_
    INTO :NMR, :OPERA, :NAM, :STS
  DO
    SUSPEND;
END^

SET TERM ; ^
