/*
 * Shows the warning box: a fixed title, then the message and the code's failure text.
 */
#include "ui/list_failure.h"

#include "data/failure_text.h"
#include "ui/message_service.h"

namespace ui {

void sayListUnread(QWidget* owner, int code)
{
    plainBox(owner, QStringLiteral("失败"), QStringLiteral("列表读取失败！\n") + data::failureText(code),
             Icon::Warning);
}

} // namespace ui
