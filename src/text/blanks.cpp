#include "text/blanks.h"

namespace text {

QString trimBlanks(const QString& value)
{
    auto blank = [](QChar c) { return c == QChar(0x20) || c == QChar(0x3000); };
    qsizetype first = 0, last = value.size();
    while (first < last && blank(value[first]))
        ++first;
    while (last > first && blank(value[last - 1]))
        --last;
    return value.mid(first, last - first);
}

} // namespace text
