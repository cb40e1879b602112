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
    qsizetype first = 0, last = value.size();
    while (first < last && isBlank(value[first]))
        ++first;
    while (last > first && isBlank(value[last - 1]))
        --last;
    return value.mid(first, last - first);
}

QString removeAllBlanks(const QString& value)
{
    QString out = value;
    out.removeIf(isBlank);
    return out;
}

} // namespace text
