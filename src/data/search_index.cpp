#include "data/search_index.h"

#include "data/database.h"
#include "data/search_indexes_sql.h"

#include <QStringList>

#include <sqlite3.h>

namespace data {

bool searchIndexServes(const QString& text)
{
    if (text.contains(u'%') || text.contains(u'_') || text.contains(u'\\'))
        return false;
    // Characters as SQLite counts them: one for a pair of UTF-16 surrogates.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++characters;
    return characters >= 3;
}

QString searchIndexPhrase(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

std::optional<Sql> searchIndexNarrowing(const QString& index, const QString& column, const QString& text)
{
    if (!searchIndexServes(text))
        return std::nullopt;
    return Sql(QStringLiteral("id in (select rowid from ") + index + QStringLiteral(" where ") + column
                   + QStringLiteral(" match ?)"),
               {searchIndexPhrase(text)});
}

namespace {

// Each piece a database made before it gets once, with the table that shows it is there.
struct Piece {
    QStringList tables;
    const char* script;
};

const Piece Pieces[] = {
    {{QStringLiteral("销售明细_检索"), QStringLiteral("log_检索")}, SearchIndexesScript},
    {{QStringLiteral("log_行数")}, LogCountScript},
};

bool hasPiece(Database& db, const Piece& piece)
{
    Sql present(QStringLiteral("select name from sqlite_master where type='table' and name in (?")
                + QStringLiteral(",?").repeated(piece.tables.size() - 1) + u')');
    for (const QString& table : piece.tables)
        present.values << table;
    return db.countRows(present) == piece.tables.size();
}

} // namespace

bool hasTriggerKeptTables(Database& db)
{
    for (const Piece& piece : Pieces)
        if (!hasPiece(db, piece))
            return false;
    return true;
}

bool addTriggerKeptTables(Database& db)
{
    if (!db.isOpen())
        return false;
    db.begin();
    for (const Piece& piece : Pieces) {
        if (hasPiece(db, piece))
            continue;
        if (sqlite3_exec(db.handle(), piece.script, nullptr, nullptr, nullptr) != SQLITE_OK) {
            db.rollback();
            return false;
        }
    }
    db.commit();
    return db.lastErrorCode() == 0;
}

} // namespace data
