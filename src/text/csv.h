#pragma once
// The CSV files a list is exported to: a title line, the column titles, then the rows as the
// list shows them, in GB18030 (GBK's bytes for every GBK character), lines ended by CR LF
// and no line end after the last.
//
// A cell holding a comma, a double quote or a line break is quoted as CSV readers expect. A
// long number (above 0.0000001 and 12 bytes or more) other than a row's first cell gets an
// apostrophe in front, so that a spreadsheet keeps its digits instead of showing 6.9E+12.
// Any cell that a spreadsheet would take as a formula (see needsFormulaGuard) gets the same
// apostrophe, so that opening an export runs nothing a name or remark holds.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace text {

QByteArray csvFile(const QString& title, const QStringList& header, const QList<QStringList>& rows);

// Whether a cell gets the apostrophe (never a row's first cell; that is the caller's rule).
bool needsNumberGuard(const QString& cell);

// Whether a cell begins as a spreadsheet formula does: `=`, `+`, `@`, a tab or a carriage
// return, or `-` when the cell is not a plain negative number (-12.5 stays a number).
bool needsFormulaGuard(const QString& cell);

} // namespace text
