#pragma once
// Exporting a list window's list, as it shows at that moment, to a CSV file the operator names.

#include <QString>

class QWidget;

namespace ui {

class MultiColumnList;

// Asks for the file (offering "<title><date>.csv" on the desktop), writes the list under the caption bar's title
// and says whether it worked: "提醒 :YES" / "导出<title>成功！" or "提醒 :NO" / "导出<title>失败！".
// A cancelled dialog does nothing.
void exportListToCsv(QWidget* owner, const QString& title, const MultiColumnList* list);

} // namespace ui
