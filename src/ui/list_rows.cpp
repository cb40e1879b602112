#include "ui/list_rows.h"

#include <cstring>

namespace ui {
namespace {

void appendCell(QByteArray& cells, QByteArrayView utf8)
{
    const quint32 length = quint32(utf8.size());
    cells.append(reinterpret_cast<const char*>(&length), sizeof length);
    cells.append(utf8.data(), utf8.size());
}

quint64 extraKey(int column, int role)
{
    return (quint64(quint32(column)) << 32) | quint32(role);
}

} // namespace

void RowBlock::beginRow()
{
    endRow();
    if (pieces_.empty() || pieces_.back().size() >= pieceSize_) {
        pieces_.emplace_back();
        pieces_.back().reserve(pieceSize_ + pieceSize_ / 8);
    }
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
    const bool last = open_ && row + 1 == rows_.size();
    return QByteArrayView(pieces_[span.piece].constData() + span.from,
                          last ? pieces_.back().size() - span.from : span.size);
}

void RowBlock::copyRow(const RowBlock& from, std::size_t row)
{
    beginRow();
    const QByteArrayView cells = from.rowBytes(row);
    pieces_.back().append(cells.data(), cells.size());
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

QByteArrayView ListRows::cellOf(QByteArrayView cells, int column)
{
    qsizetype at = 0;
    for (int c = 0;; ++c) {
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
    heldUnreadable_ = false;
    if (keyed_) {
        rows_.assign(keyed_->keys.size(), Row{});
        keyed_.reset();
    }
    for (Row& row : rows_)
        row = Row{};
    endResetModel();
}

QString ListRows::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    if (keyed_)
        return QString::fromUtf8(cellOf(keyedRow(row), column));
    return QString::fromUtf8(cellOf(rows_[std::size_t(row)].cells, column));
}

void ListRows::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    holdKeyedRows();
    Row& target = rows_[std::size_t(row)];
    QStringList cells;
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
    return keyed_ ? keyed_->keys[std::size_t(row)] : rows_[std::size_t(row)].key;
}

std::optional<text::Decimal> ListRows::number(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    if (keyed_) {
        keyedRow(row); // its block read
        const RowBlock* block = keyed_->blocks[std::size_t(row) / KeyedBlockRows].get();
        const std::size_t at = std::size_t(row) % KeyedBlockRows;
        if (!block || at >= block->values_.size())
            return std::nullopt;
        for (const auto& [c, number] : block->values_[at].numbers)
            if (c == column)
                return number;
        return std::nullopt;
    }
    const QVariant value = rows_[std::size_t(row)].extra.value(extraKey(column, NumberRole));
    return value.isValid() ? std::optional(value.value<text::Decimal>()) : std::nullopt;
}

QVariant ListRows::extra(int row, int column, int role) const
{
    if (row < 0 || row >= rowCount() || keyed_)
        return {};
    return rows_[std::size_t(row)].extra.value(extraKey(column, role));
}

void ListRows::setExtra(int row, int column, int role, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    holdKeyedRows();
    rows_[std::size_t(row)].extra.insert(extraKey(column, role), value);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {role});
}

void ListRows::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == 0)
        heldUnreadable_ = false;
    const int now = rowCount();
    if (keyed_ && rows == 0) {
        // Emptied: no row needs reading for that.
        beginRemoveRows({}, 0, now - 1);
        keyed_.reset();
        endRemoveRows();
        return;
    }
    holdKeyedRows();
    if (rows < now) {
        beginRemoveRows({}, rows, now - 1);
        rows_.resize(std::size_t(rows));
        if (rows_.empty())
            pieces_.clear();
        endRemoveRows();
    } else if (rows > now) {
        beginInsertRows({}, now, rows - 1);
        rows_.resize(std::size_t(rows));
        endInsertRows();
    }
}

void ListRows::insertRowAt(int row, const QStringList& cells)
{
    row = std::clamp(row, 0, rowCount());
    holdKeyedRows();
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, Row{encode(cells.mid(0, columnCount())), {}});
    endInsertRows();
}

void ListRows::removeRowAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    holdKeyedRows();
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ListRows::replaceRows(RowBlock&& block)
{
    setRowCount(0);
    pieces_.clear();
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
    block.rows_.clear();
    block.values_.clear();
    endInsertRows();
}

void ListRows::replaceRows(std::vector<qint64> keys, RowReader read)
{
    setRowCount(0);
    pieces_.clear();
    if (keys.empty())
        return;
    const std::size_t blocks = (keys.size() + KeyedBlockRows - 1) / KeyedBlockRows;
    beginInsertRows({}, 0, int(keys.size()) - 1);
    keyed_ = KeyedRows{std::move(keys), std::move(read), {}, {}};
    keyed_->blocks.resize(blocks);
    keyed_->unreadable.resize(blocks);
    endInsertRows();
}

bool ListRows::readBlock(std::size_t index) const
{
    KeyedRows& keyed = *keyed_;
    const std::size_t from = index * KeyedBlockRows;
    const std::span<const qint64> keys =
        std::span<const qint64>(keyed.keys).subspan(from, std::min(KeyedBlockRows, keyed.keys.size() - from));
    // A reader runs statements only, and lets no event in: nothing can replace the rows
    // while it reads.
    auto rows = std::make_unique<RowBlock>(RowBlock::BlockPiece);
    rows->reserve(keys.size());
    const bool read = keyed.read(keys, *rows) && rows->rowCount() == keys.size();
    keyed.unreadable[index] = !read;
    if (read) {
        rows->squeeze();
        keyed.blocks[index] = std::move(rows);
    }
    return read;
}

QByteArrayView ListRows::keyedRow(int row) const
{
    KeyedRows& keyed = *keyed_;
    const std::size_t index = std::size_t(row) / KeyedBlockRows;
    if (!keyed.blocks[index] && !keyed.unreadable[index])
        readBlock(index);
    const RowBlock* block = keyed.blocks[index].get();
    const std::size_t at = std::size_t(row) % KeyedBlockRows;
    return block && at < block->rowCount() ? block->rowBytes(at) : QByteArrayView();
}

bool ListRows::readEveryRow() const
{
    if (!keyed_)
        return !heldUnreadable_;
    bool whole = true;
    for (std::size_t index = 0; index < keyed_->blocks.size(); ++index)
        if (!keyed_->blocks[index])
            whole = readBlock(index) && whole;
    return whole;
}

void ListRows::holdKeyedRows()
{
    if (!keyed_)
        return;
    heldUnreadable_ = !readEveryRow();
    KeyedRows keyed = std::move(*keyed_);
    keyed_.reset();
    rows_.clear();
    rows_.reserve(keyed.keys.size());
    pieces_.clear();
    for (std::size_t index = 0; index < keyed.blocks.size(); ++index) {
        const std::size_t rows = std::min(KeyedBlockRows, keyed.keys.size() - index * KeyedBlockRows);
        RowBlock* block = keyed.blocks[index].get();
        for (std::size_t r = 0; r < rows; ++r) {
            const QByteArrayView cells = block ? block->rowBytes(r) : QByteArrayView();
            rows_.push_back(Row{QByteArray::fromRawData(cells.data(), cells.size()), {}});
            if (block && r < block->values_.size())
                takeValues(rows_.back(), block->values_[r]);
            rows_.back().key = keyed.keys[index * KeyedBlockRows + r];
        }
        // The bytes change hands whole: the rows above stay on them.
        if (block)
            for (QByteArray& piece : block->pieces_)
                pieces_.push_back(std::move(piece));
    }
}

int ListRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return keyed_ ? int(keyed_->keys.size()) : int(rows_.size());
}

int ListRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    if (role == KeyRole)
        return key(index.row());
    if (role == NumberRole) {
        const std::optional<text::Decimal> n = number(index.row(), index.column());
        return n ? QVariant::fromValue(*n) : QVariant();
    }
    return extra(index.row(), index.column(), role);
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListRows::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
