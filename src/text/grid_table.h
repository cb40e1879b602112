#pragma once
// The table behind the grid print: a sheet of cells (text and format), row heights, column
// widths, merged ranges and print settings, read from a grid table file (grid_table_format.md
// beside this file). Rows and columns are counted from 1. Lengths are millimetres, font sizes
// and border widths points. Painting, preview and printing live in src/ui/print_grid.h.

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace text {

enum class PageOrientation { Portrait, Landscape };

// Windows paper size codes the table files use.
namespace paper {
inline constexpr int Custom = 0;     // the size in PrintInf::customSize
inline constexpr int Letter = 1;
inline constexpr int A3 = 8;
inline constexpr int A4 = 9;
inline constexpr int A5 = 11;
inline constexpr int B5 = 13;        // JIS B5
inline constexpr int A6 = 70;
inline constexpr int Chou4Rotated = 87; // Japanese envelope Chou #4, rotated: 205 x 90 mm
} // namespace paper

// The print settings of a table.
struct PrintInf {
    int paper = paper::A4;
    QSizeF customSize;             // mm, width x height, for paper::Custom
    PageOrientation orientation = PageOrientation::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    int copies = 1;
    int rowsPerPage = 0;           // a page break after every so many rows; 0: as many as fit

    bool operator==(const PrintInf&) const = default;
};

// Whether a paper code is one of those above.
bool knownPaper(int code);
// The sheet in millimetres as it comes out of the printer, orientation applied. A rotated
// paper is already turned once: Chou #4 rotated in portrait is 205 wide and 90 high, and
// landscape turns any paper a quarter turn from its portrait form.
QSizeF printedPaperSize(const PrintInf& settings);

struct CellBorders {
    double left = 0, top = 0, right = 0, bottom = 0; // line widths in points; 0: no line
    bool operator==(const CellBorders&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct CellFormat {
    QString font;          // family; empty: the program's own font
    double size = 9;       // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    CellBorders borders;
    QString color;         // text colour "#rrggbb"; empty: black
    QString background;    // fill "#rrggbb"; empty: none

    bool operator==(const CellFormat&) const = default;
};

struct Cell {
    QString text;
    CellFormat format;
    bool operator==(const Cell&) const = default;
};

// A block of cells shown as one: its top-left cell (the anchor) gives text and format.
struct CellRange {
    int row = 1;
    int column = 1;
    int rows = 1;
    int columns = 1;

    int lastRow() const { return row + rows - 1; }
    int lastColumn() const { return column + columns - 1; }
    bool contains(int r, int c) const
    {
        return r >= row && r <= lastRow() && c >= column && c <= lastColumn();
    }
    bool operator==(const CellRange&) const = default;
};

// The rows printed on one page.
struct PageRows {
    int first = 1;
    int count = 0;
    bool operator==(const PageRows&) const = default;
};

class GridTable {
public:
    static constexpr double DefaultColumnWidth = 20; // mm
    static constexpr double DefaultRowHeight = 6;    // mm

    // Replaces everything (cells, sizes, merges, print settings) with the file's table. False
    // when the file is missing, unreadable or not a table file; the table is then unchanged
    // and `error` (when given) says why.
    bool loadTableFile(const QString& path, QString* error = nullptr);
    // The same from the file's bytes.
    bool loadTableText(const QByteArray& json, QString* error = nullptr);

    PrintInf getTablePrintSettings() const { return print_; }
    void setTablePrintSettings(const PrintInf& settings) { print_ = settings; }

    int getTableRowCount() const { return int(rows_.size()); }
    int getTableColumnCount() const { return int(widths_.size()); }

    // Empties the table to the given size: blank cells in the plain format, the default row
    // height and column width, no merges. The print settings stay.
    void initTableSize(int rows, int columns);

    // 0 for a column outside the table.
    double getTableColumnWidth(int column) const;
    // Sets the width of `count` columns from `column` on; columns outside are ignored.
    void setTableColumnWidth(int column, double width, int count = 1);
    double rowHeight(int row) const;

    // Replaces a cell's text and keeps its format; a cell outside the table is ignored.
    void setTableCellText(int row, int column, const QString& text);

    // Appends every row of `from` after the last row: texts, formats, heights and merges.
    // Cells beyond this table's columns are left out (merges are cut there); a shorter row is
    // filled with blank cells.
    void appendTableRows(const GridTable& from);

    // Reading. A cell outside the table reads as a blank plain cell.
    Cell cell(int row, int column) const;
    QString cellText(int row, int column) const { return cell(row, column).text; }
    const QList<CellRange>& merges() const { return merges_; }
    // The range the cell is shown in: its merge, or the cell alone.
    CellRange rangeAt(int row, int column) const;

    // Sum of the column widths and of the heights of `count` rows from `first`.
    double width() const;
    double height(int first, int count) const;

    // How the rows fall on pages whose printable height is `pageHeight` mm: a break after every
    // rowsPerPage rows when that is set, otherwise after as many rows as fit (one at least).
    QList<PageRows> pageRows(double pageHeight) const;

    bool operator==(const GridTable&) const = default;

private:
    struct Row {
        double height = DefaultRowHeight;
        QList<Cell> cells;
        bool operator==(const Row&) const = default;
    };

    QList<Row> rows_;
    QList<double> widths_;
    QList<CellRange> merges_;
    PrintInf print_;
};

} // namespace text
