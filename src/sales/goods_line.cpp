#include "sales/goods_line.h"

namespace sales {

QStringList GoodsLine::cells() const
{
    return {QString::number(sale.goodsId), barcode, sale.goodsName, size, unit,
            sale.quantity.toString(), sale.price.toString(), sale.rate.toString(),
            sale.discountedPrice.toString(), sale.amount.toString(), sale.remark};
}

} // namespace sales
