/*
 * Turns a `Listing` into runnable statements: its order clause, its count (its own or a wrapped
 * count of its rows), its keys, and the rows of one block of keys. Keyed listings are read by
 * calling `readKeys` first and then `rowsOfKeys` on slices of the result.
 */
#include "data/search/listing.h"

#include "data/database.h"

#include <QStringList>

namespace data {

QString orderClause(const SortOrder& order)
{
    QStringList parts;
    for (const SortKey& key : order)
        parts << key.column + (key.descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    // An empty order gives an empty string, so appending it leaves a statement unchanged.
    return parts.isEmpty() ? QString() : QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

Listing keyedListing(Sql keys, Sql keyedRows, Road road)
{
    Listing listing;
    listing.keys = std::move(keys);
    listing.keyedRows = std::move(keyedRows);
    listing.road = road;
    return listing;
}

Sql countStatement(const Listing& listing)
{
    if (!listing.count.text.isEmpty())
        return listing.count;
    // Any rows statement is counted as a subquery. For example, "select * from log where …"
    // becomes "select count(*) as n from (select * from log where …)".
    Sql counted(QStringLiteral("select count(*) as n from ("));
    return counted.append(listing.rows).append(QStringLiteral(")"));
}

qint64 countListing(Database& db, const Listing& listing)
{
    return db.query(countStatement(listing)).read(1, QStringLiteral("n")).toLongLong();
}

std::optional<std::vector<qint64>> readKeys(Database& db, const Listing& listing)
{
    std::vector<qint64> keys;
    const bool read = db.eachRow(listing.keys, {listing.keyColumn},
                                 [&](const Database::RowTexts& key) { keys.push_back(key[0].toLongLong()); });
    // On failure the keys already collected are dropped, so callers never see a partial list.
    if (!read)
        return std::nullopt;
    return keys;
}

Sql rowsOfKeys(const Listing& listing, std::span<const qint64> keys)
{
    QString array;
    // A capacity hint only: about nine characters per key plus the two brackets.
    array.reserve(qsizetype(keys.size()) * 9 + 2);
    array += u'[';
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i)
            array += u',';
        array += QString::number(keys[i]);
    }
    array += u']';
    Sql statement = listing.keyedRows;
    // The array is bound to the statement's last placeholder. For example, keys {3, 17} bind
    // "[3,17]".
    statement.values.append(array);
    return statement;
}

} // namespace data
