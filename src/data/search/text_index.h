#pragma once
// What the full-text indexes behind the sale-line and operation log searches can serve
// (db/search_indexes.sql, db/log_search_index.sql), and the statements reading them. A database
// made before them gets them once (schema_upgrade.h).

#include "data/sql.h"

#include <QString>
#include <optional>

namespace data {

// The characters of a text as SQLite counts them (length(), the trigram tokenizer): one for a
// pair of UTF-16 surrogates.
qsizetype sqliteLength(const QString& text);

// True when the trigram indexes find every row holding `text`: three characters or more (the
// tokenizer finds nothing for shorter CJK texts, and reads every row for shorter others) and
// none of the characters the search's like escapes (`%`, `_`, `\`). Other texts are searched by
// the like alone.
bool searchIndexServes(const QString& text);

// The text as one phrase of the indexes' MATCH syntax: every row holding the text (in any
// case) matches it, and no operator of that syntax is read in it.
QString searchIndexPhrase(const QString& text);

// "select rowid from <index> where <column> match ?" with the text's phrase bound: the rows the
// index finds for the text (a superset of the like's: it folds every letter's case); nothing
// when the index cannot serve the text.
std::optional<Sql> searchIndexRows(const QString& index, const QString& column, const QString& text);

// "id in (select rowid from <index> where <column> match ?)" with the text's phrase bound,
// narrowing a search to the rows the index finds for it; nothing when the index cannot serve
// the text. The search's like still decides which of those rows it lists.
std::optional<Sql> searchIndexNarrowing(const QString& index, const QString& column, const QString& text);

} // namespace data
