// The selected bill of the sales list as the windows opened from it read it, and the shipping
// state written back into its row.

#include "sale_fixture.h"

#include "sales/sales_list_window.h"
#include "sales/selected_bill.h"
#include "ui/multi_column_list.h"

#include <memory>

using namespace testing_support;

namespace {

// Checks the SelectedBill handle that a SalesListWindow gives out. The handle reads the list's
// current row each time it is asked. A default-built handle, or one whose window has been
// destroyed, reports no sales list. Writing a shipping state puts it into column 10 of the
// selected row without listing the bills again. The fixture class adds only a lookup of the
// window's multi-column list by its object name.
class SelectedBillTest : public SaleTest {
protected:
    // Looks the list up by object name on each call, so it always belongs to the window passed in.
    ui::MultiColumnList* rowsOf(sales::SalesListWindow* window)
    {
        return control<ui::MultiColumnList>(window, "超级列表框EX1");
    }
};

TEST_F(SelectedBillTest, ReadsTheSelectedRowByTheSalesListsColumns)
{
    const QString goods = addGoods(QStringLiteral("饼干"), QStringLiteral("6901"));
    const QString first = addBill({QStringLiteral("YH-1"), QStringLiteral("张三")});
    // The second bill carries a shipping state so that shippingState() has a value to read back.
    const QString second = addBill({QStringLiteral("YH-2"), QStringLiteral("李四"), "0", "0", QStringLiteral("已发货")});
    addLine(second, goods, QStringLiteral("4"), QStringLiteral("99.5"));

    EXPECT_FALSE(sales::SelectedBill().hasSalesList()) << "opened from no sales list";
    auto window = std::make_unique<sales::SalesListWindow>(context, nullptr);
    window->show();

    // Taken before any row is selected. The same object is reused below, so every later check
    // depends on it reading the list at call time.
    const sales::SelectedBill bill = window->selectedBill();
    EXPECT_TRUE(bill.hasSalesList());
    EXPECT_FALSE(bill.isSelected());
    // With no row selected, id() is 0 and isSelected() is false, while hasSalesList() is already
    // true.
    EXPECT_EQ(bill.id(), 0);

    // Rows are numbered from 1 with the newest bill first, so row 1 is YH-2 and row 2 is YH-1.
    releaseOnRow(rowsOf(window.get()), 1); // newest first: YH-2
    EXPECT_EQ(bill.row(), 1) << "read when asked, not when made";
    // amount() is optional. value_or gives a plain Decimal if it is empty, and toFixed(2) turns
    // 99.5 into "99.50".
    EXPECT_EQ((QStringList{QString::number(bill.id()), bill.billNumber(), bill.customerName(),
                           bill.amount().value_or(text::Decimal()).toFixed(2), bill.stateText(),
                           bill.shippingState()}),
              (QStringList{second, "YH-2", "李四", "99.50", "正常", "已发货"}));
    releaseOnRow(rowsOf(window.get()), 2);
    EXPECT_EQ(QString::number(bill.id()), first);

    // The handle outlives the window and still answers, with no sales list and empty texts.
    window.reset();
    EXPECT_FALSE(bill.hasSalesList()) << "the sales list has gone";
    EXPECT_EQ(bill.billNumber(), QString());
}

TEST_F(SelectedBillTest, TheShippingStateGoesIntoTheSelectedRowOnlyWithoutAListing)
{
    addBills(3);
    auto window = std::make_unique<sales::SalesListWindow>(context, nullptr);
    window->show();
    ui::MultiColumnList* rows = rowsOf(window.get());
    const sales::SelectedBill bill = window->selectedBill();
    bill.setShippingState(QStringLiteral("已签收"));
    EXPECT_EQ(listCells(rows)[0][9], QString()) << "nothing selected, nothing written";

    exec(QStringLiteral("delete from 销售单"));
    releaseOnRow(rows, 2);
    bill.setShippingState(QStringLiteral("已签收"));
    EXPECT_EQ(rows->rowCount(), 3) << "not listed again";
    QStringList column10;
    for (const QStringList& row : listCells(rows))
        column10 << row[9];
    EXPECT_EQ(column10, (QStringList{"", "已签收", ""}));

    sales::SelectedBill none;
    EXPECT_FALSE(none.hasSalesList());
    EXPECT_FALSE(none.isSelected());
    none.setShippingState(QStringLiteral("已发货")); // no sales list: nothing happens
}

} // namespace
