/* The organization's one row, with the program's name and version that identify the database. A script of
   its own: the engine does not let a script fill a table that the same script creates. */
INSERT INTO S_OFFIC (LIC, OTV, SOTPR, PROGR, VER) VALUES ('ul', '1', 'o', 'vanor', '2023-04-21');
