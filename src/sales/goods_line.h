#pragma once
// Sale entry's goods lines, declared once: the columns of its line list in order, with their
// titles and widths, and what each column shows of a line. The line list, and the goods rows of
// the printed bill, take their cells from here by column.

#include "data/sale.h"

#include <QString>
#include <QStringList>

namespace sales {

enum class LineColumn { Id, Barcode, Name, Size, Unit, Quantity, Price, Rate, DiscountedPrice, Amount, Remark };

struct LineColumnHead {
    LineColumn column;
    const char* title;
    int width;
};

// The line list's columns, left to right.
inline constexpr LineColumnHead SaleLineColumns[] = {
    {LineColumn::Id, "id", 45},         {LineColumn::Barcode, "条形码", 100},
    {LineColumn::Name, "商品名称", 154}, {LineColumn::Size, "规格", 50},
    {LineColumn::Unit, "单位", 55},      {LineColumn::Quantity, "数量", 50},
    {LineColumn::Price, "单价", 50},     {LineColumn::Rate, "折扣率", 50},
    {LineColumn::DiscountedPrice, "折后单价", 60}, {LineColumn::Amount, "金额", 70},
    {LineColumn::Remark, "备注", 80},
};

// What the column shows of the line; figures as their exact decimals write.
QString lineText(const data::SaleLine& line, LineColumn column);

// The line's cells in the line list's order.
QStringList lineCells(const data::SaleLine& line);

} // namespace sales
