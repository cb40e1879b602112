// The record-window kit: the pager and its labels, the modes and the row copy, and the change
// runner's box and relist.

#include "support/fixtures.h"

#include "ui/list_fill.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace testing_support;

namespace {

// A dialog that wires a list, a pager, two modes, a row copy and a change over the log table;
// fills counts each listing and copied collects what the row copy hands over.
class RecordProbe : public QDialog {
    Q_OBJECT
public:
    // These values are passed to ModeGroup::radio and RowCopy as the two modes, in the order the
    // radios are given.
    enum Mode { Add, Modify };

    explicit RecordProbe(data::AppContext& context) : context_(context)
    {
        list = new ui::MultiColumnList(this);
        list->setColumns({{QStringLiteral("id")}, {QStringLiteral("txt")}});
        // PageLayout{11} lists 11 rows a page. The callback runs on every listing, so fills counts
        // opening, page buttons and relists alike.
        pager = new ui::Pager(context, this, data::PageLayout{11},
                              ui::Pager::Labels::WithPageNumber, [this](data::RecordSet& rows) {
                                  ++fills;
                                  // The record fields id and txt fill the list's two columns in
                                  // that order.
                                  ui::fillList(list, rows, {{QStringLiteral("id")}, {QStringLiteral("txt")}});
                              });
        modes = new ui::ModeGroup(this, {{"单选框_新增", QStringLiteral("新增")},
                                         {"单选框_修改", QStringLiteral("修改")}});
        // The copy acts only in Modify mode, on a mouse release over a row or a click on a mode.
        // It hands over the row's second cell, the txt, and shows the given box when the mode is
        // clicked with no row selected.
        ui::RowCopy::connect(list, modes, Modify,
                             ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                             [this](int row) { copied << list->cell(row, 2); },
                             {QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！")});
        // The start query must be set before listStart, which lists the first page while the
        // window is still being built.
        pager->setStartQuery(data::Sql(QStringLiteral("select * from log")));
        pager->listStart();
    }

    // Runs the SQL as one change that logs "changed", then relists the pager; order decides
    // whether the success box comes before or after the relist. Returns what run returns.
    bool change(const QString& sql, ui::RecordChange::Order order)
    {
        // A failure is shown as a kit alarm box.
        const ui::RecordChange step(context_, this, ui::FailureBox::KitAlarm, order);
        return step.run(data::Sql(sql), QStringLiteral("changed"), ui::SuccessBox::KitOk,
                        [this] { pager->relist(); });
    }

    // This is a reference, so the probe must not outlive the context it was given.
    data::AppContext& context_;
    ui::MultiColumnList* list;
    ui::Pager* pager;
    ui::ModeGroup* modes;
    QStringList copied;
    int fills = 0;
};

// A window of another class over the same log, 30 rows a page, its whole page label in
// 标签_当前 as the operation log's is.
class OtherRecordProbe : public QDialog {
    Q_OBJECT
public:
    // A separate class, so the pager keeps its page state apart from RecordProbe's.
    explicit OtherRecordProbe(data::AppContext& context)
    {
        auto* list = new ui::MultiColumnList(this);
        list->setColumns({{QStringLiteral("id")}});
        auto* pager = new ui::Pager(context, this, data::PageLayout{30, {{QStringLiteral("id"), true}}},
                                    ui::Pager::Labels::PageLabelOnly,
                                    [list](data::RecordSet& rows) { ui::fillList(list, rows, {{QStringLiteral("id")}}); });
        pager->setStartQuery(data::Sql(QStringLiteral("select * from log")));
        pager->listStart();
    }
};

// Opens a RecordProbe on demand over the fixture's context and reaches its labels and buttons by
// object name.
class RecordKitTest : public AppTest {
protected:
    // The recursive query counts 1, 2, … count and inserts one 'row i' per number. With count 0
    // the filter i<=0 drops the seed 1, so nothing is inserted.
    void addLogRows(int count)
    {
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                            "insert into log(name,txt,time) select 'op', 'row ' || i, "
                            "'2017-10-09 12:00:00' from n where i<=%1").arg(count));
    }
    // Each new probe lists again in its constructor, starting from the page stored for its class.
    void open() { probe = std::make_unique<RecordProbe>(context); probe->show(); }
    QString label(const char* name) { return control<QLabel>(probe.get(), name)->text(); }
    void press(const char* name) { click(control<QPushButton>(probe.get(), name)); }

    std::unique_ptr<RecordProbe> probe;
};

// 45 rows at 11 a page make 5 pages, listed newest first. Page 1 starts at id 45, page 2 at 45−11
// = 34, page 4 at 45−33 = 12, and page 5 holds only id 1. Page buttons stop at the first and last
// page, and no rows gives page 0 of 0.
TEST_F(RecordKitTest, PagerLabelsAndButtonsOnNoneOneAndFortyFiveRows)
{
    struct Step {
        const char* button; // nullptr: the opening listing
        const char* pageLabel;
        const char* pageNumber;
        // The id in the list's first cell, or 0 when the list is empty.
        int firstId;
    };
    struct Case {
        int rows;
        QList<Step> steps;
    };
    const Case cases[] = {
        {0, {{nullptr, "第0页/共0页/共0条", "0", 0}, {"按钮_下", "第0页/共0页/共0条", "0", 0},
             {"按钮_尾", "第0页/共0页/共0条", "0", 0}, {"按钮_上", "第0页/共0页/共0条", "0", 0}}},
        {1, {{nullptr, "第1页/共1页/共1条", "1", 1}, {"按钮_下", "第1页/共1页/共1条", "1", 1},
             {"按钮_上", "第1页/共1页/共1条", "1", 1}}},
        {45, {{nullptr, "第1页/共5页/共45条", "1", 45}, {"按钮_上", "第1页/共5页/共45条", "1", 45},
              {"按钮_下", "第2页/共5页/共45条", "2", 34}, {"按钮_尾", "第5页/共5页/共45条", "5", 1},
              {"按钮_下", "第5页/共5页/共45条", "5", 1}, {"按钮_上", "第4页/共5页/共45条", "4", 12},
              {"按钮_首", "第1页/共5页/共45条", "1", 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case starts with an empty log and with RecordProbe's stored page cleared; otherwise
        // it would open on the page the last case left.
        exec(QStringLiteral("delete from log"));
        addLogRows(c.rows);
        context.pageState(RecordProbe::staticMetaObject) = {};
        open();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.button ? step.button : "opening");
            if (step.button)
                press(step.button);
            EXPECT_EQ(label("标签_总数"), QString::fromUtf8(step.pageLabel));
            EXPECT_EQ(label("标签_当前"), QString::fromUtf8(step.pageNumber));
            EXPECT_EQ(probe->list->rowCount() ? probe->list->cell(1, 1).toInt() : 0, step.firstId);
        }
    }
}

TEST_F(RecordKitTest, AListThatCannotBeReadSaysSoInsteadOfShowingAnEmptyShop)
{
    addLogRows(12);
    open();
    ASSERT_EQ(probe->list->rowCount(), 11);
    // Boxes from the opening listing are dropped so that only the failure's box is compared.
    messages.boxes.clear();
    // The page buttons list the current query again: one that now fails.
    probe->pager->state().current = data::Sql(QStringLiteral("select * from log where nosuch=1"));
    press("按钮_下");
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning)});
    // On failure the count label reads 读取失败, the page number is emptied and the list is cleared
    // rather than left showing old rows.
    EXPECT_EQ(label("标签_总数"), QStringLiteral("读取失败"));
    EXPECT_EQ(label("标签_当前"), QString());
    EXPECT_EQ(probe->list->rowCount(), 0);
}

TEST_F(RecordKitTest, EachWindowClassKeepsItsOwnPageForTheWholeRun)
{
    addLogRows(45);
    open();
    press("按钮_尾");
    // The page is stored in the context by window class, so a new probe opens where the last one
    // stopped.
    probe.reset();
    open();
    EXPECT_EQ(label("标签_当前"), QStringLiteral("5")) << "reopened on the page it showed last";
    OtherRecordProbe other(context);
    // With 30 a page, 45 rows make 2 pages, and PageLabelOnly puts the whole label in 标签_当前.
    EXPECT_EQ(control<QLabel>(&other, "标签_当前")->text(), QStringLiteral("第1页/共2页/共45条"));
}

TEST_F(RecordKitTest, APageButtonShowsTheCountOfTheListingAChangeCountsAgain)
{
    addLogRows(23);
    open();
    // These 5 rows are not counted until something lists from the start again.
    addLogRows(5); // written by another window
    press("按钮_下");
    // 23 rows at 11 a page give 3 pages. The count stays 23 although the log now holds 28 rows.
    EXPECT_EQ(label("标签_总数"), QStringLiteral("第2页/共3页/共23条")) << "a page button counts nothing";
    // Page 1 held ids 23 down to 13, so page 2 goes on with 12, not with the newer ids 24 to 28.
    EXPECT_EQ(probe->list->cell(1, 1), QStringLiteral("12")) << "it goes on after the rows shown";
    // Two rows gone, the change's own log row added.
    ASSERT_TRUE(probe->change(QStringLiteral("delete from log where id in (27, 28)"),
                              ui::RecordChange::Order::BoxThenRelist));
    // 28 rows, minus 2 deleted, plus the change's own log row, make 27.
    EXPECT_EQ(label("标签_总数"), QStringLiteral("第2页/共3页/共27条"));
    // The ids are now 1 to 26 and 29, newest first. Page 1 is 29 and 26 down to 17, so page 2,
    // where the relist stays, starts at 16.
    EXPECT_EQ(probe->list->cell(1, 1), QStringLiteral("16"));
}

TEST_F(RecordKitTest, RowCopyWorksInItsModeAndUnticksWithoutARow)
{
    addLogRows(3);
    open();
    // The window opens in Add mode, and a release there copies nothing.
    releaseOnRow(probe->list, 1);
    EXPECT_TRUE(probe->copied.isEmpty()) << "add mode copies nothing";

    // With no row selected, clicking Modify shows the box and unticks both radios instead of
    // entering the mode.
    probe->list->clearSelection();
    click(probe->modes->radio(RecordProbe::Modify));
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！"),
                     QStringLiteral("关闭"));
    EXPECT_EQ(probe->modes->current(), ui::ModeGroup::None);
    EXPECT_FALSE(probe->modes->radio(RecordProbe::Add)->isChecked());

    messages.boxes.clear();
    releaseOnRow(probe->list, 2);
    EXPECT_TRUE(probe->copied.isEmpty()) << "no mode ticked copies nothing";
    click(probe->modes->radio(RecordProbe::Modify));
    releaseOnRow(probe->list, 1);
    // The list is newest first, ids 3, 2, 1. The release left row 2 (id 2) selected, so clicking
    // Modify copies "row 2"; the release on row 1 (id 3) then copies "row 3".
    EXPECT_EQ(probe->copied, (QStringList{QStringLiteral("row 2"), QStringLiteral("row 3")}));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(RecordKitTest, AChangeShowsItsBoxAndRelistsInTheWindowsOrderOrNothingOnFailure)
{
    addLogRows(2);
    open();
    QList<int> fillsAtBox;
    // Records the fill count at the moment each box appears, which shows whether the relist came
    // before or after it.
    messages.onBox = [&](const Box&) { fillsAtBox << probe->fills; };
    const int before = probe->fills;

    EXPECT_TRUE(probe->change(QStringLiteral("update log set txt='a' where id=1"),
                              ui::RecordChange::Order::BoxThenRelist));
    // BoxThenRelist: the box saw the count unchanged, and the single relist came after it.
    EXPECT_EQ(fillsAtBox, QList<int>{before});
    EXPECT_EQ(probe->fills, before + 1);

    EXPECT_TRUE(probe->change(QStringLiteral("update log set txt='b' where id=1"),
                              ui::RecordChange::Order::RelistThenBox));
    // RelistThenBox: the second change's box saw the count already raised by its relist.
    EXPECT_EQ(fillsAtBox, (QList<int>{before, before + 2}));
    EXPECT_EQ(probe->fills, before + 2);
    const Box done = Box::kit("OK ！", "操作成功！");
    EXPECT_EQ(messages.boxes, (QList<Box>{done, done}));
    // The change is logged under the signed-in user's name with the text it was given.
    EXPECT_EQ(logRows().last(), (QStringList{QStringLiteral("超级管理员"), QStringLiteral("changed")}));

    messages.boxes.clear();
    // With log inserts broken the whole change fails, and its update is not kept either: txt stays
    // 'b'.
    breakLogInserts();
    EXPECT_FALSE(probe->change(QStringLiteral("update log set txt='c' where id=1"),
                               ui::RecordChange::Order::BoxThenRelist));
    expectOnlyKitBox(messages, QStringLiteral("告警 :NO"), QStringLiteral("失败： 19"), QStringLiteral("关闭"));
    EXPECT_EQ(probe->fills, before + 2) << "a failure relists nothing";
    EXPECT_EQ(scalar(QStringLiteral("select txt from log where id=1")), QStringLiteral("b"));
}

} // namespace

#include "record_actions_test.moc"
