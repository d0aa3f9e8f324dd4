/* What the database has been made from or brought up to date with: one row for each script of this folder
   and for each revision of a delivered list (see README.md). The program applies what is missing, in order,
   and refuses a database that records a step it does not know: that database belongs to a newer version. */
CREATE TABLE DB_SCRIPT (
  NAME VARCHAR(60) NOT NULL,
  DAT  TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK$DB_SCRIPT PRIMARY KEY (NAME)
);
