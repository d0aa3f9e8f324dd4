/* One generator serves the keys of every table: the program takes a key with
   gen_id(entity_id, 1) before each insert; no trigger assigns keys. */
CREATE GENERATOR entity_id;
