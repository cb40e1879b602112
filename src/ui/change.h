#pragma once
// Writing a change from a window: the wait cursor, the transaction and the failure box.

#include "data/change_script.h"

class QWidget;

namespace ui {

// The box a window shows when its change fails, with "失败： ", the primary result code and,
// for a failure the operator can act on, what happened (data::failureText).
enum class FailureBox {
    KitAlarm,     // kit box "告警 :NO", button 关闭
    KitNo,        // kit box "NO!", button 确定
    PlainFailed,  // plain box "失败", information icon
    PlainAlarm,   // plain box "告警 :NO", warning icon
};

// The box a window shows once its change is committed.
enum class SuccessBox {
    None,
    KitYes,  // kit box "YES!" / "操作成功！" / 确定
    KitOk,   // kit box "OK ！" / "操作成功！" / 关闭
};

void showFailure(QWidget* owner, FailureBox box, int code);
void showSuccess(QWidget* owner, SuccessBox box);

// Runs the script under the wait cursor, restored before any box. On failure the change is
// rolled back and the window's failure box shows the code. True when committed.
bool runChange(data::Database& db, const data::Script& script, QWidget* owner, FailureBox box);

// The change of an editing window: its statement and its operation-log row, committed together
// or not at all, then the window's success box. True when committed.
bool runLoggedChange(data::Database& db, const data::Sql& statement, const QString& logOperator,
                     const QString& logText, QWidget* owner, FailureBox failure, SuccessBox success);

} // namespace ui
