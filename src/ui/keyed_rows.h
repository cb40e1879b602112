#pragma once
// The read-only rows of a list known by their keys alone: a block of rows is read when the view
// (or a caller) first reaches one of its rows, so that hundreds of thousands of rows cost
// little more than their keys until they are shown. A list shows these or its editable rows
// (list_rows.h), never both.

#include "ui/list_rows.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ui {

class KeyedRows : public RowsModel {
    Q_OBJECT
public:
    explicit KeyedRows(QObject* parent = nullptr) : RowsModel(parent) {}

    // Reads the rows of a block of keys into `rows`, one row per key in the keys' order (a key
    // whose row is gone gives a row of empty cells); false when they cannot be read, which
    // leaves the block's rows empty.
    using RowReader = std::function<bool(std::span<const qint64> keys, RowBlock& rows)>;
    static constexpr std::size_t BlockRows = 256;

    void setTitles(const QStringList& titles);
    // Every row replaced by one row per key, read through `read` a block of keys at a time
    // when one of its rows is first shown or read.
    void replaceRows(std::vector<qint64> keys, RowReader read);
    void clear() { replaceRows({}, {}); }

    // Rows and columns from 0, as the view counts them; a row's block is read first when it
    // has not been tried.
    QString text(int row, int column) const override;
    qint64 key(int row) const override;
    std::optional<text::Decimal> number(int row, int column) const override;
    // Reads every row not read yet, trying again the blocks that could not be read; false when
    // some still cannot be.
    bool readEveryRow() const;
    // Every row, read, into `rows`; false, with nothing gathered, when some cannot be read.
    bool copyRows(RowBlock& rows) const;

    int rowCount(const QModelIndex& parent = {}) const override;

private:
    // Reads block `index`; false when it cannot be read.
    bool readBlock(std::size_t index) const;
    // The block of a row, read first when it has not been tried; null when it cannot be read.
    const RowBlock* blockOf(int row) const;

    std::vector<qint64> keys_;
    RowReader read_;
    // Reading a block is no change the view sees, so it happens on a const read.
    mutable std::vector<std::unique_ptr<RowBlock>> blocks_; // null until read
    // Blocks that could not be read: their rows show empty, and only readEveryRow tries them
    // again (a drawing that did would wait for the database at every repaint).
    mutable std::vector<bool> unreadable_;
};

} // namespace ui
