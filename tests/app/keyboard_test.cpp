// Where the keys go in every window: Tab and Shift+Tab leave a list and a multi-line box for the
// next and previous control while the arrows move within the list; a window opens with the
// focus in the first box a person fills; Enter on a focused button presses it.

#include "support/fixtures.h"

#include "window_registry.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// Fixture that seeds two rows into each table behind the windows' lists, then lets each test run a
// check against every registered window in turn.
class KeyboardTest : public AppTest {
protected:
    // The later rows name member ids 1 and 2, goods ids 1 and 2 and bill id 1, which are the ids
    // the earlier inserts are expected to take in the fixture's tables.
    KeyboardTest()
    {
        // Two rows in the lists, so that a list that kept Tab would have a next cell to go to.
        exec(QStringLiteral("insert into log(name,txt,time) values ('op','a',datetime('now')),('op','b',datetime('now'))"));
        exec(QStringLiteral("insert into 会员(name,注册时间) values ('张三',datetime('now')),('李四',datetime('now'))"));
        exec(QStringLiteral("insert into 供应商(name) values ('禾丰'),('顺达')"));
        exec(QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位,备注) values "
                            "('笔',9,12,'6901',4,''),('纸',9,12,'6902',4,'')"));
        exec(QStringLiteral("insert into 库存(商品id,数量,单价,入库时间,类型) values "
                            "(1,5,'1',datetime('now'),'0'),(2,5,'1',datetime('now'),'0')"));
        exec(QStringLiteral("insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) values "
                            "('YH-1',1,'2026-3-1',23,1,'0','0','','','0'),('YH-2',2,'2026-3-1',23,1,'0','0','','','0')"));
        exec(QStringLiteral("insert into 销售明细(销售单id,单号,会员id,商品id,数量,单价,折扣率,折扣后单价,金额,状态,时间) "
                            "values (1,'YH-1',1,1,1,'1','100','1','1','0','2026-3-1'),"
                            "(1,'YH-1',1,2,1,'1','100','1','1','0','2026-3-1')"));
        exec(QStringLiteral("insert into pay(销售单id,名称,时间,类型,金额,备注,付款方式) values "
                            "(1,'a','2026-03-01','收入','1','',25),(1,'b','2026-03-01','收入','1','',25)"));
    }

    // Each window of the program as it opens at work, shown and active.
    void forEachWindow(const std::function<void(const char* name, QWidget* window)>& check)
    {
        // Each registered window is built fresh for one check and destroyed by its unique_ptr at
        // the end of the iteration. A failure inside the check is traced to the window's name.
        for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
            SCOPED_TRACE(entry.name);
            std::unique_ptr<QWidget> window(entry.make(context, nullptr));
            // The optional prepare step runs before the window is shown, so the check sees the
            // window in its prepared state.
            if (entry.prepare)
                entry.prepare(window.get());
            window->show();
            // Making the window active lets setFocus and the key clicks in the checks move focus
            // as they would in a window that has the keyboard.
            QApplication::setActiveWindow(window.get());
            check(entry.name, window.get());
            window->hide();
        }
    }
};

// Returns the child that holds, or last held, focus in the window, or null if none did. A focus
// that has left the list shows here as a different widget.
QWidget* focusIn(QWidget* window)
{
    return window->focusWidget();
}

TEST_F(KeyboardTest, TabAndShiftTabLeaveEveryListAndTheArrowsMoveWithinIt)
{
    int lists = 0;
    forEachWindow([&](const char*, QWidget* window) {
        for (auto* list : window->findChildren<ui::MultiColumnList*>()) {
            // Lists that cannot take focus, are hidden or hold fewer than two rows are skipped,
            // because the arrow check below needs a row to move down to.
            if (list->focusPolicy() == Qt::NoFocus || !list->isVisible() || list->rowCount() < 2)
                continue;
            SCOPED_TRACE(list->objectName().toStdString());
            ++lists;
            // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier, so it is sent that
            // way.
            for (const auto& key : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
                // Each key starts from the same state, with the list focused on row 0, so one
                // key's result does not carry into the other.
                list->setFocus();
                list->setCurrentIndex(list->model()->index(0, 0));
                QTest::keyClick(list, key.first, key.second);
                EXPECT_NE(focusIn(window), list) << (key.first == Qt::Key_Tab ? "Tab" : "Shift+Tab");
                // If the list kept Tab and moved to the next cell, the current row would change or
                // focus would stay. Either one fails here.
                EXPECT_EQ(list->currentIndex().row(), 0) << "no cell walked";
            }
            list->setFocus();
            list->setCurrentIndex(list->model()->index(0, 0));
            // Down from row 0 must land on row 1 without the list giving up focus.
            QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(list->currentIndex().row(), 1);
            EXPECT_EQ(focusIn(window), list);
        }
    });
    // A lower bound, so a walk that finds too few lists with rows fails instead of passing with
    // nothing checked.
    EXPECT_GE(lists, 8) << "the walk found the lists with rows";
}

TEST_F(KeyboardTest, TabLeavesEveryMultiLineBoxWithoutTypingATab)
{
    int boxes = 0;
    forEachWindow([&](const char*, QWidget* window) {
        for (auto* box : window->findChildren<QPlainTextEdit*>()) {
            // Only visible, editable boxes are checked and counted.
            if (!box->isVisible() || box->isReadOnly())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->setFocus();
            // The cursor is put at the end so that a typed tab would change the text and fail the
            // comparison below.
            box->moveCursor(QTextCursor::End);
            const QString before = box->toPlainText();
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_NE(focusIn(window), box);
            // Focus goes back to the box because the Tab above moved it away.
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_NE(focusIn(window), box);
            EXPECT_EQ(box->toPlainText(), before) << "no tab character typed";
        }
    });
    EXPECT_GE(boxes, 4) << "the goods, member and supplier notes and payment entry's remark";
}

TEST_F(KeyboardTest, RecordWindowsOpenOnTheirFirstBoxAndEnterOnAFocusedOkPressesIt)
{
    // Each entry gives a window's registered name, the object name of the control it should open
    // on, and the object name of its OK button.
    const struct {
        const char* window;
        const char* firstBox;
        const char* ok;
    } windows[] = {
        {"administrators", "编辑框_帐号", "按钮_确定"},
        {"categories", "编辑框_名称", "按钮_确定"},
        {"members", "编辑框_姓名", "按钮_确定"},
        {"suppliers", "编辑框_公司名称", "按钮_确定"},
        {"goods", "编辑框_名称", "按钮_确定"},
        {"stock-in", "组合框_商品", "按钮_确定入库"},
        {"password", "编辑框_原密码", "按钮_确定"},
    };
    int checked = 0;
    forEachWindow([&](const char* name, QWidget* window) {
        for (const auto& w : windows) {
            // Windows missing from the table are passed over. Each table entry should match
            // exactly one registered window, which the final count checks.
            if (qstrcmp(w.window, name) != 0)
                continue;
            ++checked;
            QWidget* focus = focusIn(window);
            // An editable combo takes the focus in its edit part.
            if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            // A null focus is compared as an empty name, so the mismatch is reported instead of
            // dereferencing null.
            EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromUtf8(w.firstBox));

            auto* ok = control<QPushButton>(window, w.ok);
            // The ASSERT leaves only this lambda call, so the remaining windows are still walked.
            ASSERT_NE(ok, nullptr);
            QSignalSpy pressed(ok, &QPushButton::clicked);
            ok->setFocus();
            // Return is sent plain and Enter with the keypad modifier, so the button should
            // receive two clicks.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(ok, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(pressed.count(), 2) << "Enter and the keypad's Enter each press it once";
        }
    });
    // Fails if a window named in the table is not registered, because checked then falls short of
    // the table's size.
    EXPECT_EQ(checked, int(std::size(windows)));
}

} // namespace
