#pragma once
// Writing a change from a window: the wait cursor, the transaction and the failure box.

#include "data/change_script.h"

class QWidget;

namespace ui {

// The box a window shows when its change fails, with "失败： " and the result code.
enum class FailureBox {
    KitAlarm,     // kit box "告警 :NO", button 关闭
    KitNo,        // kit box "NO!", button 确定
    PlainFailed,  // plain box "失败", information icon
    PlainAlarm,   // plain box "告警 :NO", warning icon
};

void showFailure(QWidget* owner, FailureBox box, int code);

// Runs the script under the wait cursor, restored before any box. On failure the change is
// rolled back and the window's failure box shows the code. True when committed.
bool runChange(data::Database& db, const data::Script& script, QWidget* owner, FailureBox box);

} // namespace ui
