/*
 * Holds one query's column names and rows as text, with a 1-based cursor that starts at 0, before
 * the first row; read finds a column through findColumn and gives the cell of the current or a
 * given row, and close empties both and resets the cursor.
 */
#include "data/recordset.h"

#include <algorithm>

namespace data {

RecordSet::RecordSet(QStringList columns, std::vector<QStringList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

bool RecordSet::next()
{
    // The cursor stops at count() + 1: with two rows, calls give 1 and 2 (true), then 3 (false),
    // and every later call stays at 3.
    if (position_ > count())
        return false;
    ++position_;
    return position_ <= count();
}

int findColumn(const QStringList& columns, const QString& column)
{
    for (int i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        if (name.size() != column.size())
            continue;
        bool same = true;
        for (int c = 0; c < name.size() && same; ++c) {
            const QChar a = name[c], b = column[c];
            // ASCII letters ignore case; every other character must match exactly.
            same = a == b || (a.unicode() < 128 && b.unicode() < 128 && a.toLower() == b.toLower());
        }
        if (same)
            return i;
    }
    return -1;
}

int RecordSet::columnIndex(const QString& column) const
{
    return findColumn(columns_, column);
}

QString RecordSet::read(const QString& column) const
{
    return read(position_, column);
}

QString RecordSet::read(int row, const QString& column) const
{
    if (row < 1 || row > count())
        return {};
    const int index = columnIndex(column);
    if (index < 0)
        return {};
    return rows_[size_t(row - 1)].value(index);
}

void RecordSet::reverseRows()
{
    std::reverse(rows_.begin(), rows_.end());
}

void RecordSet::close()
{
    columns_.clear();
    rows_.clear();
    position_ = 0;
}

} // namespace data
