/*
 * Turns a change script's result code into the box a window asked for, and wraps a write in the
 * wait cursor and that box. runChange keeps the WaitCursor to the script alone; runLoggedChange
 * builds a two-statement script from the window's statement and a log insert, and shows the
 * success box only after runChange reports a commit.
 */
#include "ui/change.h"

#include "data/failure_text.h"
#include "ui/message_service.h"
#include "ui/wait_cursor.h"

namespace ui {

void showFailure(QWidget* owner, FailureBox box, int code)
{
    // The text is built once from the code and shared by all four boxes; only the title, the
    // button and the icon differ between them.
    const QString text = data::failureText(code);
    switch (box) {
    case FailureBox::KitAlarm:
        kitBox(owner, QStringLiteral("告警 :NO"), text, {QStringLiteral("关闭")});
        break;
    case FailureBox::KitNo:
        kitBox(owner, QStringLiteral("NO!"), text, {QStringLiteral("确定")});
        break;
    case FailureBox::PlainFailed:
        plainBox(owner, QStringLiteral("失败"), text, Icon::Information);
        break;
    case FailureBox::PlainAlarm:
        plainBox(owner, QStringLiteral("告警 :NO"), text, Icon::Warning);
        break;
    }
}

void showSuccess(QWidget* owner, SuccessBox box)
{
    switch (box) {
    case SuccessBox::None:
        break;
    case SuccessBox::KitYes:
        kitBox(owner, QStringLiteral("YES!"), QStringLiteral("操作成功！"), {QStringLiteral("确定")});
        break;
    case SuccessBox::KitOk:
        kitBox(owner, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), {QStringLiteral("关闭")});
        break;
    }
}

bool runChange(data::Database& db, const data::Script& script, QWidget* owner, FailureBox box)
{
    int code;
    {
        WaitCursor wait;
        code = data::runChangeScript(db, script);
    }
    // Zero is the only code taken as a commit; any other value shows the failure box and makes the
    // result false.
    if (code != 0)
        showFailure(owner, box, code);
    return code == 0;
}

bool runLoggedChange(data::Database& db, const data::Sql& statement, const QString& logOperator,
                     const QString& logText, QWidget* owner, FailureBox failure, SuccessBox success)
{
    // The statement comes first in the script and the log row second; when runChange fails it has
    // already shown the failure box, so nothing more is shown here.
    if (!runChange(db, {statement, data::makeLogInsert(logOperator, logText)}, owner, failure))
        return false;
    showSuccess(owner, success);
    return true;
}

} // namespace ui
