// Payment entry: sale mode for the sales list's bill (due and refundable amounts, the
// remaining amount, the checks in order, the paid flag by value and by direction, the three
// rows in one transaction), free mode while the ledger is loaded, and the record picker.

#include "sale_fixture.h"

#include "sales/ledger_window.h"
#include "sales/payment_window.h"
#include "sales/sales_list_window.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using namespace testing_support;

namespace {

// Bills and earlier payments are written straight to the database. The window is then opened from
// a sales list showing the chosen bill, and the checks read its labels and the pay table.
class PaymentWindowTest : public SaleTest {
protected:
    // A bill of one line of that amount; its id.
    QString billOf(const QString& amount, const QString& paid = QStringLiteral("0"))
    {
        // The goods record is made once per test and shared by every bill in it.
        if (goods.isEmpty())
            goods = addGoods(QStringLiteral("奥利奥饼干"), QStringLiteral("6901668054821"));
        // Bill numbers count up from YH-1, so the first bill of a test is YH-1, as the settle
        // test's log text expects. The customer is always 张三.
        const QString bill = addBill({QStringLiteral("YH-%1").arg(++bills), QStringLiteral("张三"), "0", paid});
        addLine(bill, goods, QStringLiteral("1"), amount);
        return bill;
    }
    void addPayment(const QString& billId, const QString& type, const QString& amount)
    {
        // Rows go straight into pay with 付款方式 25 and a fixed date, without the window, so they
        // stand for payments made before it opens. Amounts are passed signed; an expense here is
        // given as negative.
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into pay(销售单id,名称,时间,类型,金额,备注,付款方式) values (?,'销售','2026-03-01',?,?,'',25)"),
            {billId, type, amount})));
    }
    // Opened from the sales list with the bill chosen there.
    void open(const QString& billId)
    {
        // The old payment window is destroyed first, so it never outlives the sales list it was
        // handed.
        window.reset();
        salesList = openSalesListOn(billId);
        // The window takes the bill the sales list has selected, not the id.
        window = std::make_unique<sales::PaymentWindow>(context, salesList->selectedBill(), salesList.get());
        window->show();
    }

    template <class T> T* get(const char* name) { return control<T>(window.get(), name); }
    QString due() { return get<QLabel>("标签_需付金额")->text(); }
    QString remaining() { return get<QLabel>("标签_金额")->text(); }
    QString type() { return get<QComboBox>("组合框_类型")->currentText(); }
    void press(const char* name) { click(get<QWidget>(name)); }
    void amount(const QString& text) { clearAndType(get<QLineEdit>("编辑框_金额"), text); }
    void chooseType(const QString& text)
    {
        auto* combo = get<QComboBox>("组合框_类型");
        combo->setCurrentIndex(combo->findText(text));
    }
    QString paid(const QString& billId) { return field(QStringLiteral("销售单"), QStringLiteral("是否付款"), billId); }
    QList<QStringList> payRows()
    {
        return rows(QStringLiteral("select 销售单id,名称,类型,金额,备注,付款方式 from pay where id>? order by id"),
                    {firstNewPay});
    }
    // Marks the highest pay id so payRows returns only rows written afterwards; coalesce gives 0
    // on an empty table.
    void remember() { firstNewPay = scalar(QStringLiteral("select coalesce(max(id),0) from pay")); }

    // The boxes the window shows.
    static Box receiptQuestion() { return Box::kit("告警 :", "收款后是可退款的！是否继续。", {"确认", "取消"}); }
    // The success box that follows a stored payment, in sale mode and in free mode alike.
    static Box received() { return Box::plain("OK", "收款成功!", ui::Icon::Information); }
    // Payment refusals carry the caption 信息：, unlike the line editor's default caption.
    static Box refusal(const QString& text) { return Box::plain("信息：", text, ui::Icon::Warning); }

    QString goods;
    int bills = 0;
    // Stays 0 until remember() is called, so payRows then returns every row.
    QString firstNewPay = QStringLiteral("0");
    std::unique_ptr<sales::SalesListWindow> salesList;
    // Members are destroyed in reverse order of declaration, so ledger and window go before
    // salesList at teardown.
    std::unique_ptr<sales::PaymentWindow> window;
    std::unique_ptr<sales::LedgerWindow> ledger;
};

TEST_F(PaymentWindowTest, OpensInSaleModeWithNothingTicked)
{
    open(billOf(QStringLiteral("100")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("收款付款"));
    EXPECT_EQ(window->size(), QSize(336, 452));
    EXPECT_FALSE(get<QWidget>("编辑框_名称")->isVisible());
    EXPECT_FALSE(get<QWidget>("标签EX7")->isVisible());
    for (const char* shown : {"标签EX5", "标签_需付金额", "选择框_我要收款", "选择框_我要退款", "标签EX3", "标签_金额"})
        EXPECT_TRUE(get<QWidget>(shown)->isVisible()) << shown;
    // No direction is ticked yet, so the due amount is 0 and the remaining amount shows 0.00 with
    // two places.
    EXPECT_EQ(due(), QStringLiteral("0"));
    EXPECT_EQ(remaining(), QStringLiteral("0.00"));
    EXPECT_FALSE(get<QCheckBox>("选择框_我要收款")->isChecked());
    EXPECT_FALSE(get<QCheckBox>("选择框_我要退款")->isChecked());
    auto* types = get<QComboBox>("组合框_类型");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("收入"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("支出"));
    // No type is chosen at opening; a type is chosen by ticking a box or by hand.
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(get<QComboBox>("组合框_付款方式")->currentText(), QStringLiteral("现金"));
    // Focus starts in the amount box.
    EXPECT_EQ(window->focusWidget(), get<QWidget>("编辑框_金额"));
    EXPECT_EQ(get<QPushButton>("按钮_选择")->text(), QStringLiteral("╋"));
}

TEST_F(PaymentWindowTest, TheDueAmountIsSaidByTheBoxesThatWorkItOutAndTheAmountBox)
{
    const QString bill = billOf(QStringLiteral("100"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("30"));
    open(bill);
    // The label takes no focus; a screen reader hears it from the box it stands on.
    const auto spokenBy = [&](const char* box) { return get<QWidget>(box)->accessibleDescription(); };
    const char* boxes[] = {"选择框_我要收款", "选择框_我要退款", "编辑框_金额"};
    const struct {
        const char* pressed;
        const char* due;
    } steps[] = {{nullptr, "0"}, {"选择框_我要收款", "70"}, {"选择框_我要退款", "30"}, {"选择框_我要收款", "70"}};
    for (const auto& step : steps) {
        if (step.pressed)
            press(step.pressed);
        SCOPED_TRACE(step.pressed ? step.pressed : "opened");
        ASSERT_EQ(due(), QString::fromUtf8(step.due));
        for (const char* box : boxes)
            EXPECT_EQ(spokenBy(box), QStringLiteral("需付金额：") + due()) << box;
    }
}

TEST_F(PaymentWindowTest, TheWorkedReceiptSettlesTheBillInOneTransaction)
{
    const ShopTimeZone shop;
    const QString bill = billOf(QStringLiteral("100"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("30"));
    addPayment(bill, QStringLiteral("支出"), QStringLiteral("-10"));
    remember();
    open(bill);
    press("选择框_我要收款");
    // The due amount for a receipt is bill − receipts + refunds: 100 − 30 + 10 = 80, since the −10
    // expense adds back.
    EXPECT_EQ(due(), QStringLiteral("80"));
    // Ticking the receipt box also chooses the type 收入.
    EXPECT_EQ(type(), QStringLiteral("收入"));
    amount(QStringLiteral("20.5"));
    // The remaining amount is due less the typed amount: 80 − 20.5 = 59.5.
    EXPECT_EQ(remaining(), QStringLiteral("59.5"));
    amount(QStringLiteral("80"));
    EXPECT_EQ(remaining(), QStringLiteral("0"));
    typeInto(get<QPlainTextEdit>("编辑框_备注"), QStringLiteral("cash"));
    press("按钮_确定");

    // The question comes first, then the success box once it is answered.
    EXPECT_EQ(messages.boxes, (QList<Box>{receiptQuestion(), received()}));

    // Only rows after remember(): 80 stored as 收入 under the name 销售, with the typed note and 付款方式
    // 25.
    EXPECT_EQ(payRows(), (QList<QStringList>{{bill, "销售", "收入", "80", "cash", "25"}}));
    EXPECT_EQ(scalar(QStringLiteral("select 时间 from pay order by id desc limit 1")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
        << "the shop's own day";
    // 80 meets the due amount, so the bill's flag is set in the same write.
    EXPECT_EQ(paid(bill), QStringLiteral("1"));
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了,收付款,销售单ID：") + bill
                                                            + QStringLiteral("，YH-1,客户名称：张三,金额:80,的销售单信息！ ")}}));
    EXPECT_EQ(due(), QStringLiteral("0")) << "worked out again";
    EXPECT_TRUE(window->isVisible());
    // The amount box keeps its text after a success.
    EXPECT_EQ(get<QLineEdit>("编辑框_金额")->text(), QStringLiteral("80"));

    messages.boxes.clear();
    press("按钮_确定");
    // A second confirm is refused because the due amount is now 0, so the same receipt is not
    // stored twice.
    EXPECT_EQ(messages.boxes, QList<Box>{refusal(QStringLiteral("需付金额为0,不能执行付款!"))});
}

TEST_F(PaymentWindowTest, AReceiptSettlesTheBillWhenItEqualsTheDueAmountByValue)
{
    struct Case {
        QString billAmount;
        QString typed;
        QString shownDue;
        QString paidAfter;
    };
    // 80.0 and 80.00 equal 80 by value and settle the bill, as does 99.90 for 99.9. 50 falls short
    // and 80.01 goes over, so neither sets the flag.
    const Case cases[] = {
        {QStringLiteral("80"), QStringLiteral("80"), QStringLiteral("80"), QStringLiteral("1")},
        {QStringLiteral("80"), QStringLiteral("80.0"), QStringLiteral("80"), QStringLiteral("1")},
        {QStringLiteral("80"), QStringLiteral("80.00"), QStringLiteral("80"), QStringLiteral("1")},
        {QStringLiteral("99.9"), QStringLiteral("99.9"), QStringLiteral("99.9"), QStringLiteral("1")},
        {QStringLiteral("99.9"), QStringLiteral("99.90"), QStringLiteral("99.9"), QStringLiteral("1")},
        {QStringLiteral("80"), QStringLiteral("50"), QStringLiteral("80"), QStringLiteral("0")},
        {QStringLiteral("80"), QStringLiteral("80.01"), QStringLiteral("80"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.billAmount + QStringLiteral(" / ") + c.typed).toStdString());
        // A new bill for each case, so earlier cases' payments do not count toward its due amount.
        const QString bill = billOf(c.billAmount);
        open(bill);
        press("选择框_我要收款");
        EXPECT_EQ(due(), c.shownDue);
        amount(c.typed);
        press("按钮_确定");
        EXPECT_EQ(paid(bill), c.paidAfter);
        // Every case writes exactly one pay row for its own bill, whether it settles the bill or
        // not.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay where 销售单id=?"), {bill}), QStringLiteral("1"));
    }
}

TEST_F(PaymentWindowTest, RefundableAmountsAreExactAndARefundOfAllOfItUnsettlesTheBill)
{
    // A bill already flagged paid, with 100.5 + 49.5 = 150 received.
    const QString bill = billOf(QStringLiteral("150"), QStringLiteral("1"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("100.5"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("49.5"));
    remember();
    open(bill);
    press("选择框_我要退款");
    // The refundable amount is receipts less refunds: 150.
    EXPECT_EQ(due(), QStringLiteral("150"));
    EXPECT_EQ(type(), QStringLiteral("支出"));
    // Ticking the refund box unticks the receipt box.
    EXPECT_FALSE(get<QCheckBox>("选择框_我要收款")->isChecked());
    amount(QStringLiteral("150.00"));
    press("按钮_确定");
    // Stored as −150 with type 支出: the refund sign applies to the typed 150.00.
    EXPECT_EQ(payRows(), (QList<QStringList>{{bill, "销售", "支出", "-150", "", "25"}}));
    // Refunding everything that was received clears the paid flag.
    EXPECT_EQ(paid(bill), QStringLiteral("0"));
    EXPECT_EQ(due(), QStringLiteral("0"));
    // The log keeps the amount as typed, two places and all, with its sign.
    EXPECT_TRUE(logRows().last()[1].contains(QStringLiteral(",金额:-150.00,的销售单信息！ ")));

    // Receipts of 0.1 and 0.2 less a refund of 0.3 come to nothing: no further refund.
    const QString small = billOf(QStringLiteral("0.3"));
    addPayment(small, QStringLiteral("收入"), QStringLiteral("0.1"));
    addPayment(small, QStringLiteral("收入"), QStringLiteral("0.2"));
    addPayment(small, QStringLiteral("支出"), QStringLiteral("-0.3"));
    open(small);
    press("选择框_我要退款");
    // 0.1 + 0.2 − 0.3 must come to exactly 0, which a sum in binary doubles does not give.
    EXPECT_EQ(due(), QStringLiteral("0"));
    press("选择框_我要收款");
    // The receipt due is 0.3 − 0.3 + 0.3 = 0.3.
    EXPECT_EQ(due(), QStringLiteral("0.3"));
    EXPECT_FALSE(get<QCheckBox>("选择框_我要退款")->isChecked());
}

TEST_F(PaymentWindowTest, ABillWithoutPaymentsHasNothingToRefund)
{
    const QString bill = billOf(QStringLiteral("99.9"));
    open(bill);
    press("选择框_我要收款");
    EXPECT_EQ(due(), QStringLiteral("99.9"));
    press("选择框_我要退款");
    // With no receipts, nothing can be refunded.
    EXPECT_EQ(due(), QStringLiteral("0"));
    amount(QStringLiteral("10"));
    // The remaining amount goes negative: 0 − 10 = −10.
    EXPECT_EQ(remaining(), QStringLiteral("-10"));
    press("按钮_确定");
    EXPECT_EQ(messages.boxes, QList<Box>{refusal(QStringLiteral("需付金额为0,不能执行付款!"))});
    // The refused refund leaves pay empty.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay")), QStringLiteral("0"));
}

TEST_F(PaymentWindowTest, ThePaidFlagFollowsTheDirectionOfTheMoney)
{
    struct Case {
        const char* what;
        QString paidBefore;
        const char* box;     // ticked, or none
        QString typeByHand;  // chosen after the box, or none
        QString typed;
        QString stored;
    };
    // In all four cases either no box is ticked, or the ticked box and the chosen type point
    // opposite ways. Expense amounts are stored negated: 40 as 支出 becomes −40.
    const Case cases[] = {
        {"no box, a zero expense on a paid bill", QStringLiteral("1"), nullptr, QStringLiteral("支出"),
         QStringLiteral("0"), QStringLiteral("-0")},
        {"no box, an income on an unpaid bill", QStringLiteral("0"), nullptr, QStringLiteral("收入"),
         QStringLiteral("0"), QStringLiteral("0")},
        {"receipt box but an expense", QStringLiteral("0"), "选择框_我要收款", QStringLiteral("支出"),
         QStringLiteral("40"), QStringLiteral("-40")},
        {"refund box but an income", QStringLiteral("1"), "选择框_我要退款", QStringLiteral("收入"),
         QStringLiteral("10"), QStringLiteral("10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString bill = billOf(QStringLiteral("50"), c.paidBefore);
        // Each bill has 10 received before the window opens.
        addPayment(bill, QStringLiteral("收入"), QStringLiteral("10"));
        remember();
        open(bill);
        if (c.box)
            press(c.box);
        // The type is chosen after the box, replacing the type the box picked.
        chooseType(c.typeByHand);
        amount(c.typed);
        press("按钮_确定");
        const QList<QStringList> stored = payRows();
        ASSERT_EQ(stored.size(), 1);
        // Compared as numbers, so a stored −0 and 0 count as equal.
        EXPECT_EQ(stored[0][3].toDouble(), c.stored.toDouble());
        EXPECT_EQ(paid(bill), c.paidBefore) << "the flag is left alone";
    }
}

TEST_F(PaymentWindowTest, TheChecksRefuseInOrderAndWriteNothing)
{
    const QString bill = billOf(QStringLiteral("100"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("100"));
    open(bill);
    auto* amountBox = get<QLineEdit>("编辑框_金额");
    auto expectRefusal = [&](const QString& text) {
        EXPECT_EQ(messages.boxes, QList<Box>{refusal(text)});
        messages.boxes.clear();
    };

    press("选择框_我要收款"); // due 0
    // The type is cleared so that the missing-type refusal can be reached.
    chooseType(QString());
    // Focus is put on the button first, to show that the refusal moves it back to the amount box.
    get<QPushButton>("按钮_确定")->setFocus();
    press("按钮_确定");
    // An empty amount is the first check.
    expectRefusal(QStringLiteral("请输入金额内容!"));
    EXPECT_EQ(window->focusWidget(), amountBox);

    amount(QStringLiteral("5"));
    press("按钮_确定");
    // With the amount given and the type missing, the type check refuses next.
    expectRefusal(QStringLiteral("请输入付款方式及类型内容!"));

    chooseType(QStringLiteral("收入"));
    press("按钮_确定");
    // Only once amount and type are both given is the zero due amount refused.
    expectRefusal(QStringLiteral("需付金额为0,不能执行付款!"));

    // A bill still owing: the amount's form is checked last.
    open(billOf(QStringLiteral("100")));
    amountBox = get<QLineEdit>("编辑框_金额");
    press("选择框_我要收款");
    typeInto(amountBox, QStringLiteral("ab -,5"));
    EXPECT_EQ(amountBox->text(), QStringLiteral("5")) << "letters, signs and blanks are refused at typing";
    struct Case {
        QString typed;
        QString refusal;
    };
    // A lone point is not a number, and 1.234 has three decimals, one more than allowed.
    const Case cases[] = {
        {QStringLiteral("."), QStringLiteral("金额不是正确的数字，请重新输入!")},
        {QStringLiteral("1.234"), QStringLiteral("金额最多两位小数，请重新输入!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        amount(c.typed);
        get<QPushButton>("按钮_确定")->setFocus();
        press("按钮_确定");
        expectRefusal(c.refusal);
        EXPECT_EQ(window->focusWidget(), amountBox);
        // The refused amount is selected in full, so typing replaces it.
        EXPECT_EQ(amountBox->selectedText(), c.typed);
    }

    amount(QStringLiteral("5"));
    messages.kitAnswers = {2}; // 取消
    press("按钮_确定");
    EXPECT_EQ(messages.boxes, QList<Box>{receiptQuestion()}) << "the question only";
    // The one row is the earlier addPayment; cancelling stores nothing and logs nothing.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay")), QStringLiteral("1"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PaymentWindowTest, AFailedWriteStoresNothingNotEvenTheFlag)
{
    const QString bill = billOf(QStringLiteral("80"));
    open(bill);
    press("选择框_我要收款");
    amount(QStringLiteral("80"));
    // Makes the log insert fail, so the checks below show that the pay row and the flag are undone
    // along with it.
    breakLogInserts();
    press("按钮_确定");
    EXPECT_EQ(messages.boxes, (QList<Box>{receiptQuestion(), Box::plain("失败", "失败： 19", ui::Icon::Information)}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay")), QStringLiteral("0"));
    EXPECT_EQ(paid(bill), QStringLiteral("0"));
    // The due amount is still 80 and the window stays open for another try.
    EXPECT_EQ(due(), QStringLiteral("80"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PaymentWindowTest, AmountsTheDatabaseCouldNotKeepExactlyAreRefused)
{
    const QString beyond = QStringLiteral("超出可保存的范围（最多15位有效数字），请重新输入!");
    const QString bill = billOf(QStringLiteral("100"));
    open(bill);
    press("选择框_我要收款");
    const struct {
        const char* typed;
        QString refusal;
    } cases[] = {
        {"99999999999999999999.99", QStringLiteral("金额") + beyond},
        {"12345678901234567.89", QStringLiteral("金额") + beyond},
        {"1234567890123456", QStringLiteral("金额") + beyond}, // stored whole, but no ledger sums it
        {"9999999999999.99", QStringLiteral("收款合计") + beyond}, // with the 0.5 paid before: 16 digits
    };
    // The 0.5 is added after the window opened, yet the last case counts it, so the receipt total
    // is read from pay when confirming.
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("0.5"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.boxes.clear();
        amount(QString::fromUtf8(c.typed));
        press("按钮_确定");
        EXPECT_EQ(messages.boxes, QList<Box>{refusal(c.refusal)});
        // Each refusal selects the whole typed amount.
        EXPECT_EQ(get<QLineEdit>("编辑框_金额")->selectedText(), QString::fromUtf8(c.typed));
    }
    // Only the 0.5 row is in pay; none of the refused amounts were written.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay")), QStringLiteral("1"));
    EXPECT_EQ(paid(bill), QStringLiteral("0"));
}

TEST_F(PaymentWindowTest, APaymentBeyondTheExactRangeIsNoPaymentOf0)
{
    // An earlier version stored 1e+20: what is due can no longer be worked out, and nothing
    // settles the bill.
    const QString bill = billOf(QStringLiteral("100"));
    addPayment(bill, QStringLiteral("收入"), QStringLiteral("99999999999999999999.99"));
    open(bill);
    press("选择框_我要收款");
    // Receipts beyond the exact range leave the due label empty rather than showing a number.
    EXPECT_EQ(due(), QString());
    amount(QStringLiteral("100"));
    press("按钮_确定");
    // Any amount on such a bill is refused on the receipt total, before anything is stored.
    EXPECT_EQ(messages.boxes,
              QList<Box>{refusal(QStringLiteral("收款合计超出可保存的范围（最多15位有效数字），请重新输入!"))});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pay")), QStringLiteral("1"));
    EXPECT_EQ(paid(bill), QStringLiteral("0"));
}

TEST_F(PaymentWindowTest, WhileTheLedgerIsLoadedItRecordsAnEntryOfNoBill)
{
    const QString bill = billOf(QStringLiteral("100"));
    // A ledger window opened with no bill is enough to put payment entry in free mode.
    ledger = std::make_unique<sales::LedgerWindow>(context, sales::SelectedBill(), nullptr);
    ledger->show();
    open(bill); // the sales list's 收款 too opens it free
    // isFreeMode is asked of the class, not of the window.
    EXPECT_TRUE(sales::PaymentWindow::isFreeMode());
    EXPECT_TRUE(get<QWidget>("编辑框_名称")->isVisible());
    EXPECT_TRUE(get<QWidget>("标签EX7")->isVisible());
    for (const char* hidden : {"标签EX5", "标签_需付金额", "选择框_我要收款", "选择框_我要退款", "标签EX3", "标签_金额"})
        EXPECT_FALSE(get<QWidget>(hidden)->isVisible()) << hidden;

    typeInto(get<QLineEdit>("编辑框_名称"), QStringLiteral("门店房租"));
    chooseType(QStringLiteral("支出"));
    // Index 3 is stored as 28 and shown as 银行卡 in the log; index 0 below is stored as 25 and shown
    // as 现金.
    get<QComboBox>("组合框_付款方式")->setCurrentIndex(3);
    amount(QStringLiteral("3500"));
    EXPECT_EQ(remaining(), QStringLiteral("0.00")) << "no remaining amount without a bill";
    press("按钮_确定");
    EXPECT_EQ(messages.boxes.last(), received());

    // An empty name is accepted too.
    clearAndType(get<QLineEdit>("编辑框_名称"), QString());
    chooseType(QStringLiteral("收入"));
    get<QComboBox>("组合框_付款方式")->setCurrentIndex(0);
    amount(QStringLiteral("12.5"));
    press("按钮_确定");

    // Free entries store no bill id and the typed name, and an expense is negated as in sale mode.
    EXPECT_EQ(rows(QStringLiteral("select 销售单id,名称,类型,金额,付款方式 from pay order by id")),
              (QList<QStringList>{{"", "门店房租", "支出", "-3500", "28"}, {"", "", "收入", "12.5", "25"}}));
    // The bill shown in the sales list is untouched by free entries.
    EXPECT_EQ(paid(bill), QStringLiteral("0"));
    // Free-mode log lines give the name, type and 付款方式 instead of a bill id.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,收付款,名称：门店房租，支出,银行卡,金额:3500,的信息！ "},
                                             {"超级管理员", "操作了,收付款,名称：，收入,现金,金额:12.5,的信息！ "}}));
}

TEST_F(PaymentWindowTest, ThePlusButtonOpensTheRecordPickerModally)
{
    open(billOf(QStringLiteral("100")));
    QString opened;
    withModal([&] { press("按钮_选择"); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  // The picker is a child of the payment window.
                  EXPECT_EQ(modal->parentWidget(), window.get());
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("PickerWindow"));
    // Opening the picker raises no box.
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(PaymentWindowTest, ThePickerOffersWhatSaleEntryLastAskedForAndNothingWithoutIt)
{
    const QString bill = billOf(QStringLiteral("100"));
    // Each call reopens the payment window, opens the picker from its plus button, closes it and
    // returns its title.
    const auto pickerTitle = [this, &bill] {
        open(bill);
        QString title;
        withModal([&] { press("按钮_选择"); }, [&](QWidget* picker) {
            title = picker->windowTitle();
            picker->close();
        });
        return title;
    };
    // Before any sale entry exists, the picker opens with its plain title.
    EXPECT_EQ(pickerTitle(), QStringLiteral("选择窗口"));
    sales::SaleEntryWindow* entry = openSaleEntry();
    EXPECT_EQ(pickerTitle(), QStringLiteral("选择窗口")) << "sale entry has asked for nothing yet";
    // Sale entry's own 按钮_选择 opens a picker; after that, payment entry's picker opens as the
    // member picker.
    withModal([&] { click(control<QPushButton>(entry, "按钮_选择")); }, [](QWidget* picker) { picker->close(); });
    EXPECT_EQ(pickerTitle(), QStringLiteral("会员选择"));

    // Its pick reaches the open sale entry, not payment entry.
    addMember(QStringLiteral("王五"), QStringLiteral("V3"), QStringLiteral("13800000003"), QStringLiteral("中山路3号"));
    open(bill);
    withModal([&] { press("按钮_选择"); }, [&](QWidget* picker) {
        auto* fields = control<QComboBox>(picker, "组合框_选择");
        // Chooses to search by 会员卡号 and types V3.
        fields->setCurrentIndex(fields->findText(QStringLiteral("会员卡号")));
        clearAndType(findControl(picker, "编辑框_内容"), QStringLiteral("V3"));
        // Qualified because the fixture's press(const char*) hides the free press taking a key.
        testing_support::press(Qt::Key_Return);
        testing_support::press(Qt::Key_Return);
    });
    // The picked member shows in sale entry's 组合框_卡号.
    EXPECT_EQ(control<QComboBox>(entry, "组合框_卡号")->currentText(), QStringLiteral("王五"));
    entry->close();
}

} // namespace
