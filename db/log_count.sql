-- The number of rows of the log, kept by triggers in the transaction of every insert and
-- delete: the log window opens on its whole log, and counting millions of rows on every
-- opening costs more than the page it shows. A database made before this table gets it from
-- this script once, at start: it creates it and counts the rows already there.
CREATE TABLE log_行数 (n INTEGER NOT NULL);
INSERT INTO log_行数 (n) SELECT count(*) FROM log;

CREATE TRIGGER log_行数_新 AFTER INSERT ON log BEGIN
  UPDATE log_行数 SET n = n + 1;
END;
CREATE TRIGGER log_行数_删 AFTER DELETE ON log BEGIN
  UPDATE log_行数 SET n = n - 1;
END;
