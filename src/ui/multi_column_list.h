#pragma once
// The multi-column list: rows and columns counted from 1 everywhere, whole rows selected,
// read-only cells. Tab leaves it for the next control (the arrow keys move within it), and a
// cell its column cuts off shows its whole text as a tooltip. A view over light rows: its
// editable rows (list_rows.h), or rows known by their keys and read as they are reached
// (keyed_rows.h), one or the other shown; no widget item per cell, so a list may hold hundreds
// of thousands of rows.

#include "ui/keyed_rows.h"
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
    void removeAllRows() { setRowCount(0); }
    // Appends a row and gives its number.
    int appendRow(const QStringList& cells = {});
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // More than the text of a cell, under a role of the caller's (an id behind a shown name).
    void setCellData(int row, int column, int role, const QVariant& value);
    QVariant cellData(int row, int column, int role) const;
    QString columnTitle(int column) const;
    // The row's key, 0 when it has none; the number behind a cell, none when it keeps none.
    qint64 rowKey(int row) const;
    std::optional<text::Decimal> number(int row, int column) const;
    // The selected row, 0 when none is.
    int selectedRow() const;
    void selectRow1(int row);
    // Every row replaced by the block's, drawn once.
    void replaceRows(RowBlock&& rows);
    // Every row replaced by one row per key, read a block of keys at a time as the view
    // reaches them (see KeyedRows).
    void replaceRows(std::vector<qint64> keys, KeyedRows::RowReader read);
    // Reads every row not read yet; false when some could not be read.
    bool readEveryRow() const { return !showsKeyedRows() || keyed_->readEveryRow(); }

    // Typing over the list goes to a row starting with the text, but not in a list whose rows
    // are read as the view reaches them: the search would read every one of them.
    void keyboardSearch(const QString& search) override;

    int rowCount() const;
    int columnCount() const { return int(titles_.size()); }
    // Changing rows known by their keys reads every one of them into editable rows first; rows
    // that cannot all be read are left as they are.
    void setRowCount(int rows);
    void removeRow(int row);

signals:
    void rowDoubleClicked(int row);
    void rowReleased(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool showsKeyedRows() const { return model() == keyed_; }
    // Shows the editable rows or the keyed ones; the columns keep their widths.
    void showRows(QAbstractItemModel* rows);
    // The editable rows, shown; nullptr when keyed rows cannot all be read into them.
    ListRows* editableRows();

    ListRows* rows_;
    KeyedRows* keyed_;
    QStringList titles_;
    QList<int> widths_;
};

} // namespace ui
