/*
 * Maps the captions shown in a search combo to the columns they stand for. A search turns the
 * chosen caption into a like condition on its column.
 */
#include "data/search_columns.h"

#include "data/contains_text.h"

namespace data {

SearchColumns::SearchColumns(QList<Entry> entries) : entries_(std::move(entries)) {}

SearchColumns SearchColumns::named(const QStringList& columns)
{
    QList<Entry> entries;
    // Caption and column are the same string here.
    for (const QString& column : columns)
        entries.append({column, column});
    return SearchColumns(entries);
}

QStringList SearchColumns::captions() const
{
    QStringList out;
    for (const Entry& e : entries_)
        out << e.caption;
    return out;
}

std::optional<QString> SearchColumns::columnFor(const QString& caption) const
{
    // On duplicate captions the first entry wins.
    for (const Entry& e : entries_)
        if (e.caption == caption)
            return e.column;
    return std::nullopt;
}

Sql SearchColumns::contains(const QString& caption, const QString& text) const
{
    const std::optional<QString> column = columnFor(caption);
    // The literal condition "0" binds no value and matches no row.
    if (!column)
        return Sql(QStringLiteral("0"));
    return containsText(*column, text);
}

} // namespace data
