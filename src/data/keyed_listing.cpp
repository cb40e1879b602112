/*
 * Reads every key of a listing in one pass, then builds the statement for one block of them, the
 * keys written as a JSON array of integers.
 */
#include "data/keyed_listing.h"

#include "data/database.h"

namespace data {

std::optional<std::vector<qint64>> readKeys(Database& db, const KeyedListing& listing)
{
    std::vector<qint64> keys;
    const bool read = db.eachRow(listing.keys, {listing.keyColumn},
                                 [&](const Database::RowTexts& key) { keys.push_back(key[0].toLongLong()); });
    if (!read)
        return std::nullopt;
    return keys;
}

Sql rowsOfKeys(const KeyedListing& listing, std::span<const qint64> keys)
{
    QString array;
    array.reserve(qsizetype(keys.size()) * 9 + 2);
    array += u'[';
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i)
            array += u',';
        array += QString::number(keys[i]);
    }
    array += u']';
    Sql statement = listing.rows;
    // The array is bound after the rows statement's own values, so it fills its last placeholder;
    // keys 3 and 17 give [3,17].
    statement.values.append(array);
    return statement;
}

} // namespace data
