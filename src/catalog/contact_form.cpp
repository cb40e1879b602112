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
      title_(texts.title), fields_(this, captionWidth, 28), requiredRefusal_(texts.required)
{
    // Both windows name their radios after the member window's.
    modes_ = new ui::ModeGroup(this, {{"单选框_新增会员", texts.addCaption},
                                      {"单选框_修改会员", texts.modifyCaption}});

    // 用户签单 has a caption and no action.
    QPushButton* signBill = ui::button(this, "按钮_用户签单", QStringLiteral("用户签单"), {});
    QPushButton* find = ui::button(this, "按钮_搜索", QStringLiteral("搜索"), {});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    delete_ = ui::button(this, "按钮_删除", QStringLiteral("删"), {});
    panelButtons_ = {signBill, find, ok, delete_};

    ui::RowCopy::connect(list(), modes_, Modify, ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                         [this](int row) { copyRow(row); }, {Alarm, NoRowToModify});
    connect(find, &QPushButton::clicked, this, &ContactForm::search);
    connect(ok, &QPushButton::clicked, this, &ContactForm::applyChange);
    connect(delete_, &QPushButton::clicked, this, &ContactForm::deleteSelected);
}

void ContactForm::gateDelete()
{
    delete_->setHidden(!context().user.isSuperUser());
}

void ContactForm::startListing(const data::PageLayout& layout, const data::Sql& startQuery)
{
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
    RowChange remove{{Alarm, NoRowToDelete}, [this](int row) { return deleteChange(row); }};
    remove.superUserOnly = ui::Refusal{Alarm, NoDeleteRight};
    changeSelectedRow(remove);
}

void ContactForm::search()
{
    pager()->list(searchQuery());
}

} // namespace catalog
