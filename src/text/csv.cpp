/*
 * Builds a CSV export as GB18030 bytes. csvFile writes the title as a single field, then the
 * header line unguarded, then each row line with guards on. line joins cells with commas and
 * chooses, cell by cell, whether field puts the apostrophe in front. field encodes first and
 * quotes the bytes afterwards.
 */
#include "text/csv.h"

#include "text/gb18030.h"
#include "text/number.h"

namespace text {
namespace {

const QByteArray LineEnd = "\r\n";

QByteArray field(const QString& cell, bool guarded)
{
    // The apostrophe is added before the quoting test, so a quoted cell keeps it inside the
    // quotes.
    const QString shown = guarded ? QLatin1Char('\'') + cell : cell;
    QByteArray bytes = toGb18030(shown);
    if (shown.contains(QLatin1Char(',')) || shown.contains(QLatin1Char('"'))
        || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r'))) {
        // Doubling the quote byte after encoding works because GB18030 trail bytes never take the
        // value 0x22.
        bytes.replace('"', "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray line(const QStringList& cells, bool guardCells)
{
    QByteArray out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        const QString& cell = cells[i];
        // The number guard skips index 0, the row's first cell, while the formula guard covers
        // every cell; the title and header pass false and never get the apostrophe.
        out += field(cell, guardCells && (needsFormulaGuard(cell) || (i > 0 && needsNumberGuard(cell))));
    }
    return out;
}

} // namespace

bool needsNumberGuard(const QString& cell)
{
    // A heuristic on how a spreadsheet will read the cell, not money: a double is enough.
    return readNumber(cell) > 0.0000001 && toGb18030(cell).size() >= 12;
}

bool needsFormulaGuard(const QString& cell)
{
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('@')
        || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
        return true;
    if (first != QLatin1Char('-'))
        return false;
    // A negative number: a minus, digits and at most one point, with a digit somewhere.
    bool digit = false;
    bool point = false;
    for (qsizetype i = 1; i < cell.size(); ++i) {
        const QChar c = cell[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return true;
    }
    // "-" or "-." has no digit and is guarded; "-12.5" is not; "-1-2" was already guarded by the
    // loop.
    return !digit;
}

QByteArray csvFile(const QString& title, const QStringList& header, const QList<QStringList>& rows)
{
    QByteArray out = field(title, false) + LineEnd + line(header, false);
    for (const QStringList& row : rows)
        out += LineEnd + line(row, true);
    return out;
}

} // namespace text
