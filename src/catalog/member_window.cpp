/*
 * Builds the member window on ContactForm. It supplies the texts, the boxes, the required boxes
 * and the member statements with their log texts, and leaves the change flow to the base class.
 * The constructor builds the boxes before gateDelete and startListing, since startListing lays out
 * the panel and orders Tab from them. Sex is stored as 1 for 男 and 0 for 女, and showSex turns it
 * back into text for the list.
 */
#include "catalog/member_window.h"

#include "data/member_queries.h"
#include "text/blanks.h"
#include "text/date_text.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/multi_column_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace catalog {
namespace {

const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");

QString showSex(const QString& stored)
{
    // Only a stored "0" shows as 女, and "1", an empty value or anything else shows as 男.
    return stored == QLatin1String("0") ? Female : Male;
}

ui::ListColumns memberColumns()
{
    // showSex and localFromUtcStamp turn the stored sex and registration stamp into the text shown
    // in the list.
    return ui::ListColumns{{QStringLiteral("id"), 45, QStringLiteral("id")},
                           {QStringLiteral("姓名"), 100, QStringLiteral("name")},
                           {QStringLiteral("性别"), 45, QStringLiteral("性别"), showSex},
                           {QStringLiteral("会员卡号"), 130, QStringLiteral("会员卡号")},
                           {QStringLiteral("身份证"), 100, QStringLiteral("身份证")},
                           {QStringLiteral("手机"), 135, QStringLiteral("手机")},
                           {QStringLiteral("地址"), 160, QStringLiteral("地址")},
                           {QStringLiteral("注册时间"), 70, QStringLiteral("注册时间"), text::localFromUtcStamp}}
        .keyedBy(QStringLiteral("id"));
}

} // namespace

MemberWindow::MemberWindow(data::AppContext& context, QWidget* parent)
    : ContactForm(context, parent, "MemberWindow",
                  {.title = QStringLiteral("会员管理"),
                   .add = {"单选框_新增会员", QStringLiteral("新增会员")},
                   .modify = {"单选框_修改会员", QStringLiteral("修改会员")},
                   .listName = QStringLiteral("会员列表"),
                   .required = QStringLiteral("请输入重要，如姓名，身份证，等内容！"),
                   .noRowToDelete = QStringLiteral("请选中需要删除的会员！"),
                   // 用户签单 has a caption and no action.
                   .ownButtons = {{"按钮_用户签单", QStringLiteral("用户签单")}}},
                    64, memberColumns())
{
    // The boxes come first, then the gender combo is filled, then listing starts, because
    // startListing needs the finished grid for the layout and the Tab order.
    buildFields();
    gateDelete();
    loadGenderCombo();
    startListing(data::memberPageLayout(), data::memberStartQuery());
}

void MemberWindow::buildFields()
{
    ui::FieldGrid& grid = fields();
    name_ = grid.edit(0, 0, "标签EX1", QStringLiteral("姓名："), "编辑框_姓名");
    sex_ = grid.combo(1, 0, "标签EX5", QStringLiteral("性别："), "组合框_性别", false);
    sex_->setFixedWidth(89);
    // The card is typed into the combo; it holds no items.
    card_ = grid.combo(2, 0, "标签EX6", QStringLiteral("卡号："), "组合框_卡号");
    idCard_ = grid.edit(3, 0, "标签EX3", QStringLiteral("身份证："), "编辑框_身份证");
    phone_ = grid.edit(4, 0, "标签EX8", QStringLiteral("手机："), "编辑框_手机");

    QLabel* addressCaption = ui::label(this, "标签EX9", QStringLiteral("地址："), {});
    // The caption is top-aligned so that it sits level with the first line of the 80-pixel-high
    // address area.
    addressCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    address_ = ui::textArea(this, "编辑框_地址", {}, addressCaption);
    address_->setFixedSize(168, 80);
    grid.add(addressCaption, 5, 0, ui::FieldGrid::Cell::Caption);
    grid.add(address_, 5, 0);

    for (const char* searched : {"编辑框_姓名", "组合框_卡号", "编辑框_身份证"})
        markAsSearchField(grid.captionOf(searched));
}

void MemberWindow::loadGenderCombo()
{
    sex_->clear();
    // The item values are what gets stored, 1 for 男 and 0 for 女, and chooseNone leaves neither
    // picked until a row or the user picks one.
    ui::addItemWithValue(sex_, Male, 1);
    ui::addItemWithValue(sex_, Female, 0);
    ui::chooseNone(sex_);
}

void MemberWindow::copyRow(int row)
{
    name_->setText(cell(row, QStringLiteral("name")));
    // Any listed text other than 男 picks 女, which mirrors showSex.
    sex_->setCurrentIndex(sex_->findText(cell(row, QStringLiteral("性别")) == Male ? Male : Female));
    card_->setEditText(cell(row, QStringLiteral("会员卡号")));
    idCard_->setText(cell(row, QStringLiteral("身份证")));
    phone_->setText(cell(row, QStringLiteral("手机")));
    address_->setPlainText(cell(row, QStringLiteral("地址")));
}

QStringList MemberWindow::requiredTexts() const
{
    return {name_->text(), idCard_->text()};
}

// With nothing picked, the "0" stored here is listed back as 女 through showSex.
data::MemberFields MemberWindow::typedFields() const
{
    // No sex chosen stores "0".
    return {name_->text(),        QString::number(ui::currentValue(sex_)), ui::editText(card_),
            idCard_->text(),      phone_->text(),                           address_->toPlainText()};
}

ContactForm::Change MemberWindow::addChange() const
{
    const data::MemberFields typed = typedFields();
    // Only the stored copy loses its blanks, so a name typed as " A B " is stored as "AB" while
    // the log quotes " A B ".
    data::MemberFields stored = typed;
    stored.name = text::removeAllBlanks(typed.name);
    stored.idCard = text::removeAllBlanks(typed.idCard);
    return {data::memberInsert(stored),
            QStringLiteral("操作了,用户新增,用户:") + typed.name + QStringLiteral(",卡号:") + typed.card
                + QStringLiteral(",身份证为：") + typed.idCard + QStringLiteral("的用户信息！")};
}

ContactForm::Change MemberWindow::modifyChange(int row) const
{
    // The log quotes the name and ID card as listed, meaning the values before the update.
    const QString id = QString::number(key(row));
    return {data::memberUpdate(key(row), typedFields()),
            QStringLiteral("操作了,修改用户,ID：") + id + QStringLiteral("，") + cell(row, QStringLiteral("name"))
                + QStringLiteral(",身份证：") + cell(row, QStringLiteral("身份证")) + QStringLiteral("的用户信息！")};
}

ContactForm::Change MemberWindow::deleteChange(int row) const
{
    const QString id = QString::number(key(row));
    return {data::memberDelete(key(row)),
            QStringLiteral("操作了,删除用户,ID：") + id + QStringLiteral("，") + cell(row, QStringLiteral("name"))
                + QStringLiteral(",身份证：") + cell(row, QStringLiteral("身份证")) + QStringLiteral("的会员信息！")};
}

data::Sql MemberWindow::searchQuery() const
{
    // The name, ID card and card number passed here are the three search fields marked in
    // buildFields.
    return data::memberSearchQuery(name_->text(), idCard_->text(), ui::editText(card_));
}

} // namespace catalog
