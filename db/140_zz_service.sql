/* The service procedures of the menu "Сервис": the reset of the marks users put on documents, the deletion
   of every document (or of everything but the organization and the record of the upgrade road), and the list
   of the documents whose amounts do not add up. What a mark, a document and a discrepancy are is written in
   README.md. ZZ_METK and ZZ_CLEAR know the tables that exist when this script runs: a later script that adds
   documents or reference books redefines them with CREATE OR ALTER PROCEDURE, keeping their parameters. */

CREATE EXCEPTION E_ZZ_CLEAR 'Неизвестный вид удаления данных';

SET TERM ^ ;

/* Every document mark goes back to "not marked". */
CREATE PROCEDURE ZZ_METK
AS
BEGIN
  UPDATE OGLAV SET STS = 0 WHERE STS <> 0;
END^

/* T_ 'DOC': every document (the register with its lines and additional sheets, and the invoice numbers handed
   out). T_ 'ALL': the documents and every reference book (goods, counterparties, kinds of operation, units,
   countries). The organization's row (S_OFFIC), which identifies the database, and DB_SCRIPT, the record of
   the upgrade road, are never touched. */
CREATE PROCEDURE ZZ_CLEAR (T_ VARCHAR(3))
AS
BEGIN
  IF (T_ IS DISTINCT FROM 'DOC' AND T_ IS DISTINCT FROM 'ALL') THEN
    EXCEPTION E_ZZ_CLEAR;
  /* Lines and sheet rows go with their entries (cascading keys). */
  DELETE FROM OGLAV;
  DELETE FROM OGLAV_NUM;
  IF (T_ = 'ALL') THEN
  BEGIN
    /* Goods first: units and countries that goods name cannot be deleted before them. */
    DELETE FROM S_TOVAR;
    DELETE FROM S_KLIEN;
    DELETE FROM V_OPERA;
    DELETE FROM S_EDIZM;
    DELETE FROM S_LAND;
  END
END^

/* The entries whose amounts do not add up, one row each: OPER is the register mode that lists the entry
   ('fr', 'fp', 'kr', 'kp', or 'dr', 'dp' for a row of an additional sheet), then its date, number and
   counterparty, and its key. An entry is listed when on either side
   - its tax (NAL_) is not the sum of its taxes by rate, or
   - its sum (SUM_) is not the sum of its values by rate (with 0 % and without VAT) and its tax, unless it
     is an advance (METKA 'a'), whose sum is typed;
   or when it is composed of lines (DOKUM) that do not add up to its sum: an invoice's line sums to SUM_R,
   a correction's increases to SUM_R and decreases to SUM_P.
   The headers of the additional sheets keep a sheet's starting and resulting totals and are not checked. */
CREATE PROCEDURE ZZ_SUMM
RETURNS (
  OPER  VARCHAR(2),
  DAT_F DATE,
  DOK_F VARCHAR(40),
  KLIEN VARCHAR(22),
  NMR   INTEGER
)
AS
DECLARE VARIABLE CODE VARCHAR(2);
DECLARE VARIABLE NDL INTEGER;
BEGIN
  FOR SELECT O.NMR, O.OPER, O.NDL, O.DAT_F, O.DOK_F, O.KLIEN
    FROM OGLAV O
    WHERE O.OPER NOT IN ('dr', 'dp')
      AND (O.NAL_R <> O.NAL_22_R + O.NAL_20_R + O.NAL_18_R + O.NAL_10_R + O.NAL_07_R + O.NAL_05_R
        OR O.NAL_P <> O.NAL_22_P + O.NAL_20_P + O.NAL_18_P + O.NAL_10_P + O.NAL_07_P + O.NAL_05_P
        OR (O.METKA <> 'a'
          AND (O.SUM_R <> O.STO_22_R + O.STO_20_R + O.STO_18_R + O.STO_10_R + O.STO_07_R + O.STO_05_R
                 + O.STO_00_R + O.STO_NE_R + O.NAL_R
            OR O.SUM_P <> O.STO_22_P + O.STO_20_P + O.STO_18_P + O.STO_10_P + O.STO_07_P + O.STO_05_P
                 + O.STO_00_P + O.STO_NE_P + O.NAL_P))
        OR (O.OPER = 'Rf' AND EXISTS (SELECT 1 FROM DOKUM D WHERE D.NMR = O.NMR)
          AND O.SUM_R <> (SELECT SUM(D.SUM1) FROM DOKUM D WHERE D.NMR = O.NMR))
        OR (O.OPER = 'Rk' AND EXISTS (SELECT 1 FROM DOKUM D WHERE D.NMR = O.NMR)
          AND (O.SUM_R <> (SELECT SUM(IIF(D.SUM2 > D.SUM1, D.SUM2 - D.SUM1, 0)) FROM DOKUM D WHERE D.NMR = O.NMR)
            OR O.SUM_P <> (SELECT SUM(IIF(D.SUM1 > D.SUM2, D.SUM1 - D.SUM2, 0)) FROM DOKUM D WHERE D.NMR = O.NMR))))
    ORDER BY O.DAT_F, O.NMR
    INTO :NMR, :CODE, :NDL, :DAT_F, :DOK_F, :KLIEN
  DO
  BEGIN
    IF (NDL IS NOT NULL) THEN
      OPER = COALESCE((SELECT H.OPER FROM OGLAV H WHERE H.NMR = :NDL), '');
    ELSE IF (CODE IN ('Rf', 'Rk', 'rf')) THEN
      OPER = 'fr';
    ELSE IF (CODE = 'pf') THEN
      OPER = 'fp';
    ELSE IF (CODE IN ('ra', 'rb')) THEN
      OPER = 'kr';
    ELSE
      OPER = 'kp';
    SUSPEND;
  END
END^

SET TERM ; ^
