#pragma once
// The multi-column list: rows and columns counted from 1, whole rows selected, read-only cells.
// Tab leaves it for the next control (the arrow keys move within it), and a cell its column cuts
// off shows its whole text as a tooltip. A view over light rows (see list_rows.h): no widget
// item per cell, so a list may hold hundreds of thousands of rows.

#include "ui/list_rows.h"

#include <QTableView>

namespace ui {

struct Column {
    QString title;
    int width = 45;
};

class MultiColumnList : public QTableView {
    Q_OBJECT
public:
    explicit MultiColumnList(QWidget* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    void removeAllRows() { rows_->setRowCount(0); }
    // Appends a row and gives its number.
    int appendRow(const QStringList& cells = {});
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // More than the text of a cell, under a role of the caller's (an id behind a shown name).
    void setCellData(int row, int column, int role, const QVariant& value);
    QVariant cellData(int row, int column, int role) const;
    QString columnTitle(int column) const;
    // The row's key, 0 when it has none; the number behind a cell, none when it keeps none.
    qint64 rowKey(int row) const { return rows_->key(row - 1); }
    std::optional<text::Decimal> number(int row, int column) const { return rows_->number(row - 1, column - 1); }
    // The selected row, 0 when none is.
    int selectedRow() const;
    void selectRow1(int row);
    // Every row replaced by the block's, drawn once.
    void replaceRows(RowBlock&& rows);
    // Every row replaced by one row per key, read a block of keys at a time as the view
    // reaches them (see ListRows).
    void replaceRows(std::vector<qint64> keys, ListRows::RowReader read);
    // Reads every row not read yet; false when some could not be read.
    bool readEveryRow() const { return rows_->readEveryRow(); }

    // Typing over the list goes to a row starting with the text, but not in a list whose rows
    // are read as the view reaches them: the search would read every one of them.
    void keyboardSearch(const QString& search) override;

    // Counted as a table counts them: rows from 0 for removeRow.
    int rowCount() const { return rows_->rowCount(); }
    int columnCount() const { return rows_->columnCount(); }
    void setRowCount(int rows) { rows_->setRowCount(rows); }
    void removeRow(int row) { rows_->removeRowAt(row); }

signals:
    void rowDoubleClicked(int row);
    void rowReleased(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    ListRows* rows_;
};

} // namespace ui
