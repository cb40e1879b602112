/*
 * Makes a LIKE condition that finds the typed text anywhere in a column, with its wildcard
 * characters escaped.
 */
#include "data/contains_text.h"

namespace data {

Sql containsText(const QString& column, const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Typed "50%" becomes "50\%", which matches only a literal percent sign.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return Sql(column + QStringLiteral(" like '%' || ? || '%' escape '\\'"), {escaped});
}

} // namespace data
