/*
 * Keeps a list's rows as keys plus blocks of BlockRows rows that are read only when first reached.
 * replaceRows sizes blocks_ and unreadable_ to one slot per block. blockOf reads a missing block
 * through the stored reader, and text and number then pick the row out of it. A failed read marks
 * its block unreadable so that later view reads do not retry it; readEveryRow and copyRows try
 * every block that is still null again.
 */
#include "ui/keyed_rows.h"

namespace ui {

void KeyedRows::setTitles(const QStringList& titles)
{
    beginResetModel();
    titles_ = titles;
    endResetModel();
}

void KeyedRows::replaceRows(std::vector<qint64> keys, RowReader read)
{
    beginResetModel();
    keys_ = std::move(keys);
    read_ = std::move(read);
    // Rounds up, e.g. 600 keys give (600 + 255) / 256 = 3 blocks, the last holding 88 rows.
    const std::size_t blocks = (keys_.size() + BlockRows - 1) / BlockRows;
    blocks_.clear();
    blocks_.resize(blocks);
    unreadable_.assign(blocks, false);
    endResetModel();
}

bool KeyedRows::readBlock(std::size_t index) const
{
    const std::size_t from = index * BlockRows;
    // Only the last block is shorter: for block 2 of 600 keys, min(256, 600 - 512) = 88 keys.
    const std::span<const qint64> keys =
        std::span<const qint64>(keys_).subspan(from, std::min(BlockRows, keys_.size() - from));
    // A reader runs statements only, and lets no event in: nothing can replace the rows
    // while it reads.
    auto rows = std::make_unique<RowBlock>(RowBlock::BlockPiece);
    rows->reserve(keys.size());
    // A reader that returns true but gives a different number of rows also counts as a failure, so
    // every held block has exactly one row per key.
    const bool read = read_(keys, *rows) && rows->rowCount() == keys.size();
    // Success clears the flag, so a later retry from readEveryRow makes a block readable again.
    unreadable_[index] = !read;
    if (read) {
        rows->squeeze();
        blocks_[index] = std::move(rows);
    }
    return read;
}

const RowBlock* KeyedRows::blockOf(int row) const
{
    const std::size_t index = std::size_t(row) / BlockRows;
    if (!blocks_[index] && !unreadable_[index])
        readBlock(index);
    return blocks_[index].get();
}

QString KeyedRows::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const RowBlock* block = blockOf(row);
    const std::size_t at = std::size_t(row) % BlockRows;
    // A null block, or a row past its end, reads as an empty cell.
    return block && at < block->rowCount() ? QString::fromUtf8(ListRows::cellOf(block->rowBytes(at), column))
                                           : QString();
}

qint64 KeyedRows::key(int row) const
{
    return row >= 0 && row < rowCount() ? keys_[std::size_t(row)] : 0;
}

std::optional<text::Decimal> KeyedRows::number(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const RowBlock* block = blockOf(row);
    return block ? block->number(std::size_t(row) % BlockRows, column) : std::nullopt;
}

bool KeyedRows::readEveryRow() const
{
    bool whole = true;
    for (std::size_t index = 0; index < blocks_.size(); ++index)
        if (!blocks_[index])
            whole = readBlock(index) && whole;
    return whole;
}

bool KeyedRows::copyRows(RowBlock& rows) const
{
    if (!readEveryRow())
        return false;
    rows.reserve(keys_.size());
    for (std::size_t r = 0; r < keys_.size(); ++r) {
        // readEveryRow succeeded, so every block is non-null here.
        rows.copyRow(*blocks_[r / BlockRows], r % BlockRows);
        // Overwrites whatever key the copied row carried with the row's key from keys_.
        rows.setKey(keys_[r]);
    }
    return true;
}

int KeyedRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(keys_.size());
}

} // namespace ui
