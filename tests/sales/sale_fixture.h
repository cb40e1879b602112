#pragma once
// What the sales window tests share: members, goods and stock, bills, lines and shipments
// written straight into the database as sale entry and the shipment window would have stored
// them; an open sale entry window or sales list; and keys sent to whatever has the keyboard
// focus, as a person presses them.

#include "support/fixtures.h"

#include "sales/sale_entry_window.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace sales {
class SalesListWindow;
}
namespace ui {
class MultiColumnList;
}

namespace testing_support {

// Gives the activation back to the window under a closed one, as a window manager does; the
// offscreen platform leaves no window active.
class WindowManager : public QObject {
public:
    WindowManager();
    ~WindowManager() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Every field has a default, so a row names only the fields it needs.
struct BillRow {
    QString number;
    QString member{};         // a member's name; added when missing
    QString deleted = QStringLiteral("0");
    QString paid = QStringLiteral("0");
    QString shipping{};       // 物流
    QString state = QStringLiteral("0");
    QString remark{};
    QString date = QStringLiteral("2026-3-1");
};

class SaleTest : public AppTest {
protected:
    SaleTest();
    WindowManager windowManager;

    // A member; gives its id.
    QString addMember(const QString& name, const QString& card = {}, const QString& phone = {},
                      const QString& address = {});
    // A goods item with one stock-in movement of `stock` at `price` (none for an empty stock);
    // gives its id.
    QString addGoods(const QString& name, const QString& barcode, const QString& stock = {},
                     const QString& price = QStringLiteral("10"));
    // The bill's id.
    QString addBill(const BillRow& bill);
    // `count` plain open bills numbered YH-n, ids 1..count when the table is empty.
    void addBills(int count);
    // A line of the bill (its number and member taken from the bill); the line's id.
    QString addLine(const QString& billId, const QString& goodsId, const QString& quantity,
                    const QString& amount, const QString& state = QStringLiteral("0"));
    QString addShipment(const QString& billId, const QString& trackingNumber, int courierId,
                        const QString& receiver);

    QString field(const QString& table, const QString& column, const QString& id);

    // The sales list shown with the bill chosen in it, as the operator chooses it; a paid bill
    // is found under 已付列表.
    std::unique_ptr<sales::SalesListWindow> openSalesListOn(const QString& billId);
    // A list window's search: the column typed into 组合框_分类 and the text in 编辑框_内容.
    static void setListSearch(QWidget* window, const QString& typedColumn, const QString& text);
    // Opens sale entry as the menu does: for a new sale, the window shown beside.
    sales::SaleEntryWindow* openSaleEntry(sales::SaleEntryMode mode = sales::SaleEntryMode::NewSale);
    // Writes [xiaoshou] of config.ini.
    void setSetting(const QString& key, const QString& value);
    QString setting(const QString& key);

    ui::MultiColumnList* lineList(QWidget* entry);
    ui::MultiColumnList* totalsStrip(QWidget* entry);
};

// A goods line from the eleven cells the line list shows it with: id, 条形码, 商品名称, 规格, 单位,
// 数量, 单价, 折扣率, 折后单价, 金额, 备注.
data::SaleLine goodsLine(const QStringList& cells);

// Lets events run until the window is the active one, as it is by the time a person types
// into it: a modal window's first steps can run before its activation has arrived.
QWidget* activated(QWidget* window);

// Shows a window as it opens at work: active, deleted when closed.
template <class W> W* shown(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    activated(window);
    return window;
}

// The widget that has the keyboard focus in the active window.
QWidget* focused();
// One press and release of a key on the focused widget.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types on the focused widget.
void typeKeys(const QString& text);

} // namespace testing_support
