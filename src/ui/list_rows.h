#pragma once
// The rows behind a multi-column list: each row's cells kept as one block of UTF-8 bytes, made
// into texts only when the view draws a cell or a caller reads one, so that a list of hundreds
// of thousands of rows costs little more than its texts.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <vector>

namespace ui {

// Rows being gathered, cell by cell, before they go into a list in one step.
class RowBlock {
public:
    void reserve(std::size_t rows) { rows_.reserve(rows); }
    void beginRow();
    void addCell(QByteArrayView utf8);
    void addCell(const QString& text) { addCell(QByteArrayView(text.toUtf8())); }

private:
    friend class ListRows;
    // Where a row lies: in which piece, from which byte, how many.
    struct Span {
        std::size_t piece;
        qsizetype from;
        qsizetype size;
    };
    void endRow();

    // The rows' bytes, in pieces of about a megabyte filled one after the other, each row whole
    // in one piece: one allocation a piece rather than one a row.
    std::vector<QByteArray> pieces_;
    std::vector<Span> rows_;
    bool open_ = false;
};

class ListRows : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListRows(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // New column titles; every cell is emptied, the rows stay.
    void setTitles(const QStringList& titles);
    QString title(int column) const { return titles_.value(column); }

    // Rows and columns from 0, as the view counts them.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QVariant extra(int row, int column, int role) const;
    void setExtra(int row, int column, int role, const QVariant& value);
    void setRowCount(int rows);
    void insertRowAt(int row, const QStringList& cells);
    void removeRowAt(int row);
    // Every row replaced by the block's.
    void replaceRows(RowBlock&& block);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        QByteArray cells; // each cell: its length as 4 bytes, then its bytes
        QHash<quint64, QVariant> extra;
    };
    static QByteArrayView cellOf(const QByteArray& cells, int column);
    static QByteArray encode(const QStringList& cells);

    QStringList titles_;
    std::vector<Row> rows_;
    // The pieces of the last block the rows were replaced by: rows from it view their bytes
    // there (a row changed since holds its own).
    std::vector<QByteArray> pieces_;
};

} // namespace ui
