/*
 * Edits the shipment records of one bill and sets that bill's shipping state. The constructor
 * builds the controls, fills the courier combo and sets up the columns. It then fixes listQuery_
 * on the bill id read at that moment, so the list stays on that bill. Add and the state buttons,
 * however, read bill_.id() again from the sales list at each click. Releasing a row copies it into
 * the fields for modify. Each change goes to the database, and on success the bill's records are
 * listed again.
 */
#include "sales/shipment_window.h"

#include "catalog/category_window.h"
#include "data/category.h"
#include "data/change_script.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/list_columns.h"
#include "ui/multi_column_list.h"
#include "ui/record_actions.h"
#include "ui/wait_cursor.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sales {
namespace {

const QString Alarm = QStringLiteral("告警 ！");
// Width of each record and state button.
constexpr int ButtonWidth = 80;
// Height shared by every caption, box and button in the form.
constexpr int RowHeight = 30;

// The bill's shipments' columns, declared once.
const ui::ListColumns& shipmentColumns()
{
    // Built on the first call and shared by every shipment window. setUp, fill and text all go
    // through it, so column positions agree between listing and reading back.
    static const ui::ListColumns columns = [] {
        ui::ListColumns c{{QStringLiteral("id"), 45, QStringLiteral("id")},
                          {QStringLiteral("快递单号"), 120, QStringLiteral("快递单号")},
                          {QStringLiteral("快递公司"), 100, QStringLiteral("快递公司1")},
                          {QStringLiteral("公司名称"), 100, QStringLiteral("公司名称")},
                          {QStringLiteral("联系人"), 80, QStringLiteral("联系人")},
                          {QStringLiteral("联系电话"), 150, QStringLiteral("联系电话")},
                          {QStringLiteral("收货地址"), 250, QStringLiteral("收货地址")},
                          {QStringLiteral("时间"), 80, QStringLiteral("时间")}};
        // Keyed by id, which rowKey returns for modify and delete.
        return c.keyedBy(QStringLiteral("id"));
    }();
    return columns;
}

// What one state button says and writes.
struct StateTexts {
    // Written as the bill's shipping state and into the sales list's row.
    QString state;
    // Log prefix ending in ID：, followed by the bill id.
    QString logVerb;
    QString emptyList;
    QString noBill;
    QString question;
};

// Shipped breaks out of the switch to the return after it; that return also answers any value
// outside the four cases.
StateTexts textsOf(ShipmentWindow::State state)
{
    switch (state) {
    case ShipmentWindow::State::Shipped:
        break;
    case ShipmentWindow::State::Signed:
        return {QStringLiteral("已签收"), QStringLiteral("操作了,物流签收,ID："), QStringLiteral("物流信息为空，签收失败！"),
                QStringLiteral("请在销售列表内选中需要签收的记录！"), QStringLiteral("您确定要为当前信息签收！是否继续。")};
    case ShipmentWindow::State::Refused:
        return {QStringLiteral("已拒收"), QStringLiteral("操作了,物流拒收,ID："), QStringLiteral("物流信息为空，修改失败！"),
                QStringLiteral("请在销售列表内选中需要拒收的记录！"), QStringLiteral("您确定要为当前信息拒收！是否继续。")};
    case ShipmentWindow::State::Returned:
        return {QStringLiteral("已退货"), QStringLiteral("操作了,物流退货,ID："), QStringLiteral("物流信息为空，操作失败！"),
                QStringLiteral("请在销售列表内选中需要退货的记录！"), QStringLiteral("您确定要为当前信息退货！是否继续。")};
    }
    return {QStringLiteral("已发货"), QStringLiteral("操作了,物流发货,ID："), QStringLiteral("物流信息为空，发货失败！"),
            QStringLiteral("请在销售列表内选中需要发货的记录！"), QStringLiteral("您确定要为当前信息发货！是否继续。")};
}

QPushButton* actionButton(QWidget* window, const char* name, const QString& caption)
{
    QPushButton* b = ui::button(window, name, caption, {});
    b->setFixedSize(ButtonWidth, RowHeight);
    return b;
}

} // namespace

ShipmentWindow::ShipmentWindow(data::AppContext& context, SelectedBill bill, QWidget* parent)
    : QDialog(parent), context_(context), bill_(std::move(bill))
{
    setObjectName(QStringLiteral("ShipmentWindow"));
    // The window's size is fixed; the grid below fits within it.
    setFixedSize(617, 446);
    buildControls();

    loadCourierCombo();
    setUpShipmentColumns();
    // Built from the bill id at opening, so with no selection it lists the records of id 0.
    // Columns are set up before this first fill.
    listQuery_ = data::shipmentListQuery(bill_.id());
    reloadShipmentList();
}

void ShipmentWindow::buildControls()
{
    auto caption = [this](const char* name, const QString& text) {
        QLabel* l = ui::label(this, name, text, {});
        l->setFixedHeight(RowHeight);
        return l;
    };
    QLabel* courierCaption = caption("标签EX4", QStringLiteral("快递："));
    courier_ = ui::combo(this, "组合框_分类", {}, courierCaption, false);
    QPushButton* addCourier = ui::button(this, "按钮_增加", QStringLiteral("╋"), {});
    addCourier->setFixedSize(26, RowHeight);
    ui::accessibleName(addCourier, QStringLiteral("增加快递公司"));
    QLabel* receiverCaption = caption("标签EX1", QStringLiteral("收件人："));
    receiver_ = ui::edit(this, "编辑框_收件人", {}, receiverCaption);
    QLabel* trackingCaption = caption("标签EX2", QStringLiteral("单号："));
    trackingNumber_ = ui::edit(this, "编辑框_单号", {}, trackingCaption);
    QLabel* phoneCaption = caption("标签EX3", QStringLiteral("手机："));
    phone_ = ui::edit(this, "编辑框_手机", {}, phoneCaption);
    QLabel* addressCaption = caption("标签EX5", QStringLiteral("地址："));
    address_ = ui::edit(this, "编辑框_地址", {}, addressCaption);
    QLabel* companyCaption = caption("标签EX11", QStringLiteral("公司名称："));
    companyName_ = ui::edit(this, "编辑框_公司名称", {}, companyCaption);
    QLabel* templateCaption = caption("标签EX6", QStringLiteral("模板："));
    QComboBox* templates = ui::combo(this, "组合框_模板", {}, templateCaption, false); // no action
    for (QWidget* box : std::initializer_list<QWidget*>{courier_, receiver_, trackingNumber_, phone_,
                                                        address_, companyName_, templates})
        box->setFixedHeight(RowHeight);

    QPushButton* add = actionButton(this, "按钮_确定", QStringLiteral("增加"));
    QPushButton* modify = actionButton(this, "按钮_修改", QStringLiteral("修改"));
    QPushButton* remove = actionButton(this, "按钮_删除", QStringLiteral("删除"));
    QPushButton* print = actionButton(this, "按钮_打印快递单", QStringLiteral("打印快递单")); // no action
    QPushButton* ship = actionButton(this, "按钮_发货", QStringLiteral("发货"));
    QPushButton* sign = actionButton(this, "按钮_签收", QStringLiteral("签收"));
    QPushButton* refuse = actionButton(this, "按钮_拒收", QStringLiteral("拒收"));
    QPushButton* returned = actionButton(this, "按钮_退货", QStringLiteral("已退货"));

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(list_, QStringLiteral("物流信息列表"));

    // Two columns of captioned boxes (the address across both), then the column of record
    // buttons and, at the right edge, the column of state buttons; the records under it all.
    auto* courierBox = new QHBoxLayout;
    courierBox->setSpacing(2);
    courierBox->addWidget(courier_, 1);
    courierBox->addWidget(addCourier);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    grid->addWidget(courierCaption, 0, 0);
    grid->addLayout(courierBox, 0, 1);
    grid->addWidget(receiverCaption, 0, 3);
    grid->addWidget(receiver_, 0, 4);
    grid->addWidget(trackingCaption, 1, 0);
    grid->addWidget(trackingNumber_, 1, 1);
    grid->addWidget(phoneCaption, 1, 3);
    grid->addWidget(phone_, 1, 4);
    grid->addWidget(addressCaption, 2, 0);
    // The address spans grid columns 1 to 4, across both columns of boxes.
    grid->addWidget(address_, 2, 1, 1, 4);
    grid->addWidget(companyCaption, 3, 0);
    grid->addWidget(companyName_, 3, 1);
    grid->addWidget(templateCaption, 3, 3);
    grid->addWidget(templates, 3, 4);
    grid->addWidget(add, 0, 6);
    grid->addWidget(modify, 1, 6);
    grid->addWidget(remove, 2, 6);
    grid->addWidget(print, 3, 6);
    grid->addWidget(ship, 0, 8);
    grid->addWidget(sign, 1, 8);
    grid->addWidget(refuse, 2, 8);
    grid->addWidget(returned, 3, 8);
    // Only the box columns 1 and 4 take spare width; columns 2, 5 and 7 are fixed gaps between the
    // groups.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(0, 66);
    grid->setColumnMinimumWidth(2, 10);
    grid->setColumnMinimumWidth(3, 56);
    grid->setColumnMinimumWidth(5, 10);
    grid->setColumnMinimumWidth(7, 4);

    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("物流信息"));
    content->setContentsMargins(12, 10, 12, 12);
    content->setSpacing(10);
    content->addLayout(grid);
    content->addWidget(list_, 1);

    connect(list_, &ui::MultiColumnList::rowReleased, this, &ShipmentWindow::copyRowToFields);
    connect(add, &QPushButton::clicked, this, &ShipmentWindow::addShipment);
    connect(modify, &QPushButton::clicked, this, &ShipmentWindow::modifyShipment);
    connect(remove, &QPushButton::clicked, this, &ShipmentWindow::deleteShipment);
    connect(ship, &QPushButton::clicked, this, [this] { setShippingState(State::Shipped); });
    connect(sign, &QPushButton::clicked, this, [this] { setShippingState(State::Signed); });
    connect(refuse, &QPushButton::clicked, this, [this] { setShippingState(State::Refused); });
    connect(returned, &QPushButton::clicked, this, [this] { setShippingState(State::Returned); });
    connect(addCourier, &QPushButton::clicked, this, &ShipmentWindow::addCourier);
}

void ShipmentWindow::loadCourierCombo()
{
    ui::fillCategoryCombo(context_.db, courier_, data::CourierGroup, false);
}

void ShipmentWindow::setUpShipmentColumns()
{
    shipmentColumns().setUp(list_);
}

void ShipmentWindow::reloadShipmentList()
{
    shipmentColumns().fill(list_, context_.db, listQuery_);
}

void ShipmentWindow::copyRowToFields(int row)
{
    // Each cell is read by its source column through shipmentColumns, so the courier is looked up
    // by the text filled from 快递公司1.
    const auto shown = [this, row](const char* source) {
        return shipmentColumns().text(list_, row, QString::fromUtf8(source));
    };
    trackingNumber_->setText(shown("快递单号"));
    // The first courier of exactly that name; a name no longer offered keeps the choice.
    const int courier = courier_->findText(shown("快递公司1"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (courier >= 0)
        courier_->setCurrentIndex(courier);
    companyName_->setText(shown("公司名称"));
    receiver_->setText(shown("联系人"));
    phone_->setText(shown("联系电话"));
    address_->setText(shown("收货地址"));
}

bool ShipmentWindow::requireFields()
{
    // The courier is checked by the combo's edit text. The company name is not required.
    if (ui::editText(courier_).isEmpty() || trackingNumber_->text().isEmpty() || receiver_->text().isEmpty()
        || phone_->text().isEmpty() || address_->text().isEmpty()) {
        ui::refuse(this, {Alarm, QStringLiteral("请输入所有物流信息！")});
        return false;
    }
    return true;
}

data::ShipmentFields ShipmentWindow::fields() const
{
    // The courier is taken as the combo's currentValue, while requireFields checks its edit text.
    return {trackingNumber_->text(), ui::currentValue(courier_), companyName_->text(),
            receiver_->text(),       phone_->text(),             address_->text()};
}

void ShipmentWindow::addShipment()
{
    // The fields are checked before the selection, so an empty form is refused first.
    if (!requireFields())
        return;
    if (!bill_.isSelected()) {
        ui::refuse(this, {Alarm, QStringLiteral("请在销售列表内选中需要增加物流信息的记录！")});
        return;
    }
    // The id and number come from the sales list's row selected now.
    const data::RecordId billId = bill_.id();
    const QString billNumber = bill_.billNumber();
    const ui::RecordChange change(context_, this, ui::FailureBox::KitAlarm);
    // On success the kit OK box shows and the records are listed again; on failure the kit alarm
    // box shows.
    change.run(data::shipmentInsert(billId, billNumber, fields()),
               QStringLiteral("操作了,增加物流,ID：") + QString::number(billId) + QStringLiteral(",单号：") + billNumber
                   + QStringLiteral("，快递单号：") + trackingNumber_->text() + QStringLiteral(",的物流信息！"),
               ui::SuccessBox::KitOk, [this] { reloadShipmentList(); });
}

void ShipmentWindow::modifyShipment()
{
    if (!requireFields())
        return;
    const int row = ui::requireRow(this, list_, {Alarm, QStringLiteral("请选中需要修改物流信息的记录！")});
    if (row == 0)
        return;
    // The update and log text are prepared before asking, so cancelling changes nothing. The row
    // key picks the record.
    const data::Sql update = data::shipmentUpdate(list_->rowKey(row), fields());
    // It names the bill, not the record.
    const QString logText = QStringLiteral("操作了,修改物流,ID：") + QString::number(bill_.id()) + QStringLiteral(",单号：")
                            + bill_.billNumber() + QStringLiteral("，快递单号：") + trackingNumber_->text()
                            + QStringLiteral(",的物流信息！");
    if (!ui::confirm(this, QStringLiteral("您确定要修改当前信息！是否继续。")))
        return;
    const ui::RecordChange change(context_, this, ui::FailureBox::KitAlarm);
    change.run(update, logText, ui::SuccessBox::None, [this] { reloadShipmentList(); });
}

void ShipmentWindow::deleteShipment()
{
    const int row = ui::requireRow(this, list_, {Alarm, QStringLiteral("请选中需要操作的记录！")});
    if (row == 0)
        return;
    // The record's key comes from this list; the log takes the bill number from the sales list's
    // row.
    const data::RecordId recordId = list_->rowKey(row);
    const QString logText = QStringLiteral("操作了,删除物流,ID：") + QString::number(recordId) + QStringLiteral(",销售单号：")
                            + bill_.billNumber() + QStringLiteral("，快递单号：")
                            + shipmentColumns().text(list_, row, QStringLiteral("快递单号"))
                            + QStringLiteral(",的物流信息！");
    if (!ui::confirm(this, QStringLiteral("您确定要删除当前信息！是否继续。")))
        return;
    const ui::RecordChange change(context_, this, ui::FailureBox::KitAlarm);
    change.run(data::shipmentDelete(recordId), logText, ui::SuccessBox::None, [this] { reloadShipmentList(); });
}

void ShipmentWindow::setShippingState(State state)
{
    const StateTexts texts = textsOf(state);
    // Order of refusals: first when this bill has no records listed, then when the sales list has
    // no selection.
    if (list_->rowCount() == 0) {
        ui::refuse(this, {Alarm, texts.emptyList});
        return;
    }
    if (!bill_.isSelected()) {
        ui::refuse(this, {Alarm, texts.noBill});
        return;
    }
    const data::RecordId billId = bill_.id();
    // The state update and its log insert run together as one script. For example, 签收 on bill 7
    // writes 已签收 and logs 操作了,物流签收,ID：7,单号：<单号>，的发货信息！.
    const data::Script script = {
        data::billShippingStateUpdate(billId, texts.state),
        data::makeLogInsert(context_.user.name, texts.logVerb + QString::number(billId) + QStringLiteral(",单号：")
                                                    + bill_.billNumber() + QStringLiteral("，的发货信息！")),
    };
    if (!ui::confirm(this, texts.question))
        return;
    int code;
    {
        ui::WaitCursor wait;
        // Code 0 means success; any other code goes to showFailure below.
        code = data::runChangeScript(context_.db, script);
        // The sales list shows the state at once, before the cursor comes back.
        if (code == 0)
            bill_.setShippingState(texts.state);
    }
    if (code != 0) {
        ui::showFailure(this, ui::FailureBox::KitAlarm, code);
        return;
    }
    // The records are listed again only after success.
    ui::showSuccess(this, ui::SuccessBox::KitOk);
    reloadShipmentList();
}

void ShipmentWindow::addCourier()
{
    ui::loadModal<catalog::CategoryWindow>([this] { return new catalog::CategoryWindow(context_, this); });
}

} // namespace sales
