/* One generator serves the keys of every table. */
CREATE GENERATOR entity_id;
