/*
 * Decides whether the trigram full-text index can answer a search text, and builds the statements
 * that read it. A text passes only when it is long enough and free of the like's escaped
 * characters. It is then quoted as a single MATCH phrase and bound into a rowid select, which the
 * narrowing form wraps as an `id in (...)` condition.
 */
#include "data/search/text_index.h"

namespace data {

// Skips each low surrogate so that a pair counts once: "a😀b" is four UTF-16 units but three
// characters.
qsizetype sqliteLength(const QString& text)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++characters;
    return characters;
}

bool searchIndexServes(const QString& text)
{
    if (text.contains(u'%') || text.contains(u'_') || text.contains(u'\\'))
        return false;
    return sqliteLength(text) >= 3;
}

QString searchIndexPhrase(const QString& text)
{
    QString quoted = text;
    // Doubling each quote keeps it inside the phrase: a"b becomes "a""b".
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
    // The select's single bound phrase moves with its text, so the condition must be appended
    // wherever its `?` is to be bound.
    return Sql(QStringLiteral("id in (") + rows->text + u')', rows->values);
}

} // namespace data
