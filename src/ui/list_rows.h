#pragma once
// The editable rows behind a multi-column list: each row's cells kept as one block of UTF-8
// bytes, made into texts only when the view draws a cell or a caller reads one, so that a list
// of hundreds of thousands of rows costs little more than its texts. (Rows known by their keys
// alone are the read-only keyed_rows.h.) Behind the texts, a row keeps its key (the record's
// id) and the numbers behind the cells that show one, under KeyRole and NumberRole: a window
// reads those, never a number or an id out of what is shown.

#include "ui/rows_model.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

namespace ui {

// Rows being gathered, cell by cell, before they go into a list in one step.
class RowBlock {
public:
    // Bytes are gathered in pieces of about this size: a megabyte for a whole listing, less for
    // the few hundred rows of a block read as a list shows them.
    static constexpr qsizetype ListingPiece = qsizetype(1) << 20;
    static constexpr qsizetype BlockPiece = qsizetype(64) << 10;
    explicit RowBlock(qsizetype pieceSize = ListingPiece) : pieceSize_(pieceSize) {}
    void reserve(std::size_t rows) { rows_.reserve(rows); }
    void beginRow();
    void addCell(QByteArrayView utf8);
    void addCell(const QString& text) { addCell(QByteArrayView(text.toUtf8())); }
    // The key of the row being gathered, and the number behind one of its cells.
    void setKey(qint64 key);
    void setNumber(int column, std::optional<text::Decimal> number);
    // Appends a copy of another block's row, cells and all.
    void copyRow(const RowBlock& from, std::size_t row);
    std::size_t rowCount() const { return rows_.size(); }
    // A row's cells, encoded as a list row holds them.
    QByteArrayView rowBytes(std::size_t row) const;
    // The number kept behind a row's cell; none when it keeps none.
    std::optional<text::Decimal> number(std::size_t row, int column) const;
    // The last piece given back what it holds unused, once the block is whole.
    void squeeze();

private:
    friend class ListRows;
    // Where a row lies: in which piece, from which byte, how many.
    struct Span {
        std::size_t piece;
        qsizetype from;
        qsizetype size;
    };
    void endRow();
    // The typed values of the row being gathered, made when it is given one.
    struct Values {
        qint64 key = 0;
        std::vector<std::pair<int, std::optional<text::Decimal>>> numbers;
    };
    Values& openValues();

    // The rows' bytes, in pieces filled one after the other, each row whole in one piece: one
    // allocation a piece rather than one a row.
    qsizetype pieceSize_;
    std::vector<QByteArray> pieces_;
    std::vector<Span> rows_;
    // Empty while no row has a typed value; then one a row.
    std::vector<Values> values_;
    bool open_ = false;
};

class ListRows : public RowsModel {
    Q_OBJECT
public:
    explicit ListRows(QObject* parent = nullptr) : RowsModel(parent) {}

    // New column titles; every cell is emptied, the rows stay.
    void setTitles(const QStringList& titles);

    // The text of a cell of a row's encoded cells, from 0.
    static QByteArrayView cellOf(QByteArrayView cells, int column);

    // Rows and columns from 0, as the view counts them.
    QString text(int row, int column) const override;
    void setText(int row, int column, const QString& text);
    QVariant extra(int row, int column, int role) const override;
    void setExtra(int row, int column, int role, const QVariant& value);
    void setRowCount(int rows);
    void insertRowAt(int row, const QStringList& cells);
    void removeRowAt(int row);
    // Every row replaced by the block's.
    void replaceRows(RowBlock&& block);

    // The row's key, 0 when it has none; the number behind a cell, none when it has none.
    qint64 key(int row) const override;
    std::optional<text::Decimal> number(int row, int column) const override;

    int rowCount(const QModelIndex& parent = {}) const override;

private:
    struct Row {
        QByteArray cells; // each cell: its length as 4 bytes, then its bytes
        QHash<quint64, QVariant> extra; // the numbers among them, under NumberRole
        qint64 key = 0;
    };
    // Gives a held row the typed values gathered with it.
    static void takeValues(Row& row, const RowBlock::Values& values);
    static QByteArray encode(const QStringList& cells);

    std::vector<Row> rows_;
    // The pieces of the last block the rows were replaced by: rows from it view their bytes
    // there (a row changed since holds its own).
    std::vector<QByteArray> pieces_;
};

} // namespace ui
