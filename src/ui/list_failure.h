#pragma once
// The one box every list shows when its query could not be read.

class QWidget;

namespace ui {

// "列表读取失败！" with the failure's code and, where there is one, what it means for the shop:
// a list that could not be read is not an empty shop.
void sayListUnread(QWidget* owner, int code);

} // namespace ui
