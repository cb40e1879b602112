#pragma once
// The multi-column list: rows and columns counted from 1, whole rows selected, read-only cells.
// Tab leaves it for the next control (the arrow keys move within it), and a cell its column cuts
// off shows its whole text as a tooltip.

#include <QTableWidget>

namespace ui {

struct Column {
    QString title;
    int width = 45;
};

class MultiColumnList : public QTableWidget {
    Q_OBJECT
public:
    explicit MultiColumnList(QWidget* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    void removeAllRows() { setRowCount(0); }
    // Appends a row and gives its number.
    int appendRow(const QStringList& cells = {});
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    QString columnTitle(int column) const;
    // The selected row, 0 when none is.
    int selectedRow() const;
    void selectRow1(int row);

signals:
    void rowDoubleClicked(int row);
    void rowReleased(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

} // namespace ui
