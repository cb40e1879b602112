/*
 * Builds the list dialog that record windows derive from: a fixed-size dialog around one
 * MultiColumnList whose columns ListColumns sets up and fills, and a Pager that hands each page to
 * the virtual fillRows. A derived window uses one of two layouts. The first is makePager followed
 * by arrangeEditPanel. The second is addSearchPanel, which makes the pager itself, then any
 * addSearchField, addUnderList and panelButton calls, then arrangeSearchPanel. The two change
 * flows, changeSelectedRow and applyEdit, check rights, the selected row and the required boxes,
 * then pass the statements and log text to RecordChange with a callback that lists again through
 * the pager.
 */
#include "ui/list_window.h"

#include "text/blanks.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/mode_group.h"
#include "ui/pager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {
namespace {

// The search panel's buttons and page row.
constexpr int SearchButtonWidth = 72;
constexpr int SearchButtonHeight = 34;
constexpr int PageButtonWidth = 32;
// Three 72-pixel buttons with the button grid's 3-pixel horizontal spacing between them: 3 × 72 +
// 2 × 3 = 222 pixels, the fixed width of the search panel's right column.
constexpr int SearchPanelWidth = 3 * SearchButtonWidth + 2 * 3;
// The edit panel's buttons.
constexpr int EditButtonHeight = 30;

} // namespace

// The list is made here as a child of the dialog and set up by the columns before any derived code
// runs; pager_ stays null until makePager.
ListWindow::ListWindow(data::AppContext& context, QWidget* parent, const char* objectName,
                       const QString& listName, ListColumns columns)
    : QDialog(parent), context_(context), columns_(std::move(columns))
{
    setObjectName(QString::fromUtf8(objectName));
    setFixedSize(1021, 482);
    list_ = new MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    columns_.setUp(list_);
    ui::accessibleName(list_, listName);
}

QString ListWindow::cell(int row, const QString& source) const
{
    return columns_.text(list_, row, source);
}

// Rows are counted from 1, as MultiColumnList counts them; it subtracts 1 before reading its rows.
qint64 ListWindow::key(int row) const
{
    return list_->rowKey(row);
}

qint64 ListWindow::selectedKey() const
{
    const int row = list_->selectedRow();
    // selectedRow gives 0 when nothing is selected, so 0 stands for no row and no key is looked
    // up.
    return row == 0 ? 0 : key(row);
}

std::optional<text::Decimal> ListWindow::number(int row, const QString& source) const
{
    // columns_.of turns the source into the list's column number before the list reads the number
    // kept in that cell.
    return list_->number(row, columns_.of(source));
}

void ListWindow::markAsSearchField(QLabel* caption)
{
    caption->setStyleSheet(QStringLiteral("color: #d00000;"));
}

Pager* ListWindow::makePager(const data::PageLayout& layout)
{
    // The pager calls fillRows for each page it loads; the call is virtual through this, so a
    // derived window's override is the one that runs.
    pager_ = new Pager(context_, this, layout, Pager::Labels::WithPageNumber,
                       [this](data::RecordSet& rows) { fillRows(rows); });
    return pager_;
}

void ListWindow::fillRows(data::RecordSet& rows)
{
    columns_.fill(list_, rows);
}

void ListWindow::listAll(const data::Sql& query)
{
    // Fills straight from the database without the pager, so it works even while pager_ is null.
    columns_.fill(list_, context_.db, query);
}

void ListWindow::listAll(const data::Listing& listing)
{
    columns_.fill(list_, context_.db, listing);
}

QLabel* ListWindow::makeHint()
{
    return label(this, "标签EX2", QStringLiteral("红色标签为搜索项目。"), {});
}

void ListWindow::arrangeEditPanel(const QString& title, const EditPanel& panel)
{
    // pager_ is used below, so makePager must already have run; panel.modes and panel.fields must
    // be set.
    list_->setFixedSize(747, 387);
    // The edit panel's hint is drawn in the red it speaks of; the search panel's is not.
    QLabel* hint = makeHint();
    markAsSearchField(hint);
    for (QPushButton* b : panel.buttons)
        b->setFixedHeight(EditButtonHeight);

    if (panel.pageRow == PageRow::UnderAll) {
        // The buttons two by two, the hint at the bottom of the panel, the page controls
        // under the whole window.
        auto* buttons = new QGridLayout;
        buttons->setSpacing(6);
        // Button i goes to row i / 2, column i % 2: five buttons sit at (0,0), (0,1), (1,0), (1,1)
        // and (2,0).
        for (int i = 0; i < panel.buttons.size(); ++i)
            buttons->addWidget(panel.buttons[i], i / 2, i % 2);

        auto* side = new QVBoxLayout;
        side->setSpacing(8);
        side->addLayout(panel.modes->row());
        side->addLayout(panel.fields->layout());
        side->addSpacing(4);
        side->addLayout(buttons);
        // The stretch pushes the hint to the bottom of the side column.
        side->addStretch(1);
        side->addWidget(hint);

        auto* body = new QHBoxLayout;
        body->setSpacing(12);
        body->addWidget(list_, 0, Qt::AlignTop);
        body->addLayout(side, 1);

        auto* pageRow = new QHBoxLayout;
        pageRow->setContentsMargins(0, 0, 0, 0);
        pageRow->addLayout(pager_->row());
        pageRow->addStretch(1);

        QBoxLayout* content = captionedLayout(this, title);
        content->setContentsMargins(12, 8, 12, 8);
        content->setSpacing(6);
        content->addLayout(body, 1);
        content->addLayout(pageRow);
        return;
    }

    // The buttons in one row, the hint under them, the page controls under the list.
    panel.fields->setGap(0, 4);
    panel.fields->layout()->setVerticalSpacing(6);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    for (QPushButton* b : panel.buttons) {
        // Each button is as wide as its caption plus 24 pixels, and at least 34: a caption 20
        // pixels wide gives 44.
        b->setMinimumWidth(qMax(34, b->fontMetrics().horizontalAdvance(b->text()) + 24));
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch(1);

    auto* pageRow = new QHBoxLayout;
    pageRow->addLayout(pager_->row());
    pageRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(list_);
    left->addLayout(pageRow);
    left->addStretch(1);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    side->addLayout(panel.modes->row());
    side->addLayout(panel.fields->layout());
    side->addLayout(buttonRow);
    side->addWidget(hint);
    side->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(left);
    columns->addLayout(side, 1);
    QBoxLayout* content = captionedLayout(this, title);
    content->setContentsMargins(8, 8, 8, 6);
    content->addLayout(columns);
}

QLabel* ListWindow::searchFieldCaption(const char* name, const QString& text)
{
    QLabel* caption = label(this, name, text, {});
    caption->setFixedWidth(54);
    markAsSearchField(caption);
    return caption;
}

void ListWindow::listSearch(const Search& search)
{
    // Needs addSearchPanel first, which makes both boxes and the pager. The texts are read as
    // typed, so a text of blanks alone is not empty and still searches.
    const QString column = editText(searchField_);
    const QString text = searchText_->text();
    if (column.isEmpty() || text.isEmpty())
        pager_->listStart();
    else
        pager_->search(search(column, text));
}

void ListWindow::addSearchPanel(const SearchPanel& panel)
{
    // It only heads the search block.
    heading_ = radio(this, "单选框_新增会员", panel.heading, {});
    heading_->setChecked(true);
    QLabel* fieldCaption = searchFieldCaption("标签EX1", QStringLiteral("类型："));
    searchField_ = combo(this, "组合框_分类", {}, fieldCaption);
    QLabel* textCaption = searchFieldCaption("标签EX5", QStringLiteral("内容："));
    searchText_ = edit(this, "编辑框_内容", {}, textCaption);
    hint_ = makeHint();

    buttons_ = new QGridLayout;
    buttons_->setHorizontalSpacing(3);
    buttons_->setVerticalSpacing(6);
    searchFields_ = new QGridLayout;
    searchFields_->setHorizontalSpacing(0);
    searchFields_->setVerticalSpacing(11);
    searchFields_->addWidget(fieldCaption, 0, 0);
    searchFields_->addWidget(searchField_, 0, 1);
    searchFields_->addWidget(textCaption, 1, 0);
    searchFields_->addWidget(searchText_, 1, 1);
    searchField_->setFixedHeight(28);
    searchText_->setFixedHeight(28);
    // The combo offers the search columns' captions; chooseNone then leaves none chosen, so
    // listSearch lists the start query until the operator picks one.
    searchField_->addItems(panel.columns.captions());
    chooseNone(searchField_);
    // The pager is made after the text box, so its buttons follow it in Tab order.
    makePager(panel.pages);
}

void ListWindow::addSearchField(QWidget* caption, QWidget* box)
{
    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(box);
    addSearchField(caption, boxes);
}

void ListWindow::addSearchField(QWidget* caption, QLayout* boxes)
{
    // More fields than the two of the search: closer together, so the buttons still fit.
    searchFields_->setVerticalSpacing(6);
    // rowCount is the next free row: after the two rows made by addSearchPanel it is 2, so the
    // first further field goes to row 2.
    const int row = searchFields_->rowCount();
    // Without a caption, column 0 stays empty and the boxes line up under the field above.
    if (caption)
        searchFields_->addWidget(caption, row, 0);
    searchFields_->addLayout(boxes, row, 1);
}

void ListWindow::addUnderList(QWidget* control)
{
    // Only kept here; arrangeSearchPanel places it, so it must be given before that call.
    underList_ = control;
}

QPushButton* ListWindow::panelButton(const char* name, const QString& caption, int row, int column)
{
    // buttons_ exists only after addSearchPanel. Three columns of these 72-pixel buttons fill
    // SearchPanelWidth exactly.
    QPushButton* b = button(this, name, caption, {});
    b->setFixedSize(SearchButtonWidth, SearchButtonHeight);
    buttons_->addWidget(b, row, column);
    return b;
}

QPushButton* ListWindow::arrangeSearchPanel(const QString& title)
{
    QPushButton* remove = button(this, "按钮_删除", QStringLiteral("删"), {});
    remove->setFixedSize(PageButtonWidth, SearchButtonHeight);
    for (QPushButton* b : {pager_->firstButton(), pager_->previousButton(), pager_->nextButton(),
                           pager_->lastButton()})
        b->setFixedSize(PageButtonWidth, SearchButtonHeight);
    QLabel* pageNumber = pager_->pageNumberLabel();
    pageNumber->setMinimumWidth(0);
    // 删, a gap, then 首 < page > 尾 one pixel apart: the page number takes what is left.
    pageNumber->setFixedWidth(SearchPanelWidth - 5 * PageButtonWidth - 6 - 5);

    auto* pages = new QHBoxLayout;
    pages->setSpacing(1);
    pages->addWidget(remove);
    pages->addSpacing(6);
    pages->addWidget(pager_->firstButton());
    pages->addWidget(pager_->previousButton());
    pages->addWidget(pageNumber);
    pages->addWidget(pager_->nextButton());
    pages->addWidget(pager_->lastButton());

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(heading_);
    right->addSpacing(4);
    right->addLayout(searchFields_);
    right->addSpacing(11);
    right->addLayout(buttons_);
    right->addStretch(1);
    right->addSpacing(13);
    right->addLayout(pages);
    right->addSpacing(4);
    right->addWidget(hint_, 0, Qt::AlignHCenter);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(list_, 1);
    // With a control under the list, the page label sits to its right; without one it is centred
    // under the list.
    if (underList_) {
        auto* under = new QHBoxLayout;
        under->addWidget(underList_, 1);
        under->addWidget(pager_->pageLabel(), 0, Qt::AlignRight | Qt::AlignTop);
        left->addLayout(under);
    } else {
        left->addWidget(pager_->pageLabel(), 0, Qt::AlignHCenter);
    }

    auto* rightColumn = new QWidget(this);
    // The fixed width keeps the right column at the button grid's width, while the list column
    // takes the rest through its stretch of 1.
    rightColumn->setFixedWidth(SearchPanelWidth);
    rightColumn->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(13);
    columns->addLayout(left, 1);
    columns->addWidget(rightColumn);

    QBoxLayout* content = captionedLayout(this, title);
    content->setContentsMargins(21, 16, 18, 17);
    content->addLayout(columns);
    return remove;
}

void ListWindow::changeSelectedRow(const RowChange& action)
{
    // A button that shows only to the super user asks for the right again all the same.
    if (action.superUserOnly && !context_.user.isSuperUser()) {
        refuse(this, *action.superUserOnly);
        return;
    }
    // A row of 0 means none is selected and ends the flow; requireRow is given noRow for that
    // case.
    const int row = requireRow(this, list_, action.noRow);
    if (row == 0)
        return;
    if (action.allowed && !action.allowed(row))
        return;
    // The change is built before the question is asked, so the window's change function runs even
    // when the operator then answers no.
    const Change change = action.change(row);
    if (!confirm(this, action.question))
        return;
    const RecordChange run(context_, this, FailureBox::KitAlarm, action.order);
    // A row change shows no success box, and its callback relists through the pager, where
    // applyEdit goes back to the start listing instead.
    run.run(change.statements, change.logText, SuccessBox::None, [this] { pager_->relist(); });
}

void ListWindow::applyEdit(const EditChange& edit)
{
    // A box of blanks alone holds nothing to store.
    for (const QString& text : edit.required) {
        // removeAllBlanks strips the blanks, so a box holding only spaces counts as empty, and the
        // first such box stops the edit.
        if (text::removeAllBlanks(text).isEmpty()) {
            refuse(this, {QStringLiteral("OK ！"), edit.requiredRefusal});
            return;
        }
    }
    Change change;
    // current() is ModeGroup::None (−1) when no radio is ticked, which matches neither mode and
    // falls to the last branch.
    const int mode = edit.modes->current();
    if (mode == edit.addMode) {
        change = edit.add();
    } else if (mode == edit.modifyMode) {
        const int row = requireRow(this, list_, edit.noRowToModify);
        if (row == 0)
            return;
        change = edit.modify(row);
    } else {
        // A refused modify leaves neither mode ticked: there is nothing to write.
        refuse(this, edit.noMode);
        return;
    }
    const RecordChange run(context_, this, FailureBox::KitAlarm, edit.order);
    // A stored add or modify asks for the kit's OK box and goes back to the start listing through
    // the pager.
    run.run(change.statements, change.logText, SuccessBox::KitOk, [this] { pager_->listStart(); });
}

} // namespace ui
