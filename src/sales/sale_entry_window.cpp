/*
 * Runs the sale entry window for one new bill. The constructor builds the controls, sets up the
 * line and totals columns, fills the warehouse combo, and proposes a bill number and a date. The
 * customer is chosen through the record picker, which calls setCustomer. Each goods line arrives
 * through appendLine, which keeps entered_ and the line list row for row and rebuilds the totals
 * strip from entered_. commitSale checks the bill, asks for confirmation and hands sale() to
 * data::storeSale, which reports one of three outcomes. Printing and preview both read saleBill(),
 * which is built from the window's current contents.
 */
#include "sales/sale_entry_window.h"

#include "data/category.h"
#include "data/sale.h"
#include "data/settings.h"
#include "data/stored_number.h"
#include "sales/picker_window.h"
#include "text/chinese_capitals.h"
#include "text/decimal.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/numeric_filter.h"
#include "ui/print_grid.h"
#include "ui/spoken.h"
#include "ui/wait_cursor.h"
#include "ui/window_loader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace sales {
namespace {

// The height of every box on the form; the customer picker and date picker buttons use it too, so
// each row lines up.
constexpr int BoxHeight = 28;
// The width of both lists, which also sets the side margins in buildControls.
constexpr int ListWidth = 778;

QPushButton* barButton(QWidget* parent, const char* name, const QString& text)
{
    QPushButton* b = ui::button(parent, name, text, {});
    b->setFixedSize(80, 30);
    return b;
}

// The amount in capitals as the strip writes it, 整 after a whole amount.
QString capitalsOf(const text::Decimal& amount)
{
    // A value is whole when rounding it to no decimals leaves it unchanged. So 10 gets 整 appended,
    // while 10.5 does not.
    const bool whole = amount.roundedTo(0) == amount;
    return text::numberToChineseCapitals(amount) + (whole ? QStringLiteral("整") : QString());
}

} // namespace

SaleEntryWindow::SaleEntryWindow(data::AppContext& context, SaleEntryMode mode, QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode)
{
    // The object names set here and in buildControls are also how the window and its widgets are
    // found by name.
    setObjectName(QStringLiteral("SaleEntryWindow"));
    setFixedSize(817, 497);
    buildControls();
    // Enter means 加入商品 wherever the focus stands, a focused button included.
    ui::leaveEnterToWindow(this);

    // Focus starts on 加入商品, so the first Enter or scan goes straight to adding goods.
    addGoods_->setFocus();
    // The totals column setup at the end of this call also draws the strip's first row, with zero
    // sums, before any line is added.
    setUpSaleEntryColumns();
    loadWarehouseCombo();
    billNumber_->setText(nextBillNumber());
    showSaleDate();
    // Whether stock is decremented starts from the stored setting; after that, the check box alone
    // decides it for this bill.
    stockDecrement_->setChecked(data::Settings(context_).stockDecrement());
}

void SaleEntryWindow::buildControls()
{
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("商品销售"));
    // The margins centre the 778-wide lists in the 817-wide window: (817 - 778) / 2 = 19 on the
    // left, and 39 - 19 = 20 on the right, so an odd remainder goes to the right.
    content->setContentsMargins((817 - ListWidth) / 2, 10, 817 - ListWidth - (817 - ListWidth) / 2, 12);
    content->setSpacing(6);

    // Three rows of captioned boxes: customer and bill number; warehouse, phone and address;
    // date, remark and the stock-decrement box.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(4);
    // Each caption label is right-aligned and placed in the grid here. It is also returned, so the
    // box it names can be tied to it.
    const auto caption = [this, fields](const char* name, const QString& text, int row, int column) {
        QLabel* l = ui::label(this, name, text, {});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(l, row, column);
        return l;
    };
    // Every single-line box gets the shared height and is linked to its caption label. The caller
    // still places the box in the grid.
    const auto lineBox = [this](const char* name, QLabel* label) {
        QLineEdit* box = ui::edit(this, name, {}, label);
        box->setFixedHeight(BoxHeight);
        return box;
    };

    // The customer is chosen in the member picker only: the combo takes no typing, but Tab
    // stops on it so that a screen reader says who the bill is for.
    QLabel* customerCaption = caption("标签EX3", QStringLiteral("客户名称："), 0, 0);
    customer_ = ui::combo(this, "组合框_卡号", {}, customerCaption, false);
    customer_->setFixedHeight(BoxHeight);
    QPushButton* choose = ui::button(this, "按钮_选择", QString(), {});
    choose->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    choose->setFixedSize(BoxHeight, BoxHeight);
    choose->setToolTip(QStringLiteral("选择客户"));
    ui::accessibleName(choose, QStringLiteral("选择客户"));
    auto* customerRow = new QHBoxLayout;
    customerRow->setSpacing(2);
    customerRow->addWidget(customer_, 1);
    customerRow->addWidget(choose);
    // The customer row spans grid columns 1 to 3, the same span as the rule drawn under it.
    fields->addLayout(customerRow, 0, 1, 1, 3);
    // A rule under the customer, as wide as the customer's cells: drawn, so that a screen
    // reader has no text to read out.
    QLabel* underline = ui::label(this, "标签EX2", QString(), {});
    underline->setStyleSheet(QStringLiteral("QLabel { border-bottom: 1px solid #9bb3cc; }"));
    underline->setFixedHeight(12);
    underline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fields->addWidget(underline, 1, 1, 1, 3);
    // The number is made by the program, at opening and again at the commit.
    billNumber_ = lineBox("编辑框_单号", caption("标签EX6", QStringLiteral("单据编号："), 0, 4));
    billNumber_->setReadOnly(true);
    fields->addWidget(billNumber_, 0, 5, 1, 2);

    warehouse_ = ui::combo(this, "组合框_仓库", {}, caption("标签EX4", QStringLiteral("出库仓库："), 2, 0), false);
    warehouse_->setFixedHeight(BoxHeight);
    fields->addWidget(warehouse_, 2, 1);
    phone_ = lineBox("编辑框_客户电话", caption("标签EX8", QStringLiteral("客户电话："), 2, 2));
    fields->addWidget(phone_, 2, 3);
    address_ = lineBox("编辑框_地址", caption("标签EX9", QStringLiteral("地址："), 2, 4));
    fields->addWidget(address_, 2, 5, 1, 2);

    // The date comes from the date box only, so the bill always holds a real date.
    saleDate_ = lineBox("编辑框_日期", caption("标签EX5", QStringLiteral("销售日期："), 3, 0));
    saleDate_->setReadOnly(true);
    datePicker_ = ui::dateBox(this, "日期框2", {});
    datePicker_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    datePicker_->setFixedSize(108, BoxHeight);
    ui::accessibleName(datePicker_, QStringLiteral("选择销售日期"));
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(2);
    saleDate_->setMinimumWidth(96);
    dateRow->addWidget(saleDate_, 1);
    dateRow->addWidget(datePicker_);
    fields->addLayout(dateRow, 3, 1);
    remark_ = lineBox("编辑框_备注", caption("标签EX7", QStringLiteral("备注："), 3, 2));
    fields->addWidget(remark_, 3, 3, 1, 3);
    stockDecrement_ = ui::checkBox(this, "选择框_开启库存自减", QStringLiteral("开启库存自减"), {});
    fields->addWidget(stockDecrement_, 3, 6);
    // Column 1 holds the customer, warehouse and date. Its minimum width keeps the date box and
    // its picker from squeezing together, and the stretch factors share out any spare width at
    // 3:3:2.
    fields->setColumnMinimumWidth(1, 212);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 3);
    fields->setColumnStretch(5, 2);
    content->addLayout(fields);

    commit_ = barButton(this, "按钮EX3", QStringLiteral("单据确定"));
    QLabel* hint = ui::label(this, "标签EX1", QStringLiteral("(如需修改，请先删除，在从新加入)"), {});
    hint->setStyleSheet(QStringLiteral("color: #b03a2e;"));
    addGoods_ = barButton(this, "按钮_加入商品", QStringLiteral("加入商品"));
    QPushButton* print = barButton(this, "按钮_打印", QStringLiteral("打印"));
    QPushButton* preview = barButton(this, "按钮_打印预览", QStringLiteral("打印预览"));
    QPushButton* deleteLine = barButton(this, "按钮_删除商品", QStringLiteral("删除单个"));
    QPushButton* deleteAll = barButton(this, "按钮_删除商品1", QStringLiteral("删除全部"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(commit_);
    buttons->addWidget(hint);
    buttons->addWidget(addGoods_);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addWidget(deleteLine);
    buttons->addWidget(deleteAll);
    content->addLayout(buttons);

    lines_ = new ui::MultiColumnList(this);
    lines_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(lines_, QStringLiteral("销售商品"));
    lines_->setFixedWidth(ListWidth);
    totals_ = new ui::MultiColumnList(this);
    totals_->setObjectName(QStringLiteral("超级列表框EX2"));
    ui::accessibleName(totals_, QStringLiteral("合计"));
    // The strip is one 32-pixel row inside a fixed 34-pixel height, with no header and no scroll
    // bars, so exactly the single totals row shows.
    totals_->setFixedSize(ListWidth, 34);
    totals_->horizontalHeader()->setVisible(false);
    totals_->verticalHeader()->setDefaultSectionSize(32);
    totals_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing in the strip can be selected or focused, so it is shown only. Its contents are
    // spoken through the commit button and the line list instead.
    totals_->setSelectionMode(QAbstractItemView::NoSelection);
    totals_->setFocusPolicy(Qt::NoFocus);
    totals_->setStyleSheet(QStringLiteral("QTableView { font-weight: bold; }"));
    content->addWidget(lines_, 1);
    content->addWidget(totals_);

    // The bill print's units: the template is loaded into 数据源2, the pages are collected in
    // 数据源1, and 表格1 previews or prints the data source it names.
    billUnits_.pages = new ui::GridDataSource(QStringLiteral("数据源1"), this);
    billUnits_.sheet = new ui::GridDataSource(QStringLiteral("数据源2"), this);
    billUnits_.grid = new ui::Grid(this);
    billUnits_.grid->setObjectName(QStringLiteral("表格1"));
    // The grid shows whatever source it names. Here that is 数据源1, where the bill's pages are
    // collected.
    billUnits_.grid->setDataSourceName(QStringLiteral("数据源1"));

    connect(choose, &QPushButton::clicked, this, &SaleEntryWindow::chooseMember);
    connect(addGoods_, &QPushButton::clicked, this, &SaleEntryWindow::addGoods);
    connect(commit_, &QPushButton::clicked, this, &SaleEntryWindow::commitSale);
    connect(deleteLine, &QPushButton::clicked, this, &SaleEntryWindow::deleteLine);
    connect(deleteAll, &QPushButton::clicked, this, &SaleEntryWindow::deleteAllLines);
    connect(print, &QPushButton::clicked, this, &SaleEntryWindow::printBill);
    connect(preview, &QPushButton::clicked, this, &SaleEntryWindow::previewBill);
    connect(datePicker_, &QDateTimeEdit::dateChanged, this, &SaleEntryWindow::showSaleDate);
}

void SaleEntryWindow::setUpSaleEntryColumns()
{
    QList<ui::Column> columns;
    // The column titles and widths come from the shared SaleLineColumns table, with each title's
    // UTF-8 bytes converted to a QString.
    for (const LineColumnHead& head : SaleLineColumns)
        columns.append({QString::fromUtf8(head.title), head.width});
    lines_->setColumns(columns);
    setUpSaleTotalsColumns();
}

void SaleEntryWindow::setUpSaleTotalsColumns()
{
    // Five columns: the label, the amount in capitals, the quantity, a blank spacer and the
    // amount. They sum to 695 pixels across the 778-wide strip.
    totals_->setColumns({{QStringLiteral("合计"), 100},
                         {QStringLiteral("大写"), 315},
                         {QStringLiteral("数量"), 60},
                         {QStringLiteral("空白"), 150},
                         {QStringLiteral("金额"), 70}});
    recomputeSaleTotals();
}

void SaleEntryWindow::recomputeSaleTotals()
{
    // Exact sums of the lines as they stand: 29.7 and 25.9 make 55.6.
    const auto [quantity, amount] = lineSums();
    // The strip always holds exactly one row. It is cleared and rebuilt on each call rather than
    // updated cell by cell.
    totals_->removeAllRows();
    totals_->appendRow({QStringLiteral("合计"), capitalsOf(amount), quantity.toString(), QString(), amount.toString()});
    // The strip takes no focus: the button that saves the bill and the line list say it.
    ui::speakWith({commit_, lines_}, spokenTotals());
}

QString SaleEntryWindow::spokenTotals() const
{
    // This reads the same sums as the strip, so the spoken text and the displayed text cannot
    // disagree.
    const auto [quantity, amount] = lineSums();
    return QStringLiteral("合计：%1，大写：%2，数量：%3").arg(amount.toString(), capitalsOf(amount), quantity.toString());
}

QString SaleEntryWindow::totalsRefusal(const text::Decimal& quantity, const text::Decimal& amount) const
{
    // The new line is judged by the totals it would produce together with the lines already
    // entered, not by its own size.
    const Sums sums = lineSums();
    const text::Decimal quantities = sums.quantity + quantity;
    const text::Decimal amounts = sums.amount + amount;
    // The quantity is checked first, so when both totals are out of range only the quantity
    // message is returned.
    if (!data::sumsExactly(quantities))
        return ui::beyondStoredRangeText(QStringLiteral("数量合计"));
    // The strip writes up to 13 whole digits in capitals.
    static const text::Decimal capitalsLimit = *text::Decimal::parse(QStringLiteral("10000000000000"));
    // The limit is checked on both signs: a negative total of 13 whole digits passes, and one of
    // 14 is refused. For example, existing lines summing to 9999999999999 plus a line of 1 reach
    // 10000000000000 and are refused.
    if (!data::sumsExactly(amounts) || amounts >= capitalsLimit || -amounts >= capitalsLimit)
        return QStringLiteral("金额合计超出范围（最多9999999999999.99），请重新输入!");
    return {};
}

void SaleEntryWindow::loadWarehouseCombo()
{
    ui::fillCategoryCombo(context_.db, warehouse_, data::WarehouseGroup, true);
}

QString SaleEntryWindow::nextBillNumber()
{
    // The prefix is kept so that commitSale hands it with the sale to storeSale, which numbers the
    // bill again.
    billNumberPrefix_ = data::billNumberPrefix(QDate::currentDate());
    return data::nextBillNumber(context_.db, billNumberPrefix_);
}

void SaleEntryWindow::showSaleDate()
{
    const QDate day = datePicker_->date();
    // The number arguments are not padded, so the month and day appear without leading zeros,
    // unlike the date box's yyyy-MM-dd display.
    saleDate_->setText(QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()));
}

void SaleEntryWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Wherever the focus stands, Enter adds goods, as a scanner's code ends in Enter.
        addGoods();
        return;
    case Qt::Key_Escape:
        // Returning without passing the key on keeps QDialog from treating Escape as a request to
        // close the window.
        return; // the lines on screen are not dropped by a stray key
    default:
        QDialog::keyPressEvent(event);
    }
}

void SaleEntryWindow::openPicker(PickerMode mode)
{
    // The mode is stored before the picker is built, so the picker can ask lastPickerMode what it
    // was opened for. The picker is modal, so this call returns only after it closes.
    pickerMode_ = mode;
    ui::loadModal<PickerWindow>([this, mode] { return new PickerWindow(context_, mode, this, this); });
}

void SaleEntryWindow::chooseMember()
{
    openPicker(PickerMode::Members);
}

void SaleEntryWindow::addGoods()
{
    // With no customer, the goods picker is not opened at all. The member picker opens instead,
    // and goods must be asked for again afterwards.
    if (ui::editText(customer_).isEmpty()) {
        ui::plainBox(this, QStringLiteral("NO"), QStringLiteral("请先选择购买客户！"), ui::Icon::Information);
        chooseMember();
        return;
    }
    openPicker(PickerMode::Goods);
}

void SaleEntryWindow::setCustomer(const QString& name, data::RecordId memberId, const QString& phone,
                                  const QString& address)
{
    // The combo is cleared so the picked member is its only item. Its value, the member id, is
    // what sale() reads back through currentValue.
    customer_->clear();
    ui::addItemWithValue(customer_, name, memberId);
    customer_->setCurrentIndex(0);
    phone_->setText(phone);
    address_->setText(address);
}

void SaleEntryWindow::appendLine(const data::SaleLine& line)
{
    // The stored line and the list row are appended together, which keeps entered_ in the same
    // order as the rows on screen.
    entered_.append(line);
    lines_->appendRow(lineCells(line));
    recomputeSaleTotals();
    // Heard where the focus returns, the goods picker's search box as a rule.
    ui::announce(QStringLiteral("已加入：%1 %2%3，金额：%4。")
                     .arg(line.goodsName, line.quantity.toString(), line.unit, line.amount.toString())
                 + spokenTotals());
}

SaleEntryWindow::Sums SaleEntryWindow::lineSums() const
{
    Sums sums;
    // The sums are taken from the Decimal values the editor gave, never from the list's text, so
    // no rounding from the display enters them.
    for (const data::SaleLine& line : entered_) {
        sums.quantity += line.quantity;
        sums.amount += line.amount;
    }
    return sums;
}

void SaleEntryWindow::deleteLine()
{
    // Deletion works only when the window was opened as a new sale; in any other mode the lines
    // stay as they are.
    if (mode_ != SaleEntryMode::NewSale)
        return;
    if (const int row = lines_->selectedRow(); row > 0) {
        lines_->removeRow(row);
        entered_.removeAt(row - 1);
    }
    // The totals are rebuilt even when no row was removed, which costs only a redraw.
    recomputeSaleTotals();
}

void SaleEntryWindow::deleteAllLines()
{
    if (mode_ != SaleEntryMode::NewSale)
        return;
    lines_->removeAllRows();
    entered_.clear();
    recomputeSaleTotals();
}

data::Sale SaleEntryWindow::sale() const
{
    data::Sale sale;
    sale.billNumberPrefix = billNumberPrefix_;
    sale.billNumber = billNumber_->text();
    sale.memberId = ui::currentValue(customer_);
    // The date is taken as the text box shows it, in its unpadded form, not from the date picker.
    sale.saleDate = saleDate_->text();
    sale.warehouseId = ui::currentValue(warehouse_);
    sale.authorId = context_.user.id;
    sale.remark = remark_->text();
    sale.stockDecrement = stockDecrement_->isChecked();
    sale.lines = entered_;
    return sale;
}

SaleBill SaleEntryWindow::saleBill() const
{
    // The names, phone and address are read from the boxes as they stand now, so a print before
    // committing shows the current entries.
    return {sale(), ui::editText(customer_), ui::editText(warehouse_), phone_->text(), address_->text(), {}, {}};
}

void SaleEntryWindow::printBill()
{
    printSaleBill(context_, saleBill(), billUnits_, this, PrintMode::Print);
}

void SaleEntryWindow::previewBill()
{
    printSaleBill(context_, saleBill(), billUnits_, this, PrintMode::Preview);
}

void SaleEntryWindow::commitSale()
{
    // The checks run in order: at least one line, then a customer, then the user's confirmation.
    // The first one that fails ends the commit.
    if (lines_->rowCount() == 0) {
        ui::plainBox(this, QString(), QStringLiteral("无销售记录，请先添加商品"), ui::Icon::Warning);
        return;
    }
    if (ui::editText(customer_).isEmpty()) {
        ui::plainBox(this, QString(), QStringLiteral("购买单位不能为空！"), ui::Icon::Warning);
        chooseMember();
        return;
    }
    if (ui::plainBox(this, QStringLiteral("提醒"), QStringLiteral("单据确认前\r\n请检查订单是否正确"),
                     ui::Icon::Information, ui::PlainButtons::OkCancel)
        != ui::PlainAnswer::Ok)
        return;
    // A fresh number is shown on every confirmed commit, before the store step assigns the final
    // one.
    billNumber_->setText(nextBillNumber());
    if (mode_ != SaleEntryMode::NewSale)
        return;

    // Numbered again under the write lock: another copy of the program may have taken this one.
    const data::Sale sale = this->sale();

    data::SaleOutcome outcome;
    {
        // The wait cursor lives only for this block, so it is restored before any message box
        // below appears.
        ui::WaitCursor wait;
        outcome = data::storeSale(context_.db, sale);
    }
    switch (outcome.result) {
    case data::SaleOutcome::Result::Failed:
        ui::showFailure(this, ui::FailureBox::KitAlarm, outcome.errorCode);
        break;
    case data::SaleOutcome::Result::ShortOfStock:
        // Shown once the transaction is rolled back, so no lock is held while it waits.
        ui::plainBox(this, QStringLiteral("警告！"),
                     QStringLiteral("[ ") + sale.lines[outcome.shortLine].goodsName + QStringLiteral(" ] 库存不足！"));
        break;
    case data::SaleOutcome::Result::Stored:
        // The number the store assigned replaces the proposed one on screen, and the new bill's id
        // is kept for storedBillId.
        billNumber_->setText(outcome.billNumber);
        storedBillId_ = outcome.billId;
        ui::kitBox(this, QStringLiteral("OK ！"), QStringLiteral("下单成功！，请到 [销售列表] 执行发货配货"),
                   {QStringLiteral("关闭")},
                   QStringLiteral("单据编号：") + outcome.billNumber + QStringLiteral("，") + spokenTotals());
        break;
    }
}

} // namespace sales
