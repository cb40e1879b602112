#pragma once
// The printed sales bill: the sale sale entry holds at that moment, stored or not, laid out on
// the bill template dyjz.grd, five goods lines a page with the page's sums on every page but
// the last, and the sale's totals on the last.

#include "data/sale.h"
#include "data/settings.h"
#include "sales/goods_line.h"
#include "sales/sale_modes.h"
#include "text/decimal.h"
#include "text/grid_table.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

#include <functional>

namespace data {
class AppContext;
}

namespace ui {
class Grid;
class GridDataSource;
} // namespace ui

namespace sales {

inline constexpr int BillLinesPerPage = 5;

// The template's cells the bill writes (row, column; each the top-left of its block).
namespace bill_cell {
inline constexpr int FirstLineRow = 5;  // goods rows 5 to 9
inline constexpr int TotalRow = 10;
inline constexpr int TotalLabelColumn = 1;
inline constexpr int TotalCapitalsColumn = 2;
inline constexpr int TotalQuantityColumn = 5;
inline constexpr int TotalAmountColumn = 9;
} // namespace bill_cell

// What the bill prints: the sale as 单据确定 stores it (number, date, remark, lines), with the
// names and contact the sale keeps as ids.
struct SaleBill {
    data::Sale sale;
    QString customer;   // the customer's name as sale entry shows it
    QString warehouse;  // the warehouse's name
    QString phone;
    QString address;
    QString author;     // the signed-in operator's name
    QString printDate;  // billPrintDate of the day it is printed
};

// The goods row's cells, template columns 1 to 10, left to right.
inline constexpr LineColumn BillLineColumns[] = {
    LineColumn::Barcode, LineColumn::Name,  LineColumn::Size, LineColumn::Unit,   LineColumn::Quantity,
    LineColumn::Price,   LineColumn::Rate,  LineColumn::DiscountedPrice, LineColumn::Amount, LineColumn::Remark,
};

// The units a bill is filled into and printed from: the template as loaded, the filled pages,
// and the grid that previews or prints the pages.
struct BillGrid {
    ui::GridDataSource* sheet;
    ui::GridDataSource* pages;
    ui::Grid* grid;
};

// The print date as the bill shows it, unpadded: 2017/1/5.
QString billPrintDate(const QDate& day);

// Printed pages for so many goods lines: five a page, the last one perhaps fewer.
int billPageCount(int lines);

// Fills `output` with the bill: one filled copy of `sheet` (the template as loaded) a page. The
// sheet's cells are overwritten page by page; everything the bill does not write stays the
// template's, the row-10 label of the pages before the last among it. The output takes the
// template's print settings with paper 87 and a page break after every copy, and its column
// widths. `billTexts` is asked once a page, so each page carries the settings as they are then.
void fillSaleBill(text::GridTable& sheet, const SaleBill& bill,
                  const std::function<data::BillTexts()>& billTexts, text::GridTable& output);

// The bill of sale entry's current contents, filled into `units` and printed on the default
// printer or previewed: the preview mode, or [home] 打印方式 "0", previews; otherwise it prints
// under the document name customer + "的销售账单", and a print that fails says why. Its boxes
// stand over `owner`. The author and print date are set here.
void printSaleBill(data::AppContext& context, SaleBill bill, const BillGrid& units, QWidget* owner, PrintMode mode);

} // namespace sales
