#pragma once
// One goods line of a sale as sale entry holds it: the line the sale stores, its figures exact,
// and the goods' texts the line list and the bill also show.

#include "data/sale.h"

#include <QString>
#include <QStringList>

namespace sales {

struct GoodsLine {
    data::SaleLine sale;
    QString barcode;
    QString size;
    QString unit;

    // The line list's eleven cells: id, 条形码, 商品名称, 规格, 单位, 数量, 单价, 折扣率,
    // 折后单价, 金额, 备注.
    QStringList cells() const;
};

} // namespace sales
