#pragma once
// Bills, lines and shipments written straight into the database, as sale entry and the
// shipment window would have stored them, for the windows that handle bills after the sale.

#include "support/fixtures.h"

#include <QString>

#include <memory>

namespace sales {
class SalesListWindow;
}

namespace testing_support {

struct BillRow {
    QString number;
    QString member;           // a member's name; added when missing
    QString deleted = QStringLiteral("0");
    QString paid = QStringLiteral("0");
    QString shipping;         // 物流
    QString state = QStringLiteral("0");
    QString remark;
    QString date = QStringLiteral("2026-3-1");
};

class SalesTest : public AppTest {
protected:
    QString addMember(const QString& name);
    QString addGoods(const QString& name, const QString& barcode);
    // The bill's id.
    QString addBill(const BillRow& bill);
    // `count` plain open bills numbered YH-n, ids 1..count when the table is empty.
    void addBills(int count);
    // A line of the bill (its number and member taken from the bill); the line's id.
    QString addLine(const QString& billId, const QString& goodsId, const QString& quantity,
                    const QString& amount, const QString& state = QStringLiteral("0"));
    QString addShipment(const QString& billId, const QString& trackingNumber, int courierId,
                        const QString& receiver);

    QString field(const QString& table, const QString& column, const QString& id);

    // The sales list shown with the bill chosen in it, as the operator chooses it; a paid bill
    // is found under 已付列表.
    std::unique_ptr<sales::SalesListWindow> openSalesListOn(const QString& billId);
    // A list window's search: the column typed into 组合框_分类 and the text in 编辑框_内容.
    static void setListSearch(QWidget* window, const QString& typedColumn, const QString& text);
};

} // namespace testing_support
