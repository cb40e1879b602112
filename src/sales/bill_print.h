#pragma once
// The printed sales bill: what sale entry holds at that moment, stored or not, laid out on the
// bill template dyjz.grd, five goods lines a page with the page's sums on every page but the
// last, and the sale's totals on the last.

#include "data/settings.h"
#include "sales/sale_modes.h"
#include "text/decimal.h"
#include "text/grid_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {
class AppContext;
}

namespace sales {

class SaleEntryWindow;

inline constexpr int BillLinesPerPage = 5;

// The template's cells the bill writes (row, column; each the top-left of its block).
namespace bill_cell {
inline constexpr int FirstLineRow = 5;  // goods rows 5 to 9
inline constexpr int TotalRow = 10;
inline constexpr int LineColumns = 10;  // a goods row takes the line's columns 2 to 11
inline constexpr int TotalLabelColumn = 1;
inline constexpr int TotalCapitalsColumn = 2;
inline constexpr int TotalQuantityColumn = 5;
inline constexpr int TotalAmountColumn = 9;
} // namespace bill_cell

// A goods line as the bill prints it: sale entry's eleven cells, and the figures it sums.
struct BillLine {
    QStringList cells;
    std::optional<text::Decimal> quantity; // none: the line counts in no page sum
    text::Decimal amount;
};

// What the bill prints.
struct SaleBill {
    QString customer;   // the customer's name as sale entry shows it
    QString saleDate;
    QString warehouse;  // the warehouse's name
    QString billNumber; // proposed or stored
    QString phone;
    QString address;
    QString remark;
    QList<BillLine> lines;     // sale entry's goods lines
    text::Decimal totalQuantity; // the totals strip's figures
    text::Decimal totalAmount;
    QString author;     // the signed-in operator's name
    QString printDate;  // billPrintDate of the day it is printed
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

// The bill of sale entry's current contents, printed on the default printer or previewed:
// the preview mode, or [home] 打印方式 "0", previews; otherwise it prints under the document name
// customer + "的销售账单", and a print that fails says why.
void printSaleBill(data::AppContext& context, SaleEntryWindow& entry, PrintMode mode);

} // namespace sales
