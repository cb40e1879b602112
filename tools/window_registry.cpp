#include "window_registry.h"

#include "app/main_window.h"
#include "app/program_windows.h"
#include "sales/ledger_window.h"
#include "sales/line_edit_window.h"
#include "sales/payment_window.h"
#include "sales/picker_window.h"
#include "sales/sale_entry_window.h"
#include "sales/sale_line_window.h"
#include "sales/sales_list_window.h"
#include "sales/shipment_window.h"
#include "ui/multi_column_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

namespace registry {
namespace {

// A picker at work: a search on one field, as the operator typed it.
void searchPicker(QWidget* window, const QString& field, const QString& text)
{
    auto* picker = static_cast<sales::PickerWindow*>(window);
    auto* fields = picker->findChild<QComboBox*>(QStringLiteral("组合框_选择"));
    fields->setCurrentIndex(fields->findText(field));
    picker->findChild<QLineEdit*>(QStringLiteral("编辑框_内容"))->setText(text);
    picker->runPickerSearch();
}

// A figure of the sample lines.
text::Decimal figure(const char* text)
{
    return *text::Decimal::parse(QString::fromUtf8(text));
}

// A sale of three lines for a member, as sale entry shows it before the commit.
void fillSale(QWidget* window)
{
    auto* entry = static_cast<sales::SaleEntryWindow*>(window);
    entry->setCustomer(QStringLiteral("李明"), 1, QStringLiteral("13800138000"),
                       QStringLiteral("杭州市西湖区文三路90号"));
    entry->appendLine(
        {1, "农夫山泉饮用水 550ml", 24, figure("1.5"), 100, figure("1.5"), 36, "", "6901234567892", "标准", "瓶"});
    entry->appendLine({3, "统一老坛酸菜牛肉面", 2, figure("45.8"), 90, figure("41.22"), figure("82.44"), "整箱",
                       "6925303721398", "大号", "箱"});
    entry->appendLine({4, "得力中性笔 0.5mm", 3, figure("9.9"), 100, figure("9.9"), figure("29.7"), "", "6903148091316",
                       "小号", "个"});
}

// A window the sales list opens, made for the sales list's first bill as the operator would
// open it; the sales list, never shown, goes when the window goes.
template <class W> QWidget* openedFromSalesList(data::AppContext& context, QWidget* mainWindow)
{
    auto* salesList = new sales::SalesListWindow(context, mainWindow);
    salesList->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"))->selectRow1(1);
    auto* window = new W(context, salesList->selectedBill(), salesList);
    QObject::connect(window, &QObject::destroyed, salesList, &QObject::deleteLater);
    return window;
}

// Payment entry in free mode: the ledger is loaded, so the ledger is made and shown first and
// goes when payment entry goes.
QWidget* freePaymentEntry(data::AppContext& context, QWidget* mainWindow)
{
    auto* ledger = new sales::LedgerWindow(context, sales::SelectedBill(), mainWindow);
    ledger->show();
    auto* window = new sales::PaymentWindow(context, sales::SelectedBill(), ledger);
    QObject::connect(window, &QObject::destroyed, ledger, [ledger] {
        ledger->hide();
        ledger->deleteLater();
    });
    return window;
}

// A receipt being typed for the sales list's first bill.
void typeReceipt(QWidget* window)
{
    window->findChild<QCheckBox*>(QStringLiteral("选择框_我要收款"))->click();
    window->findChild<QLineEdit*>(QStringLiteral("编辑框_金额"))->setText(QStringLiteral("50"));
    window->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_备注"))->setPlainText(QStringLiteral("首付"));
}

// An expense of no bill being typed.
void typeExpense(QWidget* window)
{
    window->findChild<QLineEdit*>(QStringLiteral("编辑框_名称"))->setText(QStringLiteral("门店房租"));
    auto* type = window->findChild<QComboBox*>(QStringLiteral("组合框_类型"));
    type->setCurrentIndex(1);
    window->findChild<QLineEdit*>(QStringLiteral("编辑框_金额"))->setText(QStringLiteral("3500"));
    window->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_备注"))->setPlainText(QStringLiteral("三月份"));
}

// How the pictures and the walks see a window of the program at work; a window not named here
// is made as the program list makes it and left as it opens.
struct Staging {
    const char* name;
    std::function<QWidget*(data::AppContext& context, QWidget* mainWindow)> make = {};
    std::function<void(QWidget* window)> prepare = {};
    // Set: a second picture of the window of that name, taken right after it.
    const char* variantOf = nullptr;
};

const QList<Staging>& stagings()
{
    static const QList<Staging> stagings = {
        {"main", {}, [](QWidget* w) { static_cast<app::MainWindow*>(w)->showSignedIn(); }},
        {"login", {},
         [](QWidget* w) {
             w->findChild<QLineEdit*>(QStringLiteral("编辑框_帐号"))->setText(QStringLiteral("admin"));
         }},
        {"categories", {},
         [](QWidget* w) { w->findChild<QListWidget*>(QStringLiteral("列表框EX1"))->setCurrentRow(0); }},
        {"sale-entry", {}, fillSale},
        {"member-picker", {}, [](QWidget* w) { searchPicker(w, QStringLiteral("名称"), QStringLiteral("李")); }},
        {"goods-picker", {}, [](QWidget* w) { searchPicker(w, QStringLiteral("条形码"), QStringLiteral("69")); }},
        {"line-editor",
         [](data::AppContext& c, QWidget* m) -> QWidget* {
             return new sales::LineEditWindow(
                 c, {3, "统一老坛酸菜牛肉面", "大号", "6925303721398", "箱", 18, figure("45.8")},
                 sales::SaleEntryMode::NewSale, nullptr, m);
         },
         [](QWidget* w) {
             // Typed as the operator types: each figure recomputes the next.
             w->findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->insert(QStringLiteral("2"));
             auto* rate = w->findChild<QLineEdit*>(QStringLiteral("编辑框_折扣率"));
             rate->selectAll();
             rate->insert(QStringLiteral("90"));
             w->findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->insert(QStringLiteral("整箱"));
         }},
        {"sales-list", {},
         [](QWidget* w) { w->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"))->selectRow1(1); }},
        {"sales-list-paid", {},
         [](QWidget* w) { static_cast<sales::SalesListWindow*>(w)->showFilter(data::SalesFilter::Paid); },
         "sales-list"},
        {"shipments", openedFromSalesList<sales::ShipmentWindow>,
         [](QWidget* w) { // the first record clicked into the fields
             auto* list = w->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"));
             list->selectRow1(1);
             emit list->rowReleased(1);
         }},
        {"sale-lines", openedFromSalesList<sales::SaleLineWindow>},
        {"payment-entry", openedFromSalesList<sales::PaymentWindow>, typeReceipt},
        {"payment-entry-free", freePaymentEntry, typeExpense, "payment-entry"},
    };
    return stagings;
}

const Staging* stagingOf(const QString& name)
{
    for (const Staging& s : stagings())
        if (!s.variantOf && name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

} // namespace

const QList<RegisteredWindow>& registeredWindows()
{
    static const QList<RegisteredWindow> windows = [] {
        QList<RegisteredWindow> all;
        for (const app::ProgramWindow& w : app::programWindows()) {
            const Staging* staging = stagingOf(QString::fromUtf8(w.name));
            all.append({w.name, staging && staging->make ? staging->make : w.make,
                        staging ? staging->prepare : std::function<void(QWidget*)>()});
            for (const Staging& variant : stagings())
                if (variant.variantOf && qstrcmp(variant.variantOf, w.name) == 0)
                    all.append({variant.name, variant.make ? variant.make : w.make, variant.prepare});
        }
        // A staging whose window has left the program list would stage nothing, silently.
        for (const Staging& s : stagings()) {
            const char* base = s.variantOf ? s.variantOf : s.name;
            const bool listed = std::any_of(all.cbegin(), all.cend(),
                                            [base](const RegisteredWindow& r) { return qstrcmp(r.name, base) == 0; });
            if (!listed)
                qFatal("a staged window is not on the program list: %s", s.name);
        }
        return all;
    }();
    return windows;
}

} // namespace registry
