#pragma once
// What the catalogue windows share: the list, red captions for the search fields; and for the
// goods and stock-in windows the arrangement of the list with its page controls on the left and
// the edit panel on the right, and a change that relists before its success box.

#include "data/app_context.h"
#include "ui/multi_column_list.h"
#include "ui/record_actions.h"

#include <QList>
#include <QString>

class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace ui {
class FieldGrid;
class ModeGroup;
class Pager;
}

namespace catalog {

// The list 超级列表框EX1 with its columns, named for screen readers.
ui::MultiColumnList* makeList(QWidget* window, const QList<ui::Column>& columns,
                              const QString& accessibleName);

// A change of goods or stock: on success the list is relisted before the success box shows.
ui::RecordChange relistFirstChange(data::AppContext& context, QWidget* window);

// Captions of the fields a search reads are red.
void markAsSearchField(QLabel* caption);

// The ╋ button that opens the category window, right of its combo in row `row`.
QPushButton* addCategoryButton(QWidget* window, ui::FieldGrid& fields, int row, const char* name,
                               const QString& accessibleName);

// Gives the window its caption bar and arranges it: the list (747 × 387) with the page controls
// under it on the left; on the right the mode radios, the fields, the buttons in one row and
// the hint about the red captions.
void arrangeListAndPanel(QWidget* window, const QString& title, ui::MultiColumnList* list,
                         ui::Pager* pages, ui::ModeGroup* modes, ui::FieldGrid& fields,
                         const QList<QPushButton*>& buttons);

} // namespace catalog
