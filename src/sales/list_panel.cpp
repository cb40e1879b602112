/*
 * Builds the two-column layout shared by the list windows: the constructor makes the list, the
 * search block and the hint on the given window. The caller then adds any further search fields, a
 * control under the list and the grid buttons. finish must come last, because only it places all
 * of these, with the pager's controls, into the window's captioned layout. Until then the fields
 * and buttons wait in two grid layouts. finish returns the 删 button it creates and leaves
 * connecting it to the caller.
 */
#include "sales/list_panel.h"

#include "ui/form.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int ButtonWidth = 72;
constexpr int ButtonHeight = 34;
constexpr int PageButtonWidth = 32;
// Three buttons and the two 3-pixel gaps of the button grid: 3 × 72 + 2 × 3 = 222 pixels, so three
// button columns fill the right column exactly.
constexpr int RightWidth = 3 * ButtonWidth + 2 * 3;

// The captions of the search fields: the hint calls them the red labels.
QLabel* searchCaption(QWidget* window, const char* name, const QString& text)
{
    QLabel* caption = ui::label(window, name, text, {});
    // A fixed caption width keeps every search box starting at the same x in column 1.
    caption->setFixedWidth(54);
    caption->setStyleSheet(QStringLiteral("color: #d00000;"));
    return caption;
}

} // namespace

ListPanel::ListPanel(QDialog* window, const QString& title, const QString& radioCaption,
                     const QString& listName)
    : window_(window), title_(title), buttons_(new QGridLayout), fields_(new QGridLayout)
{
    list_ = new ui::MultiColumnList(window);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(list_, listName);

    // It only heads the search block.
    QRadioButton* heading = ui::radio(window, "单选框_新增会员", radioCaption, {});
    heading->setChecked(true);
    heading_ = heading;
    QLabel* fieldCaption = searchCaption(window, "标签EX1", QStringLiteral("类型："));
    searchField_ = ui::combo(window, "组合框_分类", {}, fieldCaption);
    QLabel* textCaption = searchCaption(window, "标签EX5", QStringLiteral("内容："));
    searchText_ = ui::edit(window, "编辑框_内容", {}, textCaption);
    hint_ = ui::label(window, "标签EX2", QStringLiteral("红色标签为搜索项目。"), {});

    buttons_->setHorizontalSpacing(3);
    buttons_->setVerticalSpacing(6);
    fields_->setHorizontalSpacing(0);
    // 11 pixels suit the two search rows alone; addField drops this to 6 as soon as a further row
    // is added.
    fields_->setVerticalSpacing(11);
    fields_->addWidget(fieldCaption, 0, 0);
    fields_->addWidget(searchField_, 0, 1);
    fields_->addWidget(textCaption, 1, 0);
    fields_->addWidget(searchText_, 1, 1);
    searchField_->setFixedHeight(28);
    searchText_->setFixedHeight(28);
}

QLabel* ListPanel::searchFieldCaption(const char* name, const QString& text)
{
    return searchCaption(window_, name, text);
}

void ListPanel::addField(QWidget* caption, QWidget* box)
{
    // A single box is wrapped in a margin-free layout, so both overloads share one placement path
    // and a lone box lines up with rows of several boxes.
    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(box);
    addField(caption, boxes);
}

void ListPanel::addField(QWidget* caption, QLayout* boxes)
{
    // More fields than the two of the search: closer together, so the buttons still fit.
    fields_->setVerticalSpacing(6);
    // rowCount is the next free row: with the two search rows in rows 0 and 1 it is 2, so the
    // first added field goes in row 2.
    const int row = fields_->rowCount();
    // Without a caption, column 0 stays empty and the boxes read as a continuation of the field
    // above.
    if (caption)
        fields_->addWidget(caption, row, 0);
    fields_->addLayout(boxes, row, 1);
}

void ListPanel::addUnderList(QWidget* control)
{
    // Only stored here: finish places it, so a call after finish changes nothing on screen.
    underList_ = control;
}

QPushButton* ListPanel::button(const char* name, const QString& caption, int row, int column)
{
    QPushButton* b = ui::button(window_, name, caption, {});
    b->setFixedSize(ButtonWidth, ButtonHeight);
    buttons_->addWidget(b, row, column);
    return b;
}

QPushButton* ListPanel::finish(ui::Pager* pager)
{
    QPushButton* remove = ui::button(window_, "按钮_删除", QStringLiteral("删"), {});
    remove->setFixedSize(PageButtonWidth, ButtonHeight);
    for (QPushButton* b : {pager->firstButton(), pager->previousButton(), pager->nextButton(),
                           pager->lastButton()})
        b->setFixedSize(PageButtonWidth, ButtonHeight);
    QLabel* pageNumber = pager->pageNumberLabel();
    pageNumber->setMinimumWidth(0);
    // 删, a gap, then 首 < page > 尾 one pixel apart: the page number takes what is left.
    pageNumber->setFixedWidth(RightWidth - 5 * PageButtonWidth - 6 - 5);


    auto* pages = new QHBoxLayout;
    pages->setSpacing(1);
    pages->addWidget(remove);
    pages->addSpacing(6);
    pages->addWidget(pager->firstButton());
    pages->addWidget(pager->previousButton());
    pages->addWidget(pageNumber);
    pages->addWidget(pager->nextButton());
    pages->addWidget(pager->lastButton());

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(heading_);
    right->addSpacing(4);
    right->addLayout(fields_);
    right->addSpacing(11);
    right->addLayout(buttons_);
    // The stretch pushes the page row and the hint to the bottom, while the search block and
    // buttons stay at the top.
    right->addStretch(1);
    right->addSpacing(13);
    right->addLayout(pages);
    right->addSpacing(4);
    right->addWidget(hint_, 0, Qt::AlignHCenter);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(list_, 1);
    // With a control under the list, the page label sits at its right, aligned to the top; without
    // one, it is centred under the list.
    if (underList_) {
        auto* under = new QHBoxLayout;
        under->addWidget(underList_, 1);
        under->addWidget(pager->pageLabel(), 0, Qt::AlignRight | Qt::AlignTop);
        left->addLayout(under);
    } else {
        left->addWidget(pager->pageLabel(), 0, Qt::AlignHCenter);
    }

    // The right column is a widget rather than a bare layout, so it can be pinned to RightWidth;
    // its zero margins give all 222 pixels to its contents.
    auto* rightColumn = new QWidget(window_);
    rightColumn->setFixedWidth(RightWidth);
    rightColumn->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(13);
    // Stretch 1 gives the list whatever width the fixed right column and the 13-pixel spacing
    // leave.
    columns->addLayout(left, 1);
    columns->addWidget(rightColumn);

    QBoxLayout* content = ui::captionedLayout(window_, title_);
    content->setContentsMargins(21, 16, 18, 17);
    content->addLayout(columns);
    return remove;
}

} // namespace sales
