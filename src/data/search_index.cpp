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

std::optional<Sql> searchIndexRows(const QString& index, const QString& column, const QString& text)
{
    if (!searchIndexServes(text))
        return std::nullopt;
    return Sql(QStringLiteral("select rowid from ") + index + QStringLiteral(" where ") + column + QStringLiteral(" match ?"),
               {searchIndexPhrase(text)});
}

std::optional<Sql> searchIndexNarrowing(const QString& index, const QString& column, const QString& text)
{
    const std::optional<Sql> rows = searchIndexRows(index, column, text);
    if (!rows)
        return std::nullopt;
    return Sql(QStringLiteral("id in (") + rows->text + u')', rows->values);
}

namespace {

// Each piece a database made before it gets once, with the tables that show it is there and,
// for a piece that replaces an earlier one, a text only its own definition holds.
struct Piece {
    QStringList tables;
    const char* script;
    QString definedWith = {};
};

const Piece Pieces[] = {
    {{QStringLiteral("销售明细_检索")}, SearchIndexesScript},
    // The log's earlier index was matched by case, not as the like matches.
    {{QStringLiteral("log_检索")}, LogSearchIndexScript, QStringLiteral("case_sensitive 1")},
    {{QStringLiteral("log_行数")}, LogCountScript},
    {{QStringLiteral("销售明细_会员行数"), QStringLiteral("销售明细_商品行数"), QStringLiteral("销售明细_单号行数")},
     SaleLineCountsScript},
};

bool hasPiece(Database& db, const Piece& piece)
{
    Sql present(QStringLiteral("select name from sqlite_master where type='table' and name in (?")
                + QStringLiteral(",?").repeated(piece.tables.size() - 1) + u')');
    for (const QString& table : piece.tables)
        present.values << table;
    if (!piece.definedWith.isEmpty())
        present.append(QStringLiteral(" and instr(sql, ?) > 0"), {piece.definedWith});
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
