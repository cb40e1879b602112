#pragma once
// The ╋ button of the goods and stock-in windows that opens the category window, right of its
// combo in the field grid.

#include <QString>

class QPushButton;
class QWidget;

namespace ui {
class FieldGrid;
}

namespace catalog {

QPushButton* addCategoryButton(QWidget* window, ui::FieldGrid& fields, int row, const char* name,
                               const QString& accessibleName);

} // namespace catalog
