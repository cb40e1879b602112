-- The full-text index of the operation log's texts, which the log window's content search
-- reads instead of every row. Its match is exactly the search's like '%…%': it holds each
-- text lowered as lower() lowers it (ASCII letters only, as like ignores their case and no
-- other) with the trigrams kept as they are, so a phrase of the lowered typed text finds
-- exactly the rows holding the text, and the search can count them from the index alone.
-- Two characters of code 1 end every text, so that every character of the text starts a
-- trigram: the terms starting with a one- or two-character text name every row holding it.
-- Triggers keep it in step in the transaction of every change. A database with an earlier
-- index of the log gets this one from this script once, at start: it drops that one and
-- fills this one from the rows there.
DROP TRIGGER IF EXISTS log_检索_新;
DROP TRIGGER IF EXISTS log_检索_删;
DROP TRIGGER IF EXISTS log_检索_改;
DROP TABLE IF EXISTS log_检索;

CREATE VIRTUAL TABLE log_检索 USING fts5(txt, content='', tokenize='trigram case_sensitive 1');

CREATE TRIGGER log_检索_新 AFTER INSERT ON log BEGIN
  INSERT INTO log_检索 (rowid, txt) VALUES (new.id, lower(new.txt) || char(1, 1));
END;
-- An index without a copy of the texts forgets a row by the very value it was given.
CREATE TRIGGER log_检索_删 AFTER DELETE ON log BEGIN
  INSERT INTO log_检索 (log_检索, rowid, txt) VALUES ('delete', old.id, lower(old.txt) || char(1, 1));
END;
CREATE TRIGGER log_检索_改 AFTER UPDATE OF id, txt ON log BEGIN
  INSERT INTO log_检索 (log_检索, rowid, txt) VALUES ('delete', old.id, lower(old.txt) || char(1, 1));
  INSERT INTO log_检索 (rowid, txt) VALUES (new.id, lower(new.txt) || char(1, 1));
END;

INSERT INTO log_检索 (rowid, txt) SELECT id, lower(txt) || char(1, 1) FROM log;
