/* The register names a counterparty by its short name (OGLAV.KLIEN) and kinds of operation by their codes
   (OGLAV.OPERA, up to three joined by ";"). A counterparty or a code that entries still name cannot be
   deleted, and a counterparty's new short name is carried into its entries, so that no entry loses its
   counterparty's details in the books and the declaration. */
CREATE EXCEPTION E_IN_REGISTER 'Запись используется в реестре счетов-фактур';

SET TERM ^ ;

CREATE TRIGGER S_KLIEN_BD_OGLAV FOR S_KLIEN BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM OGLAV WHERE KLIEN = OLD.KLIEN)) THEN
    EXCEPTION E_IN_REGISTER;
END^

CREATE TRIGGER S_KLIEN_AU_OGLAV FOR S_KLIEN AFTER UPDATE
AS
BEGIN
  IF (NEW.KLIEN <> OLD.KLIEN) THEN
    UPDATE OGLAV SET KLIEN = NEW.KLIEN WHERE KLIEN = OLD.KLIEN;
END^

CREATE TRIGGER V_OPERA_BUD_OGLAV FOR V_OPERA BEFORE UPDATE OR DELETE
AS
BEGIN
  IF ((DELETING OR NEW.OPERA <> OLD.OPERA)
      AND EXISTS (SELECT 1 FROM OGLAV WHERE ';' || OPERA || ';' LIKE '%;' || OLD.OPERA || ';%')) THEN
    EXCEPTION E_IN_REGISTER;
END^

SET TERM ; ^
