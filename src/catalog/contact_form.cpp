#include "catalog/contact_form.h"

#include "catalog/catalog_layout.h"

#include "text/blanks.h"
#include "ui/form.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace catalog {

ContactForm::ContactForm(data::AppContext& context, QWidget* parent, const char* objectName,
                             const Texts& texts, int captionWidth)
    : QDialog(parent), context_(context), fields_(this, captionWidth, 28),
      requiredRefusal_(texts.required)
{
    setObjectName(QString::fromUtf8(objectName));
    setFixedSize(1021, 482);

    list_ = makeList(this, {}, texts.listName);
    list_->setFixedSize(747, 387);

    // Both windows name their radios after the member window's.
    modes_ = new ui::ModeGroup(this, {{"单选框_新增会员", texts.addCaption},
                                      {"单选框_修改会员", texts.modifyCaption}});

    // 用户签单 has a caption and no action.
    QPushButton* signBill = ui::button(this, "按钮_用户签单", QStringLiteral("用户签单"), {});
    QPushButton* find = ui::button(this, "按钮_搜索", QStringLiteral("搜索"), {});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    delete_ = ui::button(this, "按钮_删除", QStringLiteral("删"), {});
    panelButtons_ = {signBill, find, ok, delete_};
    for (QWidget* b : panelButtons_)
        b->setFixedHeight(30);
    QLabel* hint = ui::label(this, "标签EX2", QStringLiteral("红色标签为搜索项目。"), {});
    markAsSearchField(hint);

    // The list on the left with the page controls under it; the edit panel on the right: the
    // radios, the captioned boxes, the buttons two by two and the hint at the bottom.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(signBill, 0, 0);
    buttons->addWidget(find, 0, 1);
    buttons->addWidget(ok, 1, 0);
    buttons->addWidget(delete_, 1, 1);

    auto* panel = new QVBoxLayout;
    panel->setSpacing(8);
    panel->addLayout(modes_->row());
    panel->addLayout(fields_.layout());
    panel->addSpacing(4);
    panel->addLayout(buttons);
    panel->addStretch(1);
    panel->addWidget(hint);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(list_, 0, Qt::AlignTop);
    body->addLayout(panel, 1);

    pageRow_ = new QHBoxLayout;
    pageRow_->setContentsMargins(0, 0, 0, 0);

    QBoxLayout* content = ui::captionedLayout(this, texts.title);
    content->setContentsMargins(12, 8, 12, 8);
    content->setSpacing(6);
    content->addLayout(body, 1);
    content->addLayout(pageRow_);

    ui::RowCopy::connect(list_, modes_, Modify, ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                         [this](int row) { copyRow(row); }, {Alarm, NoRowToModify});
    connect(find, &QPushButton::clicked, this, &ContactForm::search);
    connect(ok, &QPushButton::clicked, this, &ContactForm::applyChange);
    connect(delete_, &QPushButton::clicked, this, &ContactForm::deleteSelected);
}

void ContactForm::gateDelete()
{
    delete_->setHidden(!context_.user.isSuperUser());
}

void ContactForm::startListing(const data::PageLayout& layout, const data::Sql& startQuery)
{
    // Made here rather than with the other controls: the page state belongs to the window's
    // own class, which a base constructor cannot yet see.
    pages_ = new ui::Pager(context_, this, layout, ui::Pager::Labels::WithPageNumber,
                           [this](data::RecordSet& rows) { ui::fillList(list_, rows, listFields()); });
    pageRow_->addLayout(pages_->row());
    pageRow_->addStretch(1);
    orderTabs();
    pages_->setStartQuery(startQuery);
    pages_->listStart();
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
    order << panelButtons_ << list_ << pages_->firstButton() << pages_->previousButton()
          << pages_->nextButton() << pages_->lastButton();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ContactForm::applyChange()
{
    // A box of blanks alone holds nothing to store.
    for (const QString& text : requiredTexts()) {
        if (text::removeAllBlanks(text).isEmpty()) {
            ui::refuse(this, {QStringLiteral("OK ！"), requiredRefusal_});
            return;
        }
    }
    Change change;
    switch (modes_->current()) {
    case Add:
        change = addChange();
        break;
    case Modify: {
        const int row = ui::requireRow(this, list_, {Alarm, NoRowToModify});
        if (row == 0)
            return;
        change = modifyChange(row);
        break;
    }
    default:
        ui::refuse(this, {Alarm, NoMode});
        return;
    }
    const ui::RecordChange run(context_, this, ui::FailureBox::KitAlarm,
                               ui::RecordChange::Order::BoxThenRelist);
    run.run(change.statement, change.logText, ui::SuccessBox::KitOk, [this] { pages_->listStart(); });
}

void ContactForm::deleteSelected()
{
    // The button shows only to the super user; the right is asked again here all the same.
    if (!context_.user.isSuperUser()) {
        ui::refuse(this, {Alarm, NoDeleteRight});
        return;
    }
    const int row = ui::requireRow(this, list_, {Alarm, NoRowToDelete});
    if (row == 0)
        return;
    const Change change = deleteChange(row);
    if (!ui::confirmDelete(this))
        return;
    const ui::RecordChange run(context_, this, ui::FailureBox::KitAlarm);
    run.run(change.statement, change.logText, ui::SuccessBox::None, [this] { pages_->relist(); });
}

void ContactForm::search()
{
    pages_->list(searchQuery());
}

} // namespace catalog
