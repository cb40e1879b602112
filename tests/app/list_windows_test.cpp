// What every paged list window shares: each keeps its own page for the whole run, and Tab walks
// its controls in one fixed order.

#include "support/fixtures.h"

#include "app/program_windows.h"
#include "ui/list_window.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// Pairs a display name with a factory that builds one window from the app context. The struct
// shares its name with ui::ListWindow, but it lives in this anonymous namespace, so the tests
// write ui::ListWindow in full whenever they mean the widget class. Each caller takes ownership of
// the returned widget and wraps it in a unique_ptr.
struct ListWindow {
    const char* name;
    std::function<QWidget*(data::AppContext&)> open;
};

// The paged lists of the program's window list, each made beside no window.
const QList<ListWindow>& listWindows()
{
    // The lambda runs once, on the first call, and every test then shares the result. Entries keep
    // the order of app::programWindows(). The paging test relies on that order, because it uses
    // each entry's index to decide how many pages to move.
    static const QList<ListWindow> windows = [] {
        QList<ListWindow> paged;
        for (const app::ProgramWindow& w : app::programWindows())
            if (w.pagedList)
                paged.append({w.name, [make = w.make](data::AppContext& c) { return make(c, nullptr); }});
        return paged;
    }();
    return windows;
}

class ListWindowsTest : public AppTest {
protected:
    // A hundred rows behind every list: four pages at least in each.
    void fillEveryList()
    {
        // This recursive CTE yields i = 1..100. It is prefixed to each insert so that every
        // statement stands alone and numbers its own rows by i.
        const QString hundred = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                               "where i < 100) ");
        exec(hundred + "insert into 会员(name, 身份证) select '会员' || i, i from n");
        exec(hundred + "insert into 供应商(name) select '供应商' || i from n");
        exec(hundred + "insert into 商品列表(name, 条形码) select '商品' || i, '69' || i from n");
        exec(hundred + "insert into 库存(商品id, 数量, 单价) select i, 1, 2 from n");
        exec(hundred + "insert into 销售单(单号) select 'XS' || i from n");
        // Each sale line uses the same i for its sale id and for its 'XS' number, so line i
        // belongs to sale XS-i.
        exec(hundred + "insert into 销售明细(销售单id, 单号, 商品id, 数量) select i, 'XS' || i, i, 1 from n");
        exec(hundred + "insert into pay(名称, 类型, 金额) select '收款' || i, '收入', i from n");
        exec(hundred + "insert into log(name, txt) select 'admin', '日志' || i from n");
    }

    // "第2页/共…": the label that names the page and the count.
    static QString pageLabel(QWidget* window)
    {
        // The page is read from 标签_总数 when the window has one, and from 标签_当前 otherwise. The
        // fallback label must exist, because its findChild result is used without a check.
        QLabel* whole = window->findChild<QLabel*>(QStringLiteral("标签_总数"));
        return whole ? whole->text() : window->findChild<QLabel*>(QStringLiteral("标签_当前"))->text();
    }
};

// Every window built on the list window has its size, whichever list it shows.
TEST_F(ListWindowsTest, EveryListWindowHasTheListWindowsSize)
{
    // The test counts the windows that really are ui::ListWindow. That way the final count fails
    // if a window stops deriving from it or a new one starts, instead of the loop passing while
    // checking nothing.
    int listWindowsSeen = 0;
    for (const app::ProgramWindow& w : app::programWindows()) {
        SCOPED_TRACE(w.name);
        // Every program window is built here, paged or not, and the qobject_cast below keeps only
        // the list windows.
        std::unique_ptr<QWidget> window(w.make(context, nullptr));
        if (!qobject_cast<ui::ListWindow*>(window.get()))
            continue;
        ++listWindowsSeen;
        // The window is shown before its size is read, so the test checks the size it has on
        // screen.
        window->show();
        EXPECT_EQ(window->size(), QSize(1021, 482));
    }
    EXPECT_EQ(listWindowsSeen, 7) << "members, suppliers, goods, stock-in, the sales list, sale lines, the ledger";
}

TEST_F(ListWindowsTest, EveryPagedWindowReopensOnThePageItLastShowedItsOwn)
{
    fillEveryList();
    // All open at once, each moved a different number of pages: one window's page is never
    // another's.
    std::vector<std::unique_ptr<QWidget>> open;
    // Window i moves (i % 3) + 1 pages, because the inner loop runs for move = 0..i % 3. For
    // example, at i = 4, 4 % 3 = 1 gives two clicks, from page 1 to page 3. The reopen check then
    // expects i % 3 + 2 = 3.
    for (qsizetype i = 0; i < listWindows().size(); ++i) {
        open.emplace_back(listWindows()[i].open(context));
        for (qsizetype move = 0; move <= i % 3; ++move)
            click(control<QPushButton>(open.back().get(), "按钮_下"));
    }
    // Every window is destroyed before any is reopened. The remembered page must therefore outlive
    // its window, and each reopened window must find its own page rather than the one left by the
    // last window closed.
    open.clear();
    for (qsizetype i = 0; i < listWindows().size(); ++i) {
        SCOPED_TRACE(listWindows()[i].name);
        std::unique_ptr<QWidget> again(listWindows()[i].open(context));
        EXPECT_TRUE(pageLabel(again.get()).startsWith(QStringLiteral("第%1页/").arg(i % 3 + 2)))
            << pageLabel(again.get()).toStdString();
    }
    // Paging and reopening must not raise any message box.
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ListWindowsTest, EachListShowsItsDeclaredColumnsFilledFromColumnsItsQueryHas)
{
    fillEveryList();
    int checked = 0;
    for (const ListWindow& entry : listWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.open(context));
        auto* listWindow = qobject_cast<ui::ListWindow*>(window.get());
        if (!listWindow)
            continue;
        ++checked;
        // Declared columns are read with 1-based indexes, as are the list's titles. The list's
        // widths take a 0-based index, which is why the width check passes c - 1.
        const ui::ListColumns& columns = listWindow->columns();
        const ui::MultiColumnList* list = listWindow->list();
        ASSERT_EQ(list->columnCount(), columns.size());
        // A source the query lacks would read as empty cells, silently.
        const data::RecordSet rows = context.db.query(listWindow->findChild<ui::Pager*>()->startQuery());
        for (int c = 1; c <= columns.size(); ++c) {
            EXPECT_EQ(list->columnTitle(c), columns.at(c).title);
            EXPECT_EQ(list->columnWidth(c - 1), columns.at(c).width) << columns.at(c).title.toStdString();
            EXPECT_TRUE(rows.columns().contains(columns.at(c).source, Qt::CaseInsensitive))
                << columns.at(c).source.toStdString();
        }
    }
    // This count works the same way as in the size test: a window that stops being a
    // ui::ListWindow fails the test instead of being skipped without notice.
    EXPECT_EQ(checked, 7) << "every window on the list window";
}

// The titles each list must show and the widths the shop's screens were laid out with (the
// leading ones that are fixed); the one place they are written down. The window tests check that
// the header shows the declaration.
TEST_F(ListWindowsTest, EachListDeclaresItsRequiredTitlesAndWidths)
{
    // The titles must match in full and in order. leadingWidths pins only the first widths; an
    // empty list pins none.
    struct Required {
        QStringList titles;
        QList<int> leadingWidths;
    };
    // Goods, for example, declares ten titles but only nine widths, so the width of its last
    // column may change freely.
    const QHash<QString, Required> required = {
        {"members",
         {{"id", "姓名", "性别", "会员卡号", "身份证", "手机", "地址", "注册时间"},
          {45, 100, 45, 130, 100, 135, 160, 70}}},
        {"suppliers",
         {{"id", "供应商名称", "联系人", "电话", "传真", "地址", "银行帐号", "备注", "录入时间"},
          {50, 210, 90, 180, 100, 230, 260, 180, 100}}},
        {"goods",
         {{"id", "商品名称", "分类", "规格", "条形码", "单位", "库存数量", "单价", "库存金额", "备注"},
          {45, 130, 98, 82, 90, 60, 60, 60, 80}}},
        {"stock-in",
         {{"id", "商品名称", "供应商", "规格", "单位", "数量", "单价", "金额", "入库时间", "过期时间", "类型"},
          {45, 130, 150, 82, 55, 60, 60, 80, 100, 100}}},
        {"sales-list",
         {{"id", "单号", "客户名称", "数量", "金额", "销售日期", "仓库", "制单人", "是否付款", "物流状态", "状态",
           "备注"},
          {45, 100}}},
        {"sale-lines",
         {{"id", "条形码", "会员名称", "商品名称", "规格", "单位", "数量", "单价", "折扣率", "折后单价", "金额", "状态",
           "时间", "备注"},
          {}}},
        {"ledger", {{"id", "名称", "类型", "付款方式", "金额", "时间", "备注"}, {}}},
    };
    // Windows that have no entry here are skipped. Every window that does have an entry must be a
    // ui::ListWindow, or the ASSERT below stops the test.
    for (const ListWindow& entry : listWindows()) {
        const QString name = QString::fromUtf8(entry.name);
        if (!required.contains(name))
            continue;
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.open(context));
        auto* listWindow = qobject_cast<ui::ListWindow*>(window.get());
        ASSERT_NE(listWindow, nullptr);
        const ui::ListColumns& columns = listWindow->columns();
        QStringList titles;
        QList<int> widths;
        for (int c = 1; c <= columns.size(); ++c) {
            titles << columns.at(c).title;
            widths << columns.at(c).width;
        }
        const Required& want = required.value(name);
        EXPECT_EQ(titles, want.titles);
        // mid(0, n) compares only the first n declared widths. Any widths after them are not
        // checked.
        EXPECT_EQ(widths.mid(0, want.leadingWidths.size()), want.leadingWidths);
    }
}

// The controls Tab reaches, in the order it reaches them, from the window's first.
QStringList tabOrder(QWidget* window)
{
    QStringList names;
    // The loop follows Qt's focus chain from the window until it comes back to the window. It
    // skips widgets that refuse Tab focus, are hidden relative to the window or are disabled. The
    // window itself is never shown, so isVisibleTo is what leaves out controls that are hidden on
    // purpose.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        // An editable combo or a date box takes the focus in its edit part.
        QWidget* parent = w->parentWidget();
        const bool part = qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent);
        QWidget* owner = part ? parent : w;
        // Repeated names next to each other collapse into one, so a combo box or date box reached
        // through its inner part is listed once.
        if (names.isEmpty() || names.last() != owner->objectName())
            names << owner->objectName();
    }
    return names;
}

TEST_F(ListWindowsTest, TabWalksEachWindowInItsOrder)
{
    const QHash<QString, QStringList> expected = {
        {"members",
         {"单选框_新增会员", "单选框_修改会员", "编辑框_姓名", "组合框_性别", "组合框_卡号", "编辑框_身份证",
          "编辑框_手机", "编辑框_地址", "按钮_用户签单", "按钮_搜索", "按钮_确定", "按钮_删除", "超级列表框EX1",
          "按钮_首", "按钮_上", "按钮_下", "按钮_尾"}},
        {"suppliers",
         {"单选框_新增会员", "单选框_修改会员", "编辑框_公司名称", "编辑框_联系人", "编辑框_电话", "编辑框_传真",
          "编辑框_地址", "编辑框_银行账户", "编辑框_备注", "按钮_用户签单", "按钮_搜索", "按钮_确定", "按钮_删除",
          "超级列表框EX1", "按钮_首", "按钮_上", "按钮_下", "按钮_尾"}},
        {"goods",
         {"超级列表框EX1", "按钮_首", "按钮_上", "按钮_下", "按钮_尾", "单选框_新增会员", "单选框_修改会员",
          "编辑框_名称", "组合框_分类", "组合框_规格", "编辑框_条形码", "组合框_单位", "编辑框_备注",
          "按钮_规格增加", "按钮_单位增加", "按钮_商品入库", "按钮_搜索", "按钮_确定", "按钮_删除"}},
        {"stock-in",
         {"超级列表框EX1", "按钮_首", "按钮_上", "按钮_下", "按钮_尾", "单选框_新增入库", "单选框_库存修改",
          "组合框_商品", "组合框_供应商", "组合框_规格", "组合框_单位", "编辑框_数量", "编辑框_单价", "编辑框_过期",
          "按钮_规格增加", "按钮_单位增加", "库存过期", "按钮_确定入库", "按钮_搜索", "按钮_确定", "按钮_删除"}},
        {"sales-list",
         {"超级列表框EX1", "单选框_新增会员", "组合框_分类", "编辑框_内容", "按钮_首", "按钮_上", "按钮_下",
          "按钮_尾", "按钮_搜索4", "按钮_搜索3", "按钮_首页刷新1", "按钮_首页刷新", "按钮_收款", "按钮_退单",
          "按钮_发货", "按钮_退款", "按钮_返单", "按钮_退单1", "按钮_动态列表", "按钮_返单1", "按钮_删除恢复",
          "按钮_已付列表", "按钮_签收列表", "按钮_删除列表", "按钮_删除"}},
        {"sale-lines",
         {"超级列表框EX1", "单选框_新增会员", "组合框_分类", "编辑框_内容", "按钮_首", "按钮_上", "按钮_下",
          "按钮_尾", "按钮_退单", "按钮_返单", "按钮_搜索3", "按钮_不分页", "按钮_导出CSV", "按钮_删除"}},
        {"ledger",
         {"超级列表框EX1", "单选框_新增会员", "组合框_分类", "编辑框_内容", "按钮_首", "按钮_上", "按钮_下",
          "按钮_尾", "组合框_类型", "组合框_付款方式", "编辑框_日期", "日期框2", "编辑框_日期1", "日期框1",
          "按钮_搜索3", "按钮_退单", "按钮_不分页", "按钮_返单", "按钮_导出CSV", "按钮_删除"}},
        {"operation-log",
         {"组合框1", "日期框1", "日期框2", "编辑框1", "按钮_搜索", "超级列表框1", "按钮_删除日记", "按钮_首",
          "按钮_上", "按钮_下", "按钮_尾"}},
    };
    for (const ListWindow& entry : listWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.open(context));
        // A window missing from the table gets an empty list from value(), so a newly paged window
        // fails until its order is written down here.
        EXPECT_EQ(tabOrder(window.get()), expected.value(QString::fromUtf8(entry.name)));
    }
}

} // namespace
