/*
 * Picks a member or goods for sale entry. The constructor builds the search bar and the list;
 * setUpPickerForMode then chooses the columns and search fields for the mode. runPickerSearch
 * fills the list from the query and stores the chosen field in the settings. confirmPick passes a
 * member to the sale entry and closes, or opens the line item editor modally for goods and stays
 * open. In None mode nothing is searched or picked. The event filter makes Enter search or confirm
 * and lets the arrow keys move the selection one row; list rows count from 1, and 0 means none is
 * selected.
 */
#include "sales/picker_window.h"

#include "data/picker_queries.h"
#include "data/settings.h"
#include "sales/line_edit_window.h"
#include "sales/sale_entry_window.h"
#include "text/date_text.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/list_columns.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sales {
namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

data::PickerKind kindOf(PickerMode mode)
{
    // Every mode other than Members maps to Goods. None never gets here, because
    // setUpPickerForMode, runPickerSearch and confirmPick all return before asking for a kind.
    return mode == PickerMode::Members ? data::PickerKind::Member : data::PickerKind::Goods;
}

// The columns of each kind of record, declared once.
const ui::ListColumns& memberColumns()
{
    // A function-local static is built once, on the first call, and shared by every picker
    // afterwards.
    static const ui::ListColumns columns = [] {
        ui::ListColumns c{{QStringLiteral("id"), 45, QStringLiteral("id")},
                          {QStringLiteral("名称"), 130, QStringLiteral("name")},
                          {QStringLiteral("会员卡号"), 130, QStringLiteral("会员卡号")},
                          {QStringLiteral("身份证"), 160, QStringLiteral("身份证")},
                          {QStringLiteral("注册时间"), 90, QStringLiteral("注册时间"), text::localFromUtcStamp},
                          {QStringLiteral("手机"), 95, QStringLiteral("手机")},
                          {QStringLiteral("地址"), 100, QStringLiteral("地址")},
                          {QStringLiteral("备注"), 100, QStringLiteral("备注")}};
        return c.keyedBy(QStringLiteral("id"));
    }();
    return columns;
}

const ui::ListColumns& goodsColumns()
{
    static const ui::ListColumns columns = [] {
        ui::ListColumns c{{QStringLiteral("id"), 45, QStringLiteral("id")},
                          {QStringLiteral("名称"), 120, QStringLiteral("name")},
                          {QStringLiteral("分类"), 90, QStringLiteral("分类")},
                          {QStringLiteral("规格"), 60, QStringLiteral("规格")},
                          {QStringLiteral("条形码"), 95, QStringLiteral("条形码")},
                          {QStringLiteral("单位"), 50, QStringLiteral("单位")},
                          {QStringLiteral("数量"), 60, QStringLiteral("数量")},
                          {QStringLiteral("单价"), 60, QStringLiteral("单价")},
                          {QStringLiteral("金额"), 65, QStringLiteral("金额")},
                          {QStringLiteral("备注"), 120, QStringLiteral("备注")}};
        // 数量 and 单价 are the two columns pickedGoods reads back as numbers.
        return c.keyedBy(QStringLiteral("id")).keepingNumbers({QStringLiteral("数量"), QStringLiteral("单价")});
    }();
    return columns;
}

} // namespace

PickerWindow::PickerWindow(data::AppContext& context, PickerMode mode, SaleEntryWindow* saleEntry,
                           QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode), saleEntry_(saleEntry)
{
    setObjectName(QStringLiteral("PickerWindow"));
    setFixedSize(708, 435);
    buildControls();
    setUpPickerForMode();
    searchText_->setFocus();
}

void PickerWindow::buildControls()
{
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("选择窗口"));
    content->setContentsMargins(20, 10, 21, 14);
    content->setSpacing(8);

    confirm_ = ui::button(this, "按钮_确定选择", QStringLiteral("确定选择"), {});
    confirm_->setFixedSize(80, 30);
    exact_ = ui::radio(this, "单选框_精确", QStringLiteral("精确查询"), {});
    fuzzy_ = ui::radio(this, "单选框_模糊", QStringLiteral("模糊查询"), {});
    fuzzy_->setChecked(true);
    searchText_ = ui::edit(this, "编辑框_内容", {});
    searchText_->setFixedHeight(30);
    ui::accessibleName(searchText_, QStringLiteral("查询内容"));
    field_ = ui::combo(this, "组合框_选择", {}, nullptr, false);
    field_->setFixedSize(96, 30);
    ui::accessibleName(field_, QStringLiteral("查询字段"));
    search_ = ui::button(this, "按钮_查询", QStringLiteral("查询"), {});
    search_->setFixedSize(64, 30);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(confirm_);
    top->addSpacing(4);
    top->addWidget(exact_);
    top->addWidget(fuzzy_);
    top->addWidget(searchText_, 1);
    top->addWidget(field_);
    top->addWidget(search_);
    content->addLayout(top);

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(list_, QStringLiteral("查询结果"));
    content->addWidget(list_, 1);

    searchText_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(search_, &QPushButton::clicked, this, &PickerWindow::runPickerSearch);
    connect(exact_, &QRadioButton::clicked, this, &PickerWindow::runPickerSearch);
    connect(fuzzy_, &QRadioButton::clicked, this, &PickerWindow::runPickerSearch);
    connect(confirm_, &QPushButton::clicked, this, &PickerWindow::confirmPick);
    connect(list_, &ui::MultiColumnList::rowDoubleClicked, this, &PickerWindow::confirmPick);
}

void PickerWindow::setUpPickerForMode()
{
    field_->clear();
    if (mode_ == PickerMode::None) {
        field_->addItems({QStringLiteral("id"), QStringLiteral("名称")});
        // None mode leaves no field chosen and keeps the default columns and caption.
        field_->setCurrentIndex(-1);
        return;
    }
    const QString caption = mode_ == PickerMode::Members ? QStringLiteral("会员选择") : QStringLiteral("商品选择");
    setWindowTitle(caption);
    // The caption label is found by object name and gets the same text as the window title.
    findChild<QLabel*>(QStringLiteral("窗口EX1"))->setText(caption);
    columns().setUp(list_);
    field_->addItems(data::pickerSearchColumns(kindOf(mode_)).captions());
    // The field used last, remembered in the settings file; none on a new installation.
    const int item = data::Settings(context_).pickerField(kindOf(mode_));
    // The stored number counts from 1: 0 or anything beyond the list leaves no field chosen, and a
    // stored 3 with five fields selects index 2.
    field_->setCurrentIndex(item >= 1 && item <= field_->count() ? item - 1 : -1);
}

void PickerWindow::runPickerSearch()
{
    const QString text = searchText_->text();
    // An empty search text clears the list and leaves the focus where it is.
    if (text.isEmpty()) {
        list_->removeAllRows();
        return;
    }
    if (mode_ != PickerMode::None) {
        const data::Sql query =
            data::pickerSearchQuery(kindOf(mode_), ui::editText(field_), text, fuzzy_->isChecked());
        // The field is written back as currentIndex + 1, so no choice (−1) is stored as 0 and
        // reads back as none.
        data::Settings(context_).writePickerField(kindOf(mode_), field_->currentIndex() + 1);
        columns().fill(list_, context_.db, query);
    } else {
        list_->removeAllRows();
    }
    // Rows count from 1: the first result is selected and takes the focus; with no results, the
    // search text is selected for retyping.
    if (list_->rowCount() > 0) {
        list_->setFocus();
        list_->selectRow1(1);
    } else {
        focusSearchText();
    }
}

void PickerWindow::focusSearchText()
{
    searchText_->selectAll();
    searchText_->setFocus();
}

const ui::ListColumns& PickerWindow::columns() const
{
    return mode_ == PickerMode::Members ? memberColumns() : goodsColumns();
}

QString PickerWindow::shown(int row, const char* source) const
{
    return columns().text(list_, row, QString::fromUtf8(source));
}

PickedGoods PickerWindow::pickedGoods(int row) const
{
    // Numbers are read by the goods column index, not by the displayed text.
    const auto number = [&](const QString& source) { return list_->number(row, goodsColumns().of(source)); };
    // Stock falls back to the default Decimal when the cell holds no number. The price stays
    // optional, so an empty price cell gives the line editor an empty price box.
    return {list_->rowKey(row), shown(row, "name"), shown(row, "规格"), shown(row, "条形码"), shown(row, "单位"),
            number(QStringLiteral("数量")).value_or(text::Decimal()), number(QStringLiteral("单价"))};
}

void PickerWindow::confirmPick()
{
    // With no sale entry to receive the pick, or in None mode, a confirmation does nothing.
    SaleEntryWindow* entry = saleEntry_;
    if (!entry || (mode_ == PickerMode::None))
        return;
    const int row = list_->selectedRow();
    if (row == 0) {
        ui::plainBox(this, QStringLiteral("NO"), QStringLiteral("请先未选择！"), ui::Icon::Information);
        list_->selectRow1(list_->rowCount() - 1);
        return;
    }
    if (mode_ == PickerMode::Members) {
        // A member gives the sale entry its name, key, phone and address, and the picker closes.
        entry->setCustomer(shown(row, "name"), list_->rowKey(row), shown(row, "手机"), shown(row, "地址"));
        close();
        return;
    }
    const PickedGoods goods = pickedGoods(row);
    // The line editor adds a new-sale line to the entry. The picker stays open so more goods can
    // be picked, and gets the focus back afterwards.
    ui::loadModal<LineEditWindow>(
        [&] { return new LineEditWindow(context_, goods, SaleEntryMode::NewSale, entry, this); });
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Everything but key presses goes to the base handling.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The focus moves to the search button first; runPickerSearch then moves it on to the list or
    // back to the text.
    if (watched == searchText_ && isEnter(key)) {
        search_->setFocus();
        runPickerSearch();
        return true;
    }
    if (watched == list_) {
        // One key press, one action: the list's own Enter and arrow handling stays out.
        const int row = list_->selectedRow();
        if (isEnter(key)) {
            confirmPick();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            // At the last row Down does nothing, and at row 1 Up does nothing; in both cases the
            // key is still consumed, so the list never moves the selection a second time.
            if (row < list_->rowCount())
                list_->selectRow1(row + 1);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            if (row > 1)
                list_->selectRow1(row - 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sales
