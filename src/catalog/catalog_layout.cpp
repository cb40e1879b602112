/*
 * Helpers the catalogue windows share: the same list, red search captions, the ╋ category button,
 * and one arrangement of list, page controls and edit panel. relistFirstChange returns a
 * RecordChange set to relist the list before its success box.
 */
#include "catalog/catalog_layout.h"

#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/mode_group.h"
#include "ui/pager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalog {

ui::MultiColumnList* makeList(QWidget* window, const QList<ui::Column>& columns,
                              const QString& accessibleName)
{
    auto* list = new ui::MultiColumnList(window);
    // Every catalogue list carries this object name, so a findChild lookup by it works in any of
    // these windows.
    list->setObjectName(QStringLiteral("超级列表框EX1"));
    list->setColumns(columns);
    ui::accessibleName(list, accessibleName);
    return list;
}

ui::RecordChange relistFirstChange(data::AppContext& context, QWidget* window)
{
    // Failures show the KitAlarm box.
    return ui::RecordChange(context, window, ui::FailureBox::KitAlarm,
                            ui::RecordChange::Order::RelistThenBox);
}

void markAsSearchField(QLabel* caption)
{
    // The style sheet is on the label alone, so only its text colour changes.
    caption->setStyleSheet(QStringLiteral("color: #d00000;"));
}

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

void arrangeListAndPanel(QWidget* window, const QString& title, ui::MultiColumnList* list,
                         ui::Pager* pages, ui::ModeGroup* modes, ui::FieldGrid& fields,
                         const QList<QPushButton*>& buttons)
{
    // Fixed, so any width the window gives beyond the list goes to the panel column.
    list->setFixedSize(747, 387);
    fields.setGap(0, 4);
    fields.layout()->setVerticalSpacing(6);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    for (QPushButton* b : buttons) {
        b->setFixedHeight(30);
        // Width fits the text plus 24 px of padding, never under 34; a label 40 px wide gives 64.
        b->setMinimumWidth(qMax(34, b->fontMetrics().horizontalAdvance(b->text()) + 24));
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch(1);
    QLabel* hint = ui::label(window, "标签EX2", QStringLiteral("红色标签为搜索项目。"), {});
    // The hint is itself red, showing what the red captions mean.
    markAsSearchField(hint);

    auto* pageRow = new QHBoxLayout;
    pageRow->addLayout(pages->row());
    pageRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(list);
    left->addLayout(pageRow);
    left->addStretch(1);

    auto* panel = new QVBoxLayout;
    panel->setSpacing(10);
    panel->addLayout(modes->row());
    panel->addLayout(fields.layout());
    panel->addLayout(buttonRow);
    panel->addWidget(hint);
    panel->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(left);
    // Stretch only on the panel: extra width goes to the fields while the list keeps its fixed
    // size.
    columns->addLayout(panel, 1);
    // The columns go into the layout under the caption bar, after everything else is arranged.
    QBoxLayout* content = ui::captionedLayout(window, title);
    content->setContentsMargins(8, 8, 8, 6);
    content->addLayout(columns);
}

} // namespace catalog
