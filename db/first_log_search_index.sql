-- The operation log's first full-text index, as a file from before versions may hold it: read
-- from the log itself and matched by case, which the log's like is not. The program never makes
-- it; it recognises it as an earlier shape, and the upgrade replaces it with
-- log_search_index.sql.
CREATE VIRTUAL TABLE log_检索 USING fts5(txt, content='log', content_rowid='id', tokenize='trigram');

CREATE TRIGGER log_检索_新 AFTER INSERT ON log BEGIN
  INSERT INTO log_检索 (rowid, txt) VALUES (new.id, new.txt);
END;
CREATE TRIGGER log_检索_删 AFTER DELETE ON log BEGIN
  INSERT INTO log_检索 (log_检索, rowid, txt) VALUES ('delete', old.id, old.txt);
END;
CREATE TRIGGER log_检索_改 AFTER UPDATE OF id, txt ON log BEGIN
  INSERT INTO log_检索 (log_检索, rowid, txt) VALUES ('delete', old.id, old.txt);
  INSERT INTO log_检索 (rowid, txt) VALUES (new.id, new.txt);
END;

INSERT INTO log_检索 (log_检索) VALUES ('rebuild');
