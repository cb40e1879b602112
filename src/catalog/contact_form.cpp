/*
 * Builds the shared record window for members and suppliers. The constructor makes the radios and
 * buttons and wires them, and a subclass then calls gateDelete and startListing in its own order.
 * The slots hand the subclass's statements, log texts and required boxes to the ListWindow change
 * flow, which runs them against the selected row. startListing has to run after the subclass has
 * filled the field grid, because it lays out the panel and builds the Tab chain from the grid as
 * it stands.
 */
#include "catalog/contact_form.h"

#include "ui/form.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace catalog {

ContactForm::ContactForm(data::AppContext& context, QWidget* parent, const char* objectName,
                         const Texts& texts, int captionWidth, ui::ListColumns columns)
    : ui::ListWindow(context, parent, objectName, texts.listName, std::move(columns)),
      title_(texts.title), fields_(this, captionWidth, 28), requiredRefusal_(texts.required),
      noRowToDelete_(texts.noRowToDelete)
{
    modes_ = new ui::ModeGroup(this, {texts.add, texts.modify});

    // The window's own buttons have a caption and no action of the form's.
    for (const Button& own : texts.ownButtons)
        panelButtons_ << ui::button(this, own.name, own.caption, {});
    QPushButton* find = ui::button(this, texts.search.name, texts.search.caption, {});
    QPushButton* ok = ui::button(this, texts.confirm.name, texts.confirm.caption, {});
    delete_ = ui::button(this, texts.remove.name, texts.remove.caption, {});
    // The window's own buttons come before 搜索, 确定 and 删 in panelButtons_, which sets both their
    // order in the panel and their Tab order.
    panelButtons_ << find << ok << delete_;

    // Releasing on a list row, or clicking the modify radio, copies a row into the boxes through
    // copyRow, and the given refusal covers modify with no selected row.
    ui::RowCopy::connect(list(), modes_, Modify, ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                         [this](int row) { copyRow(row); }, {Alarm, NoRowToModify});
    connect(find, &QPushButton::clicked, this, &ContactForm::search);
    connect(ok, &QPushButton::clicked, this, &ContactForm::applyChange);
    connect(delete_, &QPushButton::clicked, this, &ContactForm::deleteSelected);
}

void ContactForm::gateDelete()
{
    // Hiding 删 only removes the way in, and deleteSelected still carries its own super-user
    // refusal.
    delete_->setHidden(!context().user.isSuperUser());
}

void ContactForm::startListing(const data::PageLayout& layout, const data::Sql& startQuery)
{
    // The pager is made first because orderTabs appends its page buttons, and the Tab chain is
    // built only after the layout so that it takes in every box.
    makePager(layout);
    arrangeEditPanel(title_, {modes_, &fields_, panelButtons_, PageRow::UnderAll});
    orderTabs();
    pager()->setStartQuery(startQuery);
    pager()->listStart();
}

void ContactForm::orderTabs()
{
    // Tab runs as the panel reads, the window's own boxes included: the radios, the boxes from
    // the top, the buttons, then the list and its page buttons.
    QList<QWidget*> order{modes_->radio(Add), modes_->radio(Modify)};
    QGridLayout* grid = fields_.layout();
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (QLayoutItem* item = grid->itemAtPosition(row, column))
                if (item->widget() && (item->widget()->focusPolicy() & Qt::TabFocus))
                    order << item->widget();
    for (QPushButton* b : panelButtons_)
        order << b;
    order << list() << pager()->firstButton() << pager()->previousButton() << pager()->nextButton()
          << pager()->lastButton();
    // Linking each widget to the next builds the whole chain, so five widgets take four
    // setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ContactForm::applyChange()
{
    applyEdit({modes_, Add, Modify, requiredTexts(), requiredRefusal_, [this] { return addChange(); },
               [this](int row) { return modifyChange(row); }, {Alarm, NoRowToModify}, {Alarm, NoMode},
               ui::RecordChange::Order::BoxThenRelist});
}

void ContactForm::deleteSelected()
{
    RowChange remove{{Alarm, noRowToDelete_}, [this](int row) { return deleteChange(row); }};
    remove.superUserOnly = ui::Refusal{Alarm, NoDeleteRight};
    changeSelectedRow(remove);
}

void ContactForm::search()
{
    pager()->search(searchQuery());
}

} // namespace catalog
