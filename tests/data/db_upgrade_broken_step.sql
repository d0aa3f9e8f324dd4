/* A step that fails half-way: its first statements succeed, the last one names a table that does not exist. */
ALTER TABLE S_KLIEN ADD BROKEN_MARK INTEGER DEFAULT 0 NOT NULL;
CREATE TABLE BROKEN (A INTEGER);
ALTER TABLE NO_SUCH_TABLE ADD B INTEGER;
