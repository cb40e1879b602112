/*
 * Gathers rows as length-prefixed UTF-8 cells into large byte pieces and hands them to ListRows,
 * whose rows then view those bytes in place. RowBlock appends each row whole to the current piece
 * and records a Span for it; endRow fixes the size of the open row. ListRows::replaceRows takes
 * over the pieces and wraps each span with QByteArray::fromRawData, so pieces_ must stay alive as
 * long as those rows do. Keys and numbers travel in Values and end up in a row's key and extra
 * hash.
 */
#include "ui/list_rows.h"

#include <cstring>

namespace ui {
namespace {

void appendCell(QByteArray& cells, QByteArrayView utf8)
{
    const quint32 length = quint32(utf8.size());
    // The length is written in native byte order and read back the same way by cellOf, e.g. "ab"
    // takes 4 length bytes plus 2.
    cells.append(reinterpret_cast<const char*>(&length), sizeof length);
    cells.append(utf8.data(), utf8.size());
}

quint64 extraKey(int column, int role)
{
    // Column in the high 32 bits and role in the low 32, so each pair gets its own key, e.g.
    // column 1, role 5 gives 0x0000000100000005.
    return (quint64(quint32(column)) << 32) | quint32(role);
}

} // namespace

void RowBlock::beginRow()
{
    // Closes the previous row first, so its span gets its size before a new row starts.
    endRow();
    // A row is never split across pieces, so a piece may run past pieceSize_; the extra eighth
    // reserved takes up that overshoot.
    if (pieces_.empty() || pieces_.back().size() >= pieceSize_) {
        pieces_.emplace_back();
        pieces_.back().reserve(pieceSize_ + pieceSize_ / 8);
    }
    // The size stays 0 until endRow sets it.
    rows_.push_back({pieces_.size() - 1, pieces_.back().size(), 0});
    open_ = true;
}

void RowBlock::addCell(QByteArrayView utf8)
{
    appendCell(pieces_.back(), utf8);
}

RowBlock::Values& RowBlock::openValues()
{
    Q_ASSERT(open_);
    // Pads earlier rows with default Values (key 0, no numbers) so that values_ lines up with
    // rows_ by index.
    values_.resize(rows_.size());
    return values_.back();
}

void RowBlock::setKey(qint64 key)
{
    openValues().key = key;
}

void RowBlock::setNumber(int column, std::optional<text::Decimal> number)
{
    openValues().numbers.emplace_back(column, number);
}

void RowBlock::endRow()
{
    if (open_)
        rows_.back().size = pieces_.back().size() - rows_.back().from;
    open_ = false;
}

void RowBlock::squeeze()
{
    endRow();
    if (!pieces_.empty())
        pieces_.back().squeeze(); // the spans count from a piece's start, not its address
}

QByteArrayView RowBlock::rowBytes(std::size_t row) const
{
    const Span& span = rows_[row];
    // The open row's size is still 0, so its end is taken from the piece instead.
    const bool last = open_ && row + 1 == rows_.size();
    return QByteArrayView(pieces_[span.piece].constData() + span.from,
                          last ? pieces_.back().size() - span.from : span.size);
}

void RowBlock::copyRow(const RowBlock& from, std::size_t row)
{
    beginRow();
    const QByteArrayView cells = from.rowBytes(row);
    // The bytes are already encoded and are appended as they are.
    pieces_.back().append(cells.data(), cells.size());
    // values_ is empty or shorter when the source block held no typed values for that row.
    if (row < from.values_.size())
        openValues() = from.values_[row];
}

void ListRows::takeValues(Row& row, const RowBlock::Values& values)
{
    row.key = values.key;
    for (const auto& [column, number] : values.numbers)
        if (number)
            row.extra.insert(extraKey(column, NumberRole), QVariant::fromValue(*number));
}

std::optional<text::Decimal> RowBlock::number(std::size_t row, int column) const
{
    if (row >= values_.size())
        return std::nullopt;
    for (const auto& [c, number] : values_[row].numbers)
        if (c == column)
            return number;
    return std::nullopt;
}

QByteArrayView ListRows::cellOf(QByteArrayView cells, int column)
{
    qsizetype at = 0;
    for (int c = 0;; ++c) {
        // Running out of bytes gives an empty cell, so a row with no cells reads empty in every
        // column.
        if (at + qsizetype(sizeof(quint32)) > cells.size())
            return {};
        quint32 length;
        std::memcpy(&length, cells.constData() + at, sizeof length);
        at += sizeof length;
        if (c == column)
            return QByteArrayView(cells.constData() + at, length);
        at += length;
    }
}

QByteArray ListRows::encode(const QStringList& cells)
{
    QByteArray out;
    for (const QString& cell : cells)
        appendCell(out, cell.toUtf8());
    return out;
}

void ListRows::setTitles(const QStringList& titles)
{
    beginResetModel();
    titles_ = titles;
    // Clears each row's cells, extras and key alike.
    for (Row& row : rows_)
        row = Row{};
    endResetModel();
}

QString ListRows::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return QString::fromUtf8(cellOf(rows_[std::size_t(row)].cells, column));
}

void ListRows::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    Row& target = rows_[std::size_t(row)];
    QStringList cells;
    // Rebuilds the whole row, so the row then holds its own bytes instead of viewing pieces_.
    for (int c = 0; c < columnCount(); ++c)
        cells << (c == column ? text : QString::fromUtf8(cellOf(target.cells, c)));
    target.cells = encode(cells);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

qint64 ListRows::key(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return rows_[std::size_t(row)].key;
}

std::optional<text::Decimal> ListRows::number(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const QVariant value = rows_[std::size_t(row)].extra.value(extraKey(column, NumberRole));
    return value.isValid() ? std::optional(value.value<text::Decimal>()) : std::nullopt;
}

QVariant ListRows::extra(int row, int column, int role) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return rows_[std::size_t(row)].extra.value(extraKey(column, role));
}

void ListRows::setExtra(int row, int column, int role, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    rows_[std::size_t(row)].extra.insert(extraKey(column, role), value);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {role});
}

void ListRows::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int now = rowCount();
    if (rows < now) {
        beginRemoveRows({}, rows, now - 1);
        rows_.resize(std::size_t(rows));
        // Pieces are freed only when no row is left that may view them.
        if (rows_.empty())
            pieces_.clear();
        endRemoveRows();
    } else if (rows > now) {
        beginInsertRows({}, now, rows - 1);
        // New rows have no cells and key 0.
        rows_.resize(std::size_t(rows));
        endInsertRows();
    }
}

void ListRows::insertRowAt(int row, const QStringList& cells)
{
    // Out-of-range positions go to the nearest end, e.g. -3 inserts first.
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    // Cells beyond columnCount are dropped.
    rows_.insert(rows_.begin() + row, Row{encode(cells.mid(0, columnCount())), {}});
    endInsertRows();
}

void ListRows::removeRowAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ListRows::replaceRows(RowBlock&& block)
{
    // Removes the old rows before their pieces are released.
    setRowCount(0);
    pieces_.clear();
    // Closes the block's last row so its span has a size.
    block.endRow();
    if (block.rows_.empty())
        return;
    // The pieces change hands whole: the views below stay on the same bytes.
    pieces_ = std::move(block.pieces_);
    beginInsertRows({}, 0, int(block.rows_.size()) - 1);
    rows_.reserve(block.rows_.size());
    for (std::size_t r = 0; r < block.rows_.size(); ++r) {
        const RowBlock::Span& span = block.rows_[r];
        rows_.push_back(Row{QByteArray::fromRawData(pieces_[span.piece].constData() + span.from, span.size), {}});
        if (r < block.values_.size())
            takeValues(rows_.back(), block.values_[r]);
    }
    // The block is left with no rows, since its pieces were moved out.
    block.rows_.clear();
    block.values_.clear();
    endInsertRows();
}

int ListRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(rows_.size());
}

} // namespace ui
