/*
 * Creates the 26 × 26 ╋ button, names it for screen readers, and places it in the caption cell of
 * column 1 in the given row, right after that row's box.
 */
#include "catalog/category_button.h"

#include "ui/field_grid.h"
#include "ui/form.h"

#include <QPushButton>

namespace catalog {

QPushButton* addCategoryButton(QWidget* window, ui::FieldGrid& fields, int row, const char* name,
                               const QString& accessibleName)
{
    QPushButton* plus = ui::button(window, name, QStringLiteral("╋"), {});
    plus->setFixedSize(26, 26);
    ui::accessibleName(plus, accessibleName);
    // In the cell after the box.
    fields.add(plus, row, 1, ui::FieldGrid::Cell::Caption);
    return plus;
}

} // namespace catalog
