#pragma once
// The full-text indexes behind the sale-line and operation log searches (db/search_indexes.sql):
// which texts they can serve, and building them, with the log's kept row count
// (db/log_count.sql), once in a database made before them.

#include <QString>

namespace data {

class Database;

// True when the trigram indexes find every row holding `text`: three characters or more (the
// tokenizer finds nothing for shorter CJK texts, and reads every row for shorter others) and
// none of the characters the search's like escapes (`%`, `_`, `\`). Other texts are searched by
// the like alone.
bool searchIndexServes(const QString& text);

// The text as one phrase of the indexes' MATCH syntax: every row holding the text (in any
// case) matches it, and no operator of that syntax is read in it.
QString searchIndexPhrase(const QString& text);

// True when the database holds the search indexes and the log's kept row count.
bool hasSearchIndexes(Database& db);

// Creates whichever of the indexes and the kept count the database lacks, with their triggers,
// and fills them from the rows there, in one transaction; on failure nothing is left of them.
bool buildSearchIndexes(Database& db);

} // namespace data
