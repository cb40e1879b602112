// The multi-column list: rows, cells, data and selection counted from 1, and a cut-off cell's tooltip.

#include "support/fixtures.h"

#include "ui/multi_column_list.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace testing_support;

namespace {

TEST(MultiColumnList, KeepsRowsCellsAndSelectionAsSet)
{
    ui::MultiColumnList list;
    // The third column is given no width. Titles count columns from 1 but columnWidth is the
    // view's own count from 0, so columnWidth(1) is 乙's 60 while columnTitle(2) is 乙.
    list.setColumns({{QStringLiteral("甲"), 40}, {QStringLiteral("乙"), 60}, {QStringLiteral("丙")}});
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnTitle(2), QStringLiteral("乙"));
    EXPECT_EQ(list.columnWidth(1), 60);

    // appendRow returns the new row's number, counted from 1. The fourth text has no column, so it
    // is dropped, and cell(1, 4) reads empty below.
    EXPECT_EQ(list.appendRow({QStringLiteral("1"), QStringLiteral("一"), QString(), QStringLiteral("extra")}), 1);
    EXPECT_EQ(list.appendRow(), 2);
    list.setCell(2, 3, QStringLiteral("三"));
    // There are only two rows, so this cell is outside the rows and is ignored; rowCount stays 2.
    list.setCell(3, 1, QStringLiteral("no such row"));
    list.setCell(1, 2, QStringLiteral("壹"));
    list.setCellData(2, 1, Qt::UserRole, 42);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("壹"));
    EXPECT_EQ(list.cell(1, 4), QString());
    EXPECT_EQ(list.cell(2, 1), QString());
    EXPECT_EQ(list.cell(2, 3), QStringLiteral("三"));
    EXPECT_EQ(list.cellData(2, 1, Qt::UserRole).toInt(), 42);
    // The model underneath counts from 0, so cell (1, 2) is the model's index(0, 1).
    EXPECT_EQ(list.model()->data(list.model()->index(0, 1)).toString(), QStringLiteral("壹")) << "what the view draws";

    // 0 means no row is selected.
    EXPECT_EQ(list.selectedRow(), 0);
    list.selectRow1(2);
    EXPECT_EQ(list.selectedRow(), 2);
    // Removing row 1 makes the old row 2 become row 1, with its texts and its UserRole data.
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(1, 3), QStringLiteral("三"));
    EXPECT_EQ(list.cellData(1, 1, Qt::UserRole).toInt(), 42) << "the data moves with its row";
    // Asking for a row past rowCount leaves nothing selected.
    list.selectRow1(5);
    EXPECT_EQ(list.selectedRow(), 0);

    // Setting the columns again keeps the row count but not the cell texts.
    list.setColumns({{QStringLiteral("丁")}});
    EXPECT_EQ(list.rowCount(), 1) << "new columns keep the rows, emptied";
    EXPECT_EQ(list.cell(1, 1), QString());
    list.removeAllRows();
    EXPECT_EQ(list.rowCount(), 0);
}

// A list without pages is filled straight from its query: every row in the database's order,
// each field as its list shows it; a query that fails lists nothing.

TEST(MultiColumnList, ACellItsColumnCutsOffShowsItsWholeTextOnHover)
{
    // The widths the windows give these columns; they stay as they are.
    const struct {
        // The column title, also used as the trace label for the case.
        const char* what;
        // The column width in pixels; it is asserted unchanged before the hover.
        int width;
        const char* text;
        // Whether the text is expected not to fit its width, which is what makes a tooltip appear.
        bool cutOff;
    } cases[] = {
        {"a 13-digit barcode in sale entry", 100, "6901234567892", true},
        {"an 18-digit ID in the member list", 100, "110101199001011234", true},
        {"a bill number in the sales list", 100, "YH-20261213001", true},
        {"an operator in the sales list", 55, "超级管理员", true},
        {"a short id", 45, "7", false},
        {"a paid word", 60, "已付", false},
    };
    ui::MultiColumnList list;
    QList<ui::Column> columns;
    QStringList cells;
    for (const auto& c : cases) {
        columns << ui::Column{QString::fromUtf8(c.what), c.width};
        cells << QString::fromUtf8(c.text);
    }
    list.setColumns(columns);
    // If the last section stretched, the 60-pixel column would widen to fill the view and its
    // width assertion would fail.
    list.horizontalHeader()->setStretchLastSection(false);
    list.appendRow(cells);
    // The six widths add up to 460 pixels, so at 800 wide every cell is on screen and can be
    // hovered.
    list.resize(800, 200);
    list.show();
    for (int column = 0; column < int(std::size(cases)); ++column) {
        SCOPED_TRACE(cases[column].what);
        ASSERT_EQ(list.columnWidth(column), cases[column].width);
        // A tooltip left over from the previous column would make isVisible true whatever this
        // hover does, so it is hidden first and the test waits until it is gone.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at = list.visualRect(list.model()->index(0, column)).center();
        // The help event carries both the viewport position and the global position, as a real
        // hover would.
        QHelpEvent hover(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &hover);
        EXPECT_EQ(QToolTip::isVisible(), cases[column].cutOff);
        if (cases[column].cutOff) {
            EXPECT_EQ(QToolTip::text(), cells[column]);
        }
    }
    // Over no cell, nothing.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // There is only one row, so y = 150 in a 200-high list lies below every cell.
    const QPoint below(10, 150);
    QHelpEvent hover(QEvent::ToolTip, below, list.viewport()->mapToGlobal(below));
    QApplication::sendEvent(list.viewport(), &hover);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
