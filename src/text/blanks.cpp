/*
 * Strips or deletes ASCII spaces and full-width spaces (U+3000) in text; both functions share the
 * one isBlank test.
 */
#include "text/blanks.h"

namespace text {
namespace {

bool isBlank(QChar c)
{
    return c == QChar(0x20) || c == QChar(0x3000);
}

} // namespace

QString trimBlanks(const QString& value)
{
    // The kept range is [first, last); an empty or all-blank value ends with first == last and
    // gives the empty text.
    qsizetype first = 0, last = value.size();
    while (first < last && isBlank(value[first]))
        ++first;
    while (last > first && isBlank(value[last - 1]))
        --last;
    return value.mid(first, last - first);
}

QString removeBlanks(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value)
        if (!isBlank(c))
            out += c;
    return out;
}

} // namespace text
