#pragma once
// The rows of one query, read column by column by name.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

// Where a column name is among a query's columns: ASCII letters match in either case, the first
// match wins; -1 when none does.
int findColumn(const QStringList& columns, const QString& column);

class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, std::vector<QStringList> rows);

    // Rows the query gave: 0 for a query that could not be prepared.
    int count() const { return int(rows_.size()); }
    // Moves to the next row; the first call gives row 1. False past the last row.
    bool next();
    // Moves straight to a row, 1-based.
    void seek(int row) { position_ = row; }
    int position() const { return position_; }
    // The text of a column of the current row. Names match ASCII-case-insensitively and the
    // first match wins; NULL, an unknown name and no current row all read as the empty text.
    QString read(const QString& column) const;
    QString read(int row, const QString& column) const;
    const QStringList& columns() const { return columns_; }
    // Puts the rows in the opposite order, for a page read from the other end of its order.
    void reverseRows();
    void close();

private:
    int columnIndex(const QString& column) const;

    QStringList columns_;
    std::vector<QStringList> rows_;
    int position_ = 0;
};

} // namespace data
