#include "data/search_index.h"

#include "data/database.h"
#include "data/search_indexes_sql.h"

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

bool hasSearchIndexes(Database& db)
{
    return db.countRows(Sql(QStringLiteral(
               "select name from sqlite_master where type='table' and name in ('销售明细_检索','log_检索')")))
           == 2;
}

bool buildSearchIndexes(Database& db)
{
    if (!db.isOpen())
        return false;
    db.begin();
    if (sqlite3_exec(db.handle(), SearchIndexesScript, nullptr, nullptr, nullptr) != SQLITE_OK) {
        db.rollback();
        return false;
    }
    db.commit();
    return db.lastErrorCode() == 0;
}

} // namespace data
