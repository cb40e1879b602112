// The operation log: paging, the search, the purge of old rows and copying a row.

#include "support/fixtures.h"

#include "app/log_window.h"
#include "ui/multi_column_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testing_support;

namespace {

// Expects exactly "yyyy-MM-dd HH:mm:ss". Text in any other form yields an invalid QDateTime.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// This OK/Cancel warning is the first box every purge raises, whether it then succeeds, fails or
// is cancelled.
Box purgeConfirmationBox()
{
    return Box::plain("告警 :", "删除后不可返回！是否继续。", ui::Icon::Warning, ui::PlainButtons::OkCancel);
}

class LogWindowTest : public AppTest {
protected:
    app::LogWindow* open()
    {
        // The tests call close() before opening again, so the earlier window is gone and the new
        // one starts from whatever that window left behind.
        window = std::make_unique<app::LogWindow>(context, nullptr);
        window->show();
        return window.get();
    }
    void close() { window.reset(); }

    void addLog(const QString& name, const QString& txt, const QString& time)
    {
        // An ASSERT inside a helper returns only from the helper. A failed insert fails the test,
        // but the caller keeps running.
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into log(name,txt,time) values (?,?,?)"), {name, txt, time})));
    }
    // `count` rows with ids 1..count.
    void addRows(int count)
    {
        // Every row gets the same time, so newest-first order shows up as descending ids.
        for (int i = 1; i <= count; ++i)
            addLog(QStringLiteral("op"), QStringLiteral("row %1").arg(i), QStringLiteral("2017-10-09 12:00:00"));
    }

    ui::MultiColumnList* list() { return control<ui::MultiColumnList>(window.get(), "超级列表框1"); }
    QString pageLabel() { return control<QLabel>(window.get(), "标签_当前")->text(); }
    QList<int> listedIds() { return testing_support::listedIds(list()); }
    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }

    // The combo's index is set to -1 and its text is cleared before typing. This stops an earlier
    // pick from the list from staying selected. An empty operator applies no operator filter, as
    // the content-only cases show.
    void search(const QDateTime& from, const QDateTime& to, const QString& typedOperator,
                const QString& content)
    {
        control<QDateTimeEdit>(window.get(), "日期框1")->setDateTime(from);
        control<QDateTimeEdit>(window.get(), "日期框2")->setDateTime(to);
        auto* operatorBox = control<QComboBox>(window.get(), "组合框1");
        operatorBox->setCurrentIndex(-1);
        operatorBox->setEditText(QString());
        typeInto(operatorBox, typedOperator);
        clearAndType(control<QLineEdit>(window.get(), "编辑框1"), content);
        press("按钮_搜索");
    }

    std::unique_ptr<app::LogWindow> window;
};

// With 61 rows at 28 a page, the window has ceil(61/28) = 3 pages. Page 1 shows ids 61..34, page 2
// shows 33..6 and page 3 shows 5..1.
TEST_F(LogWindowTest, ShowsTwentyEightRowsAPageNewestFirstWithTheWholeLabel)
{
    addRows(60);
    addLog(QStringLiteral("张三"), QStringLiteral("添加了会员:李四 "), QStringLiteral("2017-10-10 08:09:10"));
    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共3页/共61条"));
    EXPECT_EQ(listedIds(), descending(61, 28));
    EXPECT_EQ((QStringList{list()->cell(1, 1), list()->cell(1, 2), list()->cell(1, 3), list()->cell(1, 4)}),
              (QStringList{QStringLiteral("61"), QStringLiteral("张三"), QStringLiteral("2017-10-10 08:09:10"),
                           QStringLiteral("添加了会员:李四 ")}));

    struct Step {
        const char* button;
        const char* label;
        int firstId;
        int rows;
    };
    // The third and last steps check that "next" on the last page and "previous" on the first page
    // leave the page as it is.
    const Step steps[] = {
        {"按钮_下", "第2页/共3页/共61条", 33, 28},
        {"按钮_尾", "第3页/共3页/共61条", 5, 5},
        {"按钮_下", "第3页/共3页/共61条", 5, 5},
        {"按钮_上", "第2页/共3页/共61条", 33, 28},
        {"按钮_首", "第1页/共3页/共61条", 61, 28},
        {"按钮_上", "第1页/共3页/共61条", 61, 28},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        press(s.button);
        EXPECT_EQ(pageLabel(), QString::fromUtf8(s.label));
        EXPECT_EQ(listedIds(), descending(s.firstId, s.rows));
    }
}

TEST_F(LogWindowTest, EmptyLogReadsPageZero)
{
    open();
    // Even with the last-page button pressed, an empty log reads page 0 of 0.
    press("按钮_尾");
    EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条"));
    EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(LogWindowTest, ReopenedWindowStartsOnItsLastPageClamped)
{
    // 90 rows make 4 pages (28 × 3 = 84, with 6 left over). Page 3 holds ids 34..7.
    addRows(90);
    open();
    press("按钮_下");
    press("按钮_下");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共4页/共90条"));
    close();

    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共4页/共90条"));
    EXPECT_EQ(listedIds(), descending(34, 28));
    close();

    // Only 40 rows remain, which is 2 pages. The remembered page 3 clamps to page 2, which holds
    // 40 − 28 = 12 rows, ids 12..1.
    exec(QStringLiteral("delete from log where id > 40"));
    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共40条"));
    EXPECT_EQ(listedIds(), descending(12, 12));
}

TEST_F(LogWindowTest, DateRangeTakesTheWholeToDateAndDropsTheTimesOfTheBoxes)
{
    addLog(QStringLiteral("op"), QStringLiteral("a"), QStringLiteral("2017-10-08 23:59:59")); // 1
    addLog(QStringLiteral("op"), QStringLiteral("b"), QStringLiteral("2017-10-09 00:00:00")); // 2
    addLog(QStringLiteral("op"), QStringLiteral("c"), QStringLiteral("2017-10-09 12:00:00")); // 3
    addLog(QStringLiteral("op"), QStringLiteral("d"), QStringLiteral("2017-10-09 23:59:59")); // 4
    addLog(QStringLiteral("op"), QStringLiteral("e"), QStringLiteral("2017-10-10 00:00:00")); // 5
    open();
    struct Case {
        const char* from;
        const char* to;
        QList<int> ids;
    };
    // The times in the boxes are ignored, so the first two cases, whose from-time is later than
    // their to-time, still cover all of the 9th. The to-date runs to its last second, so the third
    // case picks up id 1 at 23:59:59 on the 8th. A from-date after the to-date matches nothing.
    const Case cases[] = {
        {"2017-10-09 14:30:00", "2017-10-09 08:00:00", {4, 3, 2}},
        {"2017-10-09 23:59:00", "2017-10-09 00:00:00", {4, 3, 2}},
        {"2017-10-08 00:00:00", "2017-10-09 00:00:00", {4, 3, 2, 1}},
        {"2017-10-09 00:00:00", "2017-10-10 00:00:00", {5, 4, 3, 2}},
        {"2017-10-10 09:00:00", "2017-10-10 09:00:00", {5}},
        {"2017-10-10 00:00:00", "2017-10-09 00:00:00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " .. " << c.to);
        search(at(c.from), at(c.to), QString(), QString());
        EXPECT_EQ(listedIds(), c.ids);
        const int n = int(c.ids.size());
        EXPECT_EQ(pageLabel(), n ? QStringLiteral("第1页/共1页/共%1条").arg(n)
                                 : QStringLiteral("第0页/共0页/共0条"));
    }
}

TEST_F(LogWindowTest, OperatorIsMatchedExactlyAndContentAnywhere)
{
    const QString day = QStringLiteral("2017-10-09 12:00:00");
    addLog(QStringLiteral("张三"), QStringLiteral("添加了会员:王五"), day);     // 1
    addLog(QStringLiteral("张三丰"), QStringLiteral("添加了会员:赵六"), day);   // 2
    addLog(QStringLiteral("李四"), QStringLiteral("会员卡挂失"), day);          // 3
    addLog(QStringLiteral("张三"), QStringLiteral("删除了商品:A100"), day);     // 4
    addLog(QStringLiteral("李四"), QStringLiteral("修改了O'Brien的会员"), day); // 5
    addLog(QStringLiteral("O'Neil"), QStringLiteral("退出系统"), day);          // 6
    open();
    auto* operatorBox = control<QComboBox>(window.get(), "组合框1");
    QStringList items;
    for (int i = 0; i < operatorBox->count(); ++i)
        items << operatorBox->itemText(i);
    items.sort();
    QStringList names{QStringLiteral("O'Neil"), QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("李四")};
    names.sort();
    EXPECT_EQ(items, names) << "every distinct operator once";
    EXPECT_EQ(operatorBox->currentText(), QString()) << "the filter starts empty";

    struct Case {
        QString operatorName;
        QString content;
        QList<int> ids;
    };
    // Every row falls on the 9th, so the date range keeps all six, and only the operator and
    // content filters decide the result. The operator must match whole: "张" finds nothing, and
    // "张三" does not find "张三丰". The apostrophe cases check that a quote in either field is matched
    // as plain text.
    const Case cases[] = {
        {QStringLiteral("张三"), {}, {4, 1}},
        {QStringLiteral("张三丰"), {}, {2}},
        {QStringLiteral("张"), {}, {}},
        {{}, QStringLiteral("会员"), {5, 3, 2, 1}},   // at the start, middle and end
        {{}, QStringLiteral("a100"), {4}},           // like ignores ASCII case
        {QStringLiteral("李四"), QStringLiteral("会员"), {5, 3}},
        {{}, QStringLiteral("'Brien"), {5}},
        {QStringLiteral("O'Neil"), {}, {6}},
        {{}, {}, {6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.operatorName + QStringLiteral(" / ") + c.content).toStdString());
        search(at("2017-10-09 00:00:00"), at("2017-10-09 00:00:00"), c.operatorName, c.content);
        EXPECT_EQ(listedIds(), c.ids);
    }

    // Chosen from the list rather than typed.
    operatorBox->setCurrentIndex(operatorBox->findText(QStringLiteral("张三丰")));
    clearAndType(control<QLineEdit>(window.get(), "编辑框1"), QString());
    press("按钮_搜索");
    EXPECT_EQ(listedIds(), QList<int>{2});
}

TEST_F(LogWindowTest, SearchKeepsThePageOrLandsOnTheLast)
{
    // Odd ids go to 甲 and even ids to 乙, 45 rows each.
    for (int i = 1; i <= 90; ++i)
        addLog(i % 2 ? QStringLiteral("甲") : QStringLiteral("乙"), QStringLiteral("row"),
               QStringLiteral("2017-10-09 12:00:00"));
    open();
    press("按钮_下");
    press("按钮_下");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共4页/共90条"));
    search(at("2017-10-09 00:00:00"), at("2017-10-09 00:00:00"), QString(), QString());
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共4页/共90条"));
    search(at("2017-10-09 00:00:00"), at("2017-10-09 00:00:00"), QStringLiteral("甲"), QString());
    // The remembered page 3 is past the 2 pages that 甲's 45 rows fill, so the search lands on the
    // last page, which holds 45 − 28 = 17 rows.
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共45条"));
    EXPECT_EQ(list()->cell(1, 2), QStringLiteral("甲"));
}

struct PurgeCase {
    const char* toDate;     // what the to-date box holds
    const char* limitDay;   // to-date less 16 days
    const char* dayBefore;
    const char* logText;
};

// Worked limit days: 25 − 16 = 9; 5 January minus 16 days is 20 December; 10 March 2016 minus 16
// days passes 29 February and reaches 23 February. In the log text, trailing zero parts of the
// time are dropped but inner ones are kept: 00:00:00 gives the date alone, 14:00:00 gives 14时,
// 00:05:00 gives 0时5分 and 14:00:05 gives 14时0分5秒.
const PurgeCase purgeCases[] = {
    {"2017-10-25 14:30:00", "2017-10-09", "2017-10-08", "删除了,2017年10月9日14时30分以前的日记:"},
    {"2017-10-25 00:00:00", "2017-10-09", "2017-10-08", "删除了,2017年10月9日以前的日记:"},
    {"2017-10-25 14:00:00", "2017-10-09", "2017-10-08", "删除了,2017年10月9日14时以前的日记:"},
    {"2017-10-25 00:05:00", "2017-10-09", "2017-10-08", "删除了,2017年10月9日0时5分以前的日记:"},
    {"2017-10-25 14:00:05", "2017-10-09", "2017-10-08", "删除了,2017年10月9日14时0分5秒以前的日记:"},
    {"2018-01-05 09:05:30", "2017-12-20", "2017-12-19", "删除了,2017年12月20日9时5分30秒以前的日记:"},
    {"2016-03-10 23:59:00", "2016-02-23", "2016-02-22", "删除了,2016年2月23日23时59分以前的日记:"},
};

TEST_F(LogWindowTest, PurgeDeletesTheRowsBeforeTheLimitDayAndLogsItself)
{
    // Each case empties the log and builds it again. One row is far older than the limit and one
    // falls on the last second of the day before; both must go. Two rows sit on the limit day and
    // must stay, even when the to-date's time is later than the "first kept" row's midnight.
    open();
    for (const PurgeCase& c : purgeCases) {
        SCOPED_TRACE(c.toDate);
        exec(QStringLiteral("delete from log"));
        const QString limitDay = QString::fromUtf8(c.limitDay);
        const QString dayBefore = QString::fromUtf8(c.dayBefore);
        addLog(QStringLiteral("op"), QStringLiteral("old"), QStringLiteral("2015-01-01 00:00:00"));
        addLog(QStringLiteral("op"), QStringLiteral("gone"), dayBefore + QStringLiteral(" 23:59:59"));
        addLog(QStringLiteral("op"), QStringLiteral("first kept"), limitDay + QStringLiteral(" 00:00:00"));
        addLog(QStringLiteral("op"), QStringLiteral("kept"), limitDay + QStringLiteral(" 23:59:59"));
        // A search that shows nothing, so that the relist of every row shows.
        search(at("2000-01-01 00:00:00"), at("2000-01-01 00:00:00"), QString(), QString());
        ASSERT_EQ(list()->rowCount(), 0);

        // Only this purge's boxes are compared. No answer is queued, and the purge still goes
        // ahead.
        messages.boxes.clear();
        control<QDateTimeEdit>(window.get(), "日期框2")->setDateTime(at(c.toDate));
        press("按钮_删除日记");

        EXPECT_EQ(messages.boxes, (QList<Box>{purgeConfirmationBox(),
                                              Box::plain("告警 :YES", "日记删除成功!", ui::Icon::Information)}));

        EXPECT_EQ(rows(QStringLiteral("select txt from log where name='op' order by id")),
                  (QList<QStringList>{{QStringLiteral("first kept")}, {QStringLiteral("kept")}}));
        EXPECT_EQ(rows(QStringLiteral("select name, txt from log where name<>'op'")),
                  (QList<QStringList>{{QStringLiteral("超级管理员"), QString::fromUtf8(c.logText)}}));
        EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));
        EXPECT_EQ(list()->cell(1, 4), QString::fromUtf8(c.logText));
    }
}

TEST_F(LogWindowTest, CancelledPurgeChangesNothing)
{
    addLog(QStringLiteral("op"), QStringLiteral("old"), QStringLiteral("2015-01-01 00:00:00"));
    open();
    control<QDateTimeEdit>(window.get(), "日期框2")->setDateTime(at("2017-10-25 14:30:00"));
    // Cancel must stop everything: no second box appears and the old row survives.
    messages.plainAnswers = {ui::PlainAnswer::Cancel};
    press("按钮_删除日记");
    EXPECT_EQ(messages.boxes, QList<Box>{purgeConfirmationBox()});
    EXPECT_EQ(rows(QStringLiteral("select txt from log")), QList<QStringList>{{QStringLiteral("old")}});
}

TEST_F(LogWindowTest, FailedPurgeIsRolledBackAndReported)
{
    addRows(3);
    open();
    // Row 3 is deleted behind the window's back, so the window's list still counts three rows. A
    // refresh would show two, which is how the label check below can tell whether the list was
    // refreshed.
    exec(QStringLiteral("delete from log where id=3")); // the list still shows it
    breakLogInserts();
    control<QDateTimeEdit>(window.get(), "日期框2")->setDateTime(at("2030-01-01 00:00:00"));
    press("按钮_删除日记");

    EXPECT_EQ(messages.boxes,
              (QList<Box>{purgeConfirmationBox(), Box::plain("告警 :NO", "失败： 19", ui::Icon::Warning)}));
    // The 2030 limit would delete every row. Two rows remain, so the delete was undone when the
    // log insert failed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("2"));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条")) << "the list is not refreshed";
    // The wait cursor must be restored even on the failure path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LogWindowTest, PurgeButtonShowsForTheSuperUserOrTheAdministratorRoleOnly)
{
    struct Case {
        QString permission;
        QString role;
        bool shown;
    };
    // The super-user code shows the button whatever the role. The role must equal 管理员 exactly, so
    // a trailing space hides the button, and so does the super-user code in lower case.
    const Case cases[] = {
        {data::SuperUserCode, QStringLiteral("操作员"), true},
        {data::OrdinaryPermission, QStringLiteral("管理员"), true},
        {data::OrdinaryPermission, QStringLiteral("操作员"), false},
        {data::SuperUserCode.toLower(), QStringLiteral("管理员 "), false},
        {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.permission + QStringLiteral(" / ") + c.role).toStdString());
        context.user.permission = c.permission;
        context.user.role = c.role;
        // The user is set before each open, because the button's visibility is checked on the
        // window built for that user.
        open();
        EXPECT_EQ(control<QPushButton>(window.get(), "按钮_删除日记")->isVisible(), c.shown);
        close();
    }
}

TEST_F(LogWindowTest, CopyPutsTheSelectedRowOnTheClipboard)
{
    addLog(QStringLiteral("张三"), QStringLiteral("添加了会员:李四"), QStringLiteral("2017-10-09 12:00:00"));
    addLog(QStringLiteral("李四"), QString(), QStringLiteral("2017-10-10 08:00:00"));
    open();

    // No row chosen: the right button opens nothing.
    QTest::mouseRelease(list()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    struct Case {
        int row;
        const char* text;
    };
    // The list shows the newest row first, so row 1 holds id 2 and row 2 holds id 1. An empty txt
    // still produces the trailing 操作内容： field.
    const Case cases[] = {
        {2, "ID:1,操作员：张三,时间：2017-10-09 12:00:00,操作内容：添加了会员:李四"},
        {1, "ID:2,操作员：李四,时间：2017-10-10 08:00:00,操作内容："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The boxes and the clipboard are cleared first, so nothing left over from the previous
        // case can make this case pass.
        messages.boxes.clear();
        QGuiApplication::clipboard()->clear();
        releaseOnRow(list(), c.row);
        // The release lands at the centre of the chosen row's first cell. The model index is
        // 0-based, hence row − 1.
        const QPoint point = list()->visualRect(list()->model()->index(c.row - 1, 0)).center();
        QTest::mouseRelease(list()->viewport(), Qt::RightButton, Qt::NoModifier, point);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the 编辑 menu pops up";
        EXPECT_EQ(menu->objectName(), QStringLiteral("编辑"));
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("复制内容"));
        menu->actions().first()->trigger();
        // The menu is closed so that no popup is still active when the next case releases the
        // mouse.
        menu->close();

        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages.boxes, QList<Box>{Box::plain("OK", "复制成功")});
    }
}

TEST_F(LogWindowTest, AShopAheadOfUtcSeesAndSearchesItsOwnClock)
{
    ShopTimeZone shanghai;
    // Stored in UTC: 07:30 and 23:59:59 local on 9 October, 00:00 local on 10 October.
    addLog(QStringLiteral("op"), QStringLiteral("morning"), QStringLiteral("2017-10-08 23:30:00"));
    addLog(QStringLiteral("op"), QStringLiteral("late"), QStringLiteral("2017-10-09 15:59:59"));
    addLog(QStringLiteral("op"), QStringLiteral("next day"), QStringLiteral("2017-10-09 16:00:00"));
    open();
    EXPECT_EQ(list()->cell(3, 3), QStringLiteral("2017-10-09 07:30:00"));
    EXPECT_EQ(list()->cell(1, 3), QStringLiteral("2017-10-10 00:00:00"));

    search(at("2017-10-09 00:00:00"), at("2017-10-09 00:00:00"), QString(), QString());
    // Searching the local 9th finds ids 2 and 1. Id 3, at local midnight on the 10th, falls
    // outside. Searching the 8th finds nothing, even though id 1 is stored on the 8th.
    EXPECT_EQ(listedIds(), (QList<int>{2, 1}));
    search(at("2017-10-08 00:00:00"), at("2017-10-08 00:00:00"), QString(), QString());
    EXPECT_EQ(listedIds(), QList<int>{});

    // The purge keeps the rows of the limit day, local midnight to midnight.
    control<QDateTimeEdit>(window.get(), "日期框2")->setDateTime(at("2017-10-26 00:00:00"));
    press("按钮_删除日记");
    EXPECT_EQ(rows(QStringLiteral("select txt from log where name='op' order by id")),
              (QList<QStringList>{{QStringLiteral("next day")}}));
}

} // namespace
