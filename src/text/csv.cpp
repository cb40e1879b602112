#include "text/csv.h"

#include "text/gb18030.h"
#include "text/number.h"

namespace text {
namespace {

const QByteArray LineEnd = "\r\n";

QByteArray field(const QString& cell, bool guarded)
{
    const QString shown = guarded ? QLatin1Char('\'') + cell : cell;
    QByteArray bytes = toGb18030(shown);
    if (shown.contains(QLatin1Char(',')) || shown.contains(QLatin1Char('"'))
        || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r'))) {
        bytes.replace('"', "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray line(const QStringList& cells, bool guardNumbers)
{
    QByteArray out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += field(cells[i], guardNumbers && i > 0 && needsNumberGuard(cells[i]));
    }
    return out;
}

} // namespace

bool needsNumberGuard(const QString& cell)
{
    // A heuristic on how a spreadsheet will read the cell, not money: a double is enough.
    return readNumber(cell) > 0.0000001 && toGb18030(cell).size() >= 12;
}

QByteArray csvFile(const QString& title, const QStringList& header, const QList<QStringList>& rows)
{
    QByteArray out = field(title, false) + LineEnd + line(header, false);
    for (const QStringList& row : rows)
        out += LineEnd + line(row, true);
    return out;
}

} // namespace text
