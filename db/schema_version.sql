-- The shape of the database, in the file's user_version: the program brings a file of an
-- earlier version up to this one once, at start (src/data/schema_upgrade.cpp). Version 1: the
-- search indexes, the log's kept row count and the kept line counts. A file from before
-- versions says 0.
PRAGMA user_version = 1;
