// A sale from end to end with the keyboard alone, as an operator with a barcode scanner works:
// every step is one key press on whatever has the focus, and each press acts once.

#include "sale_fixture.h"

#include "ui/multi_column_list.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testing_support;

namespace {

class SaleRoadTest : public SaleTest {};

TEST_F(SaleRoadTest, ASaleFromEndToEndByKeyPressesAlone)
{
    // The delivered settings: the pickers search members by name and goods by barcode.
    setSetting(QStringLiteral("chaxunname-1"), QStringLiteral("2"));
    setSetting(QStringLiteral("chaxunname-2"), QStringLiteral("4"));
    addMember(QStringLiteral("李明"), QStringLiteral("VIP1"), QStringLiteral("13800138000"),
              QStringLiteral("文三路90号"));
    addMember(QStringLiteral("张三"));
    const QString water = addGoods(QStringLiteral("矿泉水"), QStringLiteral("6901"), QStringLiteral("100"),
                                   QStringLiteral("1.5"));
    const QString pen = addGoods(QStringLiteral("中性笔"), QStringLiteral("6902"), QStringLiteral("20"),
                                 QStringLiteral("9.9"));
    sales::SaleEntryWindow* entry = openSaleEntry();
    ASSERT_EQ(focused(), findControl(entry, "按钮_加入商品"));

    // No customer yet: Enter tells so and opens the member picker.
    withModal([] { press(Qt::Key_Return); }, [&](QWidget* picker) {
        activated(picker);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("会员选择"));
        EXPECT_EQ(focused(), findControl(picker, "编辑框_内容"));
        typeKeys(QStringLiteral("李明"));
        press(Qt::Key_Return);
        auto* list = control<ui::MultiColumnList>(picker, "超级列表框EX1");
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(focused(), list);
        EXPECT_EQ(list->selectedRow(), 1);
        press(Qt::Key_Return);
    });
    activated(entry);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择购买客户！")});
    EXPECT_EQ(control<QComboBox>(entry, "组合框_卡号")->currentText(), QStringLiteral("李明"));
    EXPECT_EQ(control<QLineEdit>(entry, "编辑框_客户电话")->text(), QStringLiteral("13800138000"));

    // What a screen reader is told of the totals strip, which takes no focus.
    const auto spokenTotals = [&] {
        const QStringList strip = listCells(totalsStrip(entry)).value(0);
        return QStringLiteral("合计：") + strip.value(4) + QStringLiteral("，大写：") + strip.value(1)
               + QStringLiteral("，数量：") + strip.value(2);
    };
    // Enter again: the goods picker. Each code: type, Enter, Enter, quantity, Enter, Enter.
    const auto addLine = [&](QWidget* picker, const QString& code, const QString& quantity,
                             const QString& price) {
        typeKeys(code);
        press(Qt::Key_Return);
        auto* list = control<ui::MultiColumnList>(picker, "超级列表框EX1");
        ASSERT_EQ(list->rowCount(), 1) << code.toStdString();
        ASSERT_EQ(focused(), list);
        EXPECT_TRUE(control<QLineEdit>(picker, "编辑框_内容")->accessibleDescription().isEmpty())
            << "the last line's announcement left with the focus";
        withModal([] { press(Qt::Key_Return); }, [&](QWidget* editor) {
            activated(editor);
            EXPECT_EQ(editor->objectName(), QStringLiteral("LineEditWindow"));
            ASSERT_EQ(focused(), findControl(editor, "编辑框_数量"));
            typeKeys(quantity);
            press(Qt::Key_Return);
            auto* priceBox = control<QLineEdit>(editor, "编辑框_单价");
            ASSERT_EQ(focused(), priceBox);
            EXPECT_EQ(priceBox->selectedText(), priceBox->text()) << "the whole price selected";
            if (!price.isEmpty())
                typeKeys(price);
            // The amount, which takes no focus, is said by the box the operator types in.
            EXPECT_EQ(priceBox->accessibleDescription(),
                      QStringLiteral("金额：") + control<QLabel>(editor, "标签_金额")->text());
            press(Qt::Key_Return);
        });
        activated(picker);
        auto* search = control<QLineEdit>(picker, "编辑框_内容");
        EXPECT_EQ(focused(), search);
        EXPECT_EQ(search->selectedText(), code) << "ready for the next code";
        // The line added and the new total are said where the focus returns.
        const QStringList line = listCells(lineList(entry)).constLast();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !search->accessibleDescription().isEmpty(); }));
        EXPECT_EQ(search->accessibleDescription(), QStringLiteral("已加入：%1 %2%3，金额：%4。")
                                                           .arg(line[2], line[5], line[4], line[9])
                                                       + spokenTotals());
    };
    withModal([] { press(Qt::Key_Return); }, [&](QWidget* picker) {
        activated(picker);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("商品选择"));
        addLine(picker, QStringLiteral("6901"), QStringLiteral("24"), QString());
        addLine(picker, QStringLiteral("6902"), QStringLiteral("3"), QString());
        addLine(picker, QStringLiteral("6901"), QStringLiteral("6"), QStringLiteral("1.2"));
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(messages.boxes.size(), 1) << "no box on the way";

    EXPECT_EQ(listCells(lineList(entry)),
              (QList<QStringList>{
                  {water, "6901", "矿泉水", "标准", "个", "24", "1.5", "100", "1.5", "36", ""},
                  {pen, "6902", "中性笔", "标准", "个", "3", "9.9", "100", "9.9", "29.7", ""},
                  {water, "6901", "矿泉水", "标准", "个", "6", "1.2", "100", "1.2", "7.2", ""}}));
    EXPECT_EQ(listCells(totalsStrip(entry)),
              (QList<QStringList>{{"合计", "柒拾贰点玖", "33", "", "72.9"}}));

    // Back in sale entry: Shift+Tab to 单据确定, Space, and the confirmation answered OK.
    activated(entry);
    ASSERT_EQ(focused(), findControl(entry, "按钮_加入商品"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), findControl(entry, "按钮EX3"));
    // The total is heard before saving: 单据确定 says it, and so does the line list.
    EXPECT_EQ(spokenTotals(), QStringLiteral("合计：72.9，大写：柒拾贰点玖，数量：33"));
    EXPECT_EQ(focused()->accessibleDescription(), spokenTotals());
    EXPECT_EQ(lineList(entry)->accessibleDescription(), spokenTotals());
    press(Qt::Key_Space);
    EXPECT_EQ(messages.texts().mid(1), (QStringList{QStringLiteral("单据确认前\r\n请检查订单是否正确"),
                                                    QStringLiteral("下单成功！，请到 [销售列表] 执行发货配货")}));
    // The success is heard with the bill's number and total, beyond the shown text.
    const QString stored = scalar(QStringLiteral("select 单号 from 销售单"));
    EXPECT_EQ(stored, control<QLineEdit>(entry, "编辑框_单号")->text());
    EXPECT_EQ(messages.boxes.last().spoken, QStringLiteral("单据编号：") + stored + QStringLiteral("，") + spokenTotals());
    EXPECT_EQ(rows(QStringLiteral("select 商品id,数量,金额 from 销售明细 order by id")),
              (QList<QStringList>{{water, "24", "36"}, {pen, "3", "29.7"}, {water, "6", "7.2"}}));
}

} // namespace
