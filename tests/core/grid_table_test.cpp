// The grid print table: its file, its cells and sizes, merges, appended copies, paper and pages.

#include "support/database_fixture.h"
#include "text/grid_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using text::Cell;
using text::CellFormat;
using text::CellRange;
using text::GridTable;
using text::PageRows;
using text::PrintInf;

namespace {

// Three columns, four rows: a merged title, headings with a border, two body rows.
const char* const SmallTable = R"({
  "gridTable": 1,
  "print": {"paper": 87, "orientation": "portrait", "margins": [8, 5, 7, 4], "copies": 2,
            "rowsPerPage": 3},
  "columns": [30, 50.5, 20],
  "formats": {
    "plain": {"font": "WenQuanYi Micro Hei", "size": 9},
    "title": {"base": "plain", "size": 15, "bold": true, "align": "center"},
    "head":  {"base": "plain", "bold": true, "borders": [1, 0.5, 0.5, 2], "background": "#e8e8e8"},
    "money": {"base": "plain", "align": "right", "valign": "bottom", "color": "#202020"}
  },
  "rows": [
    {"height": 9, "format": "title", "cells": ["销售单"]},
    {"height": 6.5, "format": "head", "cells": ["名称", "数量", {"text": "金额", "format": "money"}]},
    {"format": "plain", "cells": ["苹果", null, {"format": "money"}]},
    {"height": 5}
  ],
  "merges": [{"row": 1, "column": 1, "columns": 3}, {"row": 3, "column": 2, "rows": 2}]
})";

// Checks GridTable, a print grid loaded from JSON text (SmallTable) either directly or through a
// file in a temporary directory. The tests cover how sizes, texts, formats that inherit through
// "base", merges and print settings are read. They check that a bad file is refused and leaves the
// table exactly as it was, and that editing cells and column widths ignores indices outside the
// grid. They also cover appending one table's rows below another's, paper size by orientation, and
// splitting rows into pages, either by rowsPerPage or by page height. Rows and columns are counted
// from 1 throughout.
class GridTableTest : public ::testing::Test {
protected:
    // Writes bytes to a file called name in the fixture's temporary directory and returns its
    // path. If the open fails, only a non-fatal expectation records it and the path is still
    // returned, so the load that follows fails too.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("t.grd"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Parses json from memory, without a file. If parsing fails, the parse error is attached to
    // the failed expectation and the returned table may be partly filled.
    GridTable loaded(const char* json = SmallTable)
    {
        GridTable table;
        QString error;
        EXPECT_TRUE(table.loadTableText(json, &error)) << error.toStdString();
        return table;
    }

    // Removed with the fixture, so each test writes into a directory of its own.
    QTemporaryDir dir;
};

// Builds the format that SmallTable's "plain" resolves to. Each expected format is built from it
// by changing only the fields its JSON sets, which is how "base": "plain" inherits.
CellFormat plainFormat()
{
    CellFormat format;
    format.font = QStringLiteral("WenQuanYi Micro Hei");
    format.size = 9;
    return format;
}

TEST_F(GridTableTest, LoadsSizesTextsFormatsMergesAndPrintSettingsFromAFile)
{
    GridTable table;
    ASSERT_TRUE(table.loadTableFile(write(SmallTable)));

    EXPECT_EQ(table.getTableRowCount(), 4);
    EXPECT_EQ(table.getTableColumnCount(), 3);
    // Widths are indexed from 1, so column 2 is the second entry of "columns", 50.5.
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(2), 50.5);
    EXPECT_DOUBLE_EQ(table.rowHeight(1), 9);
    // Row 3 lists no "height", so it gets DefaultRowHeight.
    EXPECT_DOUBLE_EQ(table.rowHeight(3), GridTable::DefaultRowHeight);
    EXPECT_DOUBLE_EQ(table.rowHeight(4), 5);

    EXPECT_EQ(table.cellText(1, 1), QStringLiteral("销售单"));
    EXPECT_EQ(table.cellText(2, 3), QStringLiteral("金额"));
    // A null entry in "cells" reads as empty text.
    EXPECT_EQ(table.cellText(3, 2), QString());

    CellFormat title = plainFormat();
    title.size = 15;
    title.bold = true;
    title.align = text::HAlign::Center;
    EXPECT_EQ(table.cell(1, 1).format, title);
    EXPECT_EQ(table.cell(1, 3).format, title) << "a row's format reaches the cells it does not list";
    CellFormat head = plainFormat();
    head.bold = true;
    head.borders = {1, 0.5, 0.5, 2};
    head.background = QStringLiteral("#e8e8e8");
    // "borders" [1, 0.5, 0.5, 2] keeps its four values in the same order, and the "base" fields
    // are merged in underneath.
    EXPECT_EQ(table.cell(2, 1).format, head);
    CellFormat money = plainFormat();
    money.align = text::HAlign::Right;
    money.valign = text::VAlign::Bottom;
    money.color = QStringLiteral("#202020");
    // A cell's own "format" replaces its row's format completely. "money" is based on "plain", so
    // this heading cell is not bold even though its row's "head" format is.
    EXPECT_EQ(table.cell(2, 3).format, money);
    // A cell given as an object with only "format" takes that format and has empty text.
    EXPECT_EQ(table.cell(3, 3).format, money);
    EXPECT_EQ(table.cell(4, 1).format, CellFormat()) << "no format given: the plain default";

    // A CellRange is {row, column, rows, columns}. So {"row": 1, "column": 1, "columns": 3}
    // becomes {1, 1, 1, 3}, with the missing "rows" taken as 1.
    EXPECT_EQ(table.merges(), (QList<CellRange>{{1, 1, 1, 3}, {3, 2, 2, 1}}));
    EXPECT_EQ(table.rangeAt(1, 3), (CellRange{1, 1, 1, 3}));
    // Any cell covered by a merge returns the whole merge. (4,2) lies in the two-row merge that
    // starts at (3,2).
    EXPECT_EQ(table.rangeAt(4, 2), (CellRange{3, 2, 2, 1}));
    // A cell in no merge returns a 1×1 range at itself.
    EXPECT_EQ(table.rangeAt(4, 3), (CellRange{4, 3, 1, 1}));

    // Paper 87 loads as Chou4Rotated. The margins [8, 5, 7, 4] go into QMarginsF's left, top,
    // right, bottom in that order. Orientation is left at PrintInf's default, and the comparison
    // shows that equals "portrait".
    PrintInf print;
    print.paper = text::paper::Chou4Rotated;
    print.margins = QMarginsF(8, 5, 7, 4);
    print.copies = 2;
    print.rowsPerPage = 3;
    EXPECT_EQ(table.getTablePrintSettings(), print);
}

TEST_F(GridTableTest, AMissingOrUnreadableFileIsRefusedAndTheTableStaysAsItWas)
{
    GridTable table = loaded();
    const GridTable before = table;
    QString error;
    EXPECT_FALSE(table.loadTableFile(dir.filePath(QStringLiteral("missing.grd")), &error));
    EXPECT_FALSE(error.isEmpty());
    // A directory path also fails, here without asking for an error text.
    EXPECT_FALSE(table.loadTableFile(dir.path())) << "a folder is not a readable file";
    // Compares the complete table state against the copy taken before the failed loads.
    EXPECT_EQ(table, before);
}

TEST_F(GridTableTest, AFileThatIsNotATableFileIsRefusedAndTheTableStaysAsItWas)
{
    // Each case loads over a table already holding SmallTable. A failed load must therefore leave
    // no partial change, besides returning false with an error text.
    const struct {
        const char* what;
        const char* json;
    } cases[] = {
        {"empty file", ""},
        {"not JSON", "\x89PNG\r\n\x1a\n"},
        {"cut off", R"({"gridTable": 1, "columns": [10], "rows": [)"},
        {"a list", "[1, 2, 3]"},
        {"no marker", R"({"columns": [10], "rows": []})"},
        {"another version", R"({"gridTable": 2, "columns": [10], "rows": []})"},
        {"no columns", R"({"gridTable": 1, "columns": [], "rows": []})"},
        {"no rows", R"({"gridTable": 1, "columns": [10]})"},
        {"negative width", R"({"gridTable": 1, "columns": [-1], "rows": []})"},
        {"unknown paper", R"({"gridTable": 1, "print": {"paper": 4242}, "columns": [10], "rows": []})"},
        {"custom paper without size", R"({"gridTable": 1, "print": {"paper": 0}, "columns": [10], "rows": []})"},
        {"orientation", R"({"gridTable": 1, "print": {"orientation": "up"}, "columns": [10], "rows": []})"},
        {"negative margin", R"({"gridTable": 1, "print": {"margins": [5, -1, 5, 5]}, "columns": [10], "rows": []})"},
        {"three borders", R"({"gridTable": 1, "columns": [10], "formats": {"a": {"borders": [1, 1, 1]}}, "rows": []})"},
        {"no copies", R"({"gridTable": 1, "print": {"copies": 0}, "columns": [10], "rows": []})"},
        {"more cells than columns", R"({"gridTable": 1, "columns": [10], "rows": [{"cells": ["a", "b"]}]})"},
        {"unknown format", R"({"gridTable": 1, "columns": [10], "rows": [{"format": "nope"}]})"},
        {"format cycle", R"({"gridTable": 1, "columns": [10], "formats": {"a": {"base": "b"}, "b": {"base": "a"}}, "rows": []})"},
        {"bad colour", R"({"gridTable": 1, "columns": [10], "formats": {"a": {"color": "red"}}, "rows": []})"},
        {"bad alignment", R"({"gridTable": 1, "columns": [10], "formats": {"a": {"align": "middle"}}, "rows": []})"},
        {"misspelt key", R"({"gridTable": 1, "columns": [10], "formats": {"a": {"bodl": true}}, "rows": []})"},
        {"number as cell", R"({"gridTable": 1, "columns": [10], "rows": [{"cells": [5]}]})"},
        {"merge outside", R"({"gridTable": 1, "columns": [10, 10], "rows": [{}], "merges": [{"row": 1, "column": 2, "columns": 2}]})"},
        {"merges overlap", R"({"gridTable": 1, "columns": [10, 10], "rows": [{}, {}], "merges": [{"row": 1, "column": 1, "rows": 2}, {"row": 2, "column": 1, "columns": 2}]})"},
    };
    for (const auto& bad : cases) {
        GridTable table = loaded();
        const GridTable before = table;
        QString error;
        EXPECT_FALSE(table.loadTableFile(write(bad.json), &error)) << bad.what;
        EXPECT_FALSE(error.isEmpty()) << bad.what;
        EXPECT_EQ(table, before) << bad.what;
    }
}

// Nothing from the earlier table carries over: rows, columns and merges come only from the new
// text.
TEST_F(GridTableTest, ALoadReplacesTheWholeTable)
{
    GridTable table = loaded();
    ASSERT_TRUE(table.loadTableText(R"({"gridTable": 1, "columns": [12], "rows": [{"cells": ["x"]}]})"));
    EXPECT_EQ(table.getTableRowCount(), 1);
    EXPECT_EQ(table.getTableColumnCount(), 1);
    EXPECT_TRUE(table.merges().isEmpty());
    EXPECT_EQ(table.getTablePrintSettings(), PrintInf()) << "settings the file leaves out are the defaults";
}

TEST_F(GridTableTest, SettingACellTextKeepsItsFormatAndCellsOutsideAreIgnored)
{
    GridTable table = loaded();
    const CellFormat money = table.cell(3, 3).format;
    // Only the text changes. The cell keeps the "money" format it got from the file.
    table.setTableCellText(3, 3, QStringLiteral("18.75"));
    EXPECT_EQ(table.cell(3, 3), (Cell{QStringLiteral("18.75"), money}));
    // An empty text still leaves the cell's format in place.
    table.setTableCellText(1, 1, QString());
    EXPECT_EQ(table.cellText(1, 1), QString());
    EXPECT_TRUE(table.cell(1, 1).format.bold);

    const GridTable before = table;
    // Row or column 0, negative indices, and rows past 4 or columns past 3 all fall outside the
    // 4×3 grid, so each call changes nothing.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {5, 1}, {1, 4}, {-1, -1}, {14, 11}})
        table.setTableCellText(row, column, QStringLiteral("outside"));
    EXPECT_EQ(table, before);
    // Reading outside the grid gives a default Cell instead of failing.
    EXPECT_EQ(table.cell(5, 1), Cell()) << "a cell outside reads as a blank plain cell";
}

TEST_F(GridTableTest, InitTableSizeEmptiesTheTableButKeepsThePrintSettings)
{
    GridTable table = loaded();
    PrintInf print = table.getTablePrintSettings();
    print.rowsPerPage = 13;
    table.setTablePrintSettings(print);
    // Zero rows is allowed. Every column is reset to DefaultColumnWidth and all merges go, but the
    // print settings stay.
    table.initTableSize(0, 3);
    EXPECT_EQ(table.getTableRowCount(), 0);
    EXPECT_EQ(table.getTableColumnCount(), 3);
    EXPECT_TRUE(table.merges().isEmpty());
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(2), GridTable::DefaultColumnWidth);
    EXPECT_EQ(table.getTablePrintSettings(), print);

    table.initTableSize(2, 2);
    // Cells created by a resize are blank default cells.
    EXPECT_EQ(table.cell(2, 2), Cell());
}

TEST_F(GridTableTest, ColumnWidthsAreSetByCountAndColumnsOutsideAreIgnored)
{
    GridTable table = loaded();
    // The third argument is a count of columns starting at the given one: columns 2 and 3 both
    // become 11.
    table.setTableColumnWidth(2, 11, 2);
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(1), 30);
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(2), 11);
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(3), 11);
    // A count of 5 from column 3 reaches past the last column. Only column 3 changes and the rest
    // is dropped without error.
    table.setTableColumnWidth(3, 7, 5);
    // Column 0 is outside the grid, so width 99 goes nowhere.
    table.setTableColumnWidth(0, 99);
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(3), 7);
    // A column outside the grid reads as width 0.
    EXPECT_DOUBLE_EQ(table.getTableColumnWidth(4), 0);
    // width() sums the column widths: 30 + 11 + 7 = 48.
    EXPECT_DOUBLE_EQ(table.width(), 30 + 11 + 7);
}

TEST_F(GridTableTest, AppendedRowsCarryTextsFormatsHeightsAndMergesBelowTheRowsThere)
{
    GridTable page = loaded();
    GridTable output;
    // Starts from zero rows with the page's three columns, so the first copy becomes rows 1 to 4.
    output.initTableSize(0, page.getTableColumnCount());
    for (int copy = 1; copy <= 2; ++copy) {
        page.setTableCellText(3, 1, QStringLiteral("第%1页").arg(copy));
        // Each append copies the page as it is now. That is why each copy keeps its own page
        // number.
        output.appendTableRows(page);
    }
    // Changed after the last append: the output must not change with it.
    page.setTableCellText(3, 1, QStringLiteral("later"));

    ASSERT_EQ(output.getTableRowCount(), 8);
    for (int copy = 0; copy < 2; ++copy) {
        // Each copy sits four rows below the one before, four being the page's row count.
        const int top = copy * 4;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_DOUBLE_EQ(output.rowHeight(top + r), page.rowHeight(r));
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(output.cell(top + r, c).format, page.cell(r, c).format);
        }
        EXPECT_EQ(output.cellText(top + 1, 1), QStringLiteral("销售单"));
        EXPECT_EQ(output.cellText(top + 3, 1), QStringLiteral("第%1页").arg(copy + 1));
    }
    // Merges are shifted down by the rows already present. For the second copy that is 4, so
    // {1,1,1,3} becomes {5,1,1,3} and {3,2,2,1} becomes {7,2,2,1}.
    EXPECT_EQ(output.merges(),
              (QList<CellRange>{{1, 1, 1, 3}, {3, 2, 2, 1}, {5, 1, 1, 3}, {7, 2, 2, 1}}));
    // rangeAt finds a merge that came from an append, here from its lower cell.
    EXPECT_EQ(output.rangeAt(8, 2), (CellRange{7, 2, 2, 1}));
}

TEST_F(GridTableTest, AppendingIntoANarrowerTableCutsCellsAndMergesAtItsLastColumn)
{
    const GridTable page = loaded();
    GridTable output;
    // One row and two columns already exist, so appended row r lands at row r + 1.
    output.initTableSize(1, 2);
    output.appendTableRows(page);
    ASSERT_EQ(output.getTableRowCount(), 5);
    // Appending never widens the target table.
    EXPECT_EQ(output.getTableColumnCount(), 2);
    EXPECT_EQ(output.cellText(3, 2), QStringLiteral("数量"));
    // The page's third column is dropped, and (3,3) lies outside, so it reads as empty.
    EXPECT_EQ(output.cellText(3, 3), QString());
    // The title merge over 3 columns is cut to the 2 that exist: {2,1,1,2}. The merge at page
    // (3,2) moves to (4,2) and fits unchanged.
    EXPECT_EQ(output.merges(), (QList<CellRange>{{2, 1, 1, 2}, {4, 2, 2, 1}}));
}

TEST(PrintedPaper, CodeEightySevenIsTwoHundredFiveWideAndNinetyHighTurnedOnce)
{
    PrintInf print;
    print.paper = text::paper::Chou4Rotated;
    // In portrait this paper is wider than it is high, and landscape swaps the two sides.
    EXPECT_EQ(text::printedPaperSize(print), QSizeF(205, 90));
    print.orientation = text::PageOrientation::Landscape;
    EXPECT_EQ(text::printedPaperSize(print), QSizeF(90, 205));
    print.paper = text::paper::A4;
    // For A4, landscape is the wider way round and portrait the taller.
    EXPECT_EQ(text::printedPaperSize(print), QSizeF(297, 210));
    print.orientation = text::PageOrientation::Portrait;
    EXPECT_EQ(text::printedPaperSize(print), QSizeF(210, 297));
    print.paper = text::paper::Custom;
    print.customSize = QSizeF(80, 120);
    // Custom paper uses customSize as given.
    EXPECT_EQ(text::printedPaperSize(print), QSizeF(80, 120));
}

TEST(PageRows, APageBreakFallsAfterEveryRowsPerPageRows)
{
    const struct {
        int rows;
        int perPage;
        // A PageRows is {first row, row count}.
        QList<PageRows> pages;
    } cases[] = {
        {6, 3, {{1, 3}, {4, 3}}},
        {26, 13, {{1, 13}, {14, 13}}},
        {7, 3, {{1, 3}, {4, 3}, {7, 1}}},
        {2, 13, {{1, 2}}},
        {0, 13, {}},
    };
    for (const auto& c : cases) {
        GridTable table;
        table.initTableSize(c.rows, 2);
        PrintInf print;
        print.rowsPerPage = c.perPage;
        table.setTablePrintSettings(print);
        // A page far too short for them does not move the breaks.
        EXPECT_EQ(table.pageRows(1), c.pages) << c.rows << " rows, " << c.perPage << " a page";
    }
}

TEST(PageRows, WithoutRowsPerPageAPageTakesTheRowsThatFit)
{
    GridTable table;
    // Print settings are never set, so the default PrintInf applies and pages fill by height.
    table.initTableSize(5, 1); // five rows of 6 mm
    // Page height 12 takes two rows of 6 (6 + 6 = 12), so a row that exactly fills the page still
    // counts as fitting: {1,2}, {3,2}, then the fifth row alone.
    EXPECT_EQ(table.pageRows(12), (QList<PageRows>{{1, 2}, {3, 2}, {5, 1}}));
    EXPECT_EQ(table.pageRows(100), (QList<PageRows>{{1, 5}}));
    EXPECT_EQ(table.pageRows(2), (QList<PageRows>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}))
        << "a row taller than the page still gets a page of its own";
}

// The delivered bill template: the rows and cells the bill print writes are there and suit it.
TEST(DeliveredBillTemplate, HoldsTheBillsRowsHeadingsAndLabelAndFitsItsPaper)
{
    GridTable bill;
    QString error;
    // The template is read from the source tree, so the test depends on SOURCE_DIR being defined
    // for it.
    ASSERT_TRUE(bill.loadTableFile(QStringLiteral(SOURCE_DIR "/assets/dyjz.grd"), &error))
        << error.toStdString();
    EXPECT_GE(bill.getTableRowCount(), 13);
    EXPECT_GE(bill.getTableColumnCount(), 10);

    const QStringList headings = {"条形码", "商品名称", "规格", "单位", "数量",
                                  "单价", "折扣率", "折后单价", "金额", "备注"};
    for (int c = 1; c <= 10; ++c) {
        // Row 4 holds the ten column headings in this order, each with a bottom border.
        EXPECT_EQ(bill.cellText(4, c), headings[c - 1]);
        EXPECT_GT(bill.cell(4, c).format.borders.bottom, 0);
    }
    EXPECT_FALSE(bill.cellText(10, 1).isEmpty()) << "the label of the pages before the last";
    for (int r = 5; r <= 9; ++r)
        for (int c = 1; c <= 10; ++c) {
            // The goods rows 5 to 9 must be unmerged and empty, one cell per value.
            EXPECT_EQ(bill.rangeAt(r, c), (CellRange{r, c, 1, 1})) << "goods cells stand alone";
            EXPECT_TRUE(bill.cellText(r, c).isEmpty());
        }
    // Every cell the bill print writes is the top-left cell of its range.
    for (auto [r, c] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 5}, {3, 9}, {10, 1}, {10, 2},
                        {10, 5}, {10, 9}, {11, 1}, {11, 8}, {12, 1}, {13, 1}}) {
        const CellRange range = bill.rangeAt(r, c);
        EXPECT_EQ(range.row, r);
        EXPECT_EQ(range.column, c) << r << "," << c;
    }
    // Rows 1 and 2 are each one merge across all ten columns, whichever cell is asked.
    EXPECT_EQ(bill.rangeAt(1, 10), (CellRange{1, 1, 1, 10})) << "title rows span the bill";
    EXPECT_EQ(bill.rangeAt(2, 10), (CellRange{2, 1, 1, 10}));
    EXPECT_TRUE(bill.cell(2, 1).format.bold);

    const PrintInf print = bill.getTablePrintSettings();
    EXPECT_EQ(print.paper, text::paper::Chou4Rotated);
    const QSizeF sheet = text::printedPaperSize(print);
    // The grid must fit the printed sheet less its left and right margins.
    EXPECT_LE(bill.width(), sheet.width() - print.margins.left() - print.margins.right());
    // height(1, rowCount) is the height of all rows, which must fit the sheet less its top and
    // bottom margins.
    EXPECT_LE(bill.height(1, bill.getTableRowCount()),
              sheet.height() - print.margins.top() - print.margins.bottom());
}

} // namespace
