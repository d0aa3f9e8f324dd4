/* The service procedures over the declaration too: its declarations are documents, its code tables reference
   books. A formed declaration is locked; clearing releases it first (the mark of acceptance, then the report),
   as a user would, before deleting it with its blocks and lines. */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE ZZ_METK
AS
BEGIN
  UPDATE OGLAV SET STS = 0 WHERE STS <> 0;
  /* The lines of a formed declaration stay as they were filed. */
  UPDATE A19NDSH SET STS = 0
    WHERE STS <> 0 AND NMR IN (SELECT NMR FROM A19NDS WHERE STS <> '*');
END^

CREATE OR ALTER PROCEDURE ZZ_CLEAR (T_ VARCHAR(3))
AS
BEGIN
  IF (T_ IS DISTINCT FROM 'DOC' AND T_ IS DISTINCT FROM 'ALL') THEN
    EXCEPTION E_ZZ_CLEAR;
  /* Blocks and lines go with their declaration, lines and sheet rows with their entries (cascading keys). */
  UPDATE A19NDS SET STR = '' WHERE STR = '*';
  UPDATE A19NDS SET STS = '' WHERE STS = '*';
  DELETE FROM A19NDS;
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
    DELETE FROM A19NDS_V_OPER;
    DELETE FROM A15NDS_V_REG;
  END
END^

SET TERM ; ^
