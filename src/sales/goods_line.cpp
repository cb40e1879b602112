#include "sales/goods_line.h"

namespace sales {

QString lineText(const data::SaleLine& line, LineColumn column)
{
    switch (column) {
    case LineColumn::Id:
        return QString::number(line.goodsId);
    case LineColumn::Barcode:
        return line.barcode;
    case LineColumn::Name:
        return line.goodsName;
    case LineColumn::Size:
        return line.size;
    case LineColumn::Unit:
        return line.unit;
    case LineColumn::Quantity:
        return line.quantity.toString();
    case LineColumn::Price:
        return line.price.toString();
    case LineColumn::Rate:
        return line.rate.toString();
    case LineColumn::DiscountedPrice:
        return line.discountedPrice.toString();
    case LineColumn::Amount:
        return line.amount.toString();
    case LineColumn::Remark:
        return line.remark;
    }
    return {};
}

QStringList lineCells(const data::SaleLine& line)
{
    QStringList cells;
    for (const LineColumnHead& head : SaleLineColumns)
        cells << lineText(line, head.column);
    return cells;
}

} // namespace sales
