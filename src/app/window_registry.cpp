/*
 * Keeps a second list of windows, each with a name, a maker and an optional step. The step puts a
 * freshly made window into a sample state, such as a signed-in main window, an account typed into
 * sign-in, or a first row chosen. The shipment and sale-line windows are made through
 * openedFromSalesList, which builds a hidden sales list to supply their bill. The list is built
 * once, as a static, on first call.
 */
#include "app/window_registry.h"

#include "app/admin_window.h"
#include "app/backup_window.h"
#include "app/category_window.h"
#include "app/log_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/password_window.h"
#include "app/settings_window.h"
#include "app/update_notes_window.h"
#include "sales/sale_line_window.h"
#include "sales/sales_list_window.h"
#include "sales/shipment_window.h"
#include "ui/multi_column_list.h"

#include <QLineEdit>
#include <QListWidget>

namespace app {
namespace {

// A window the sales list opens, made for the sales list's first bill as the operator would
// open it; the sales list, never shown, goes when the window goes.
template <class W> QWidget* openedFromSalesList(data::AppContext& context, QWidget* mainWindow)
{
    // Parented to the main window the caller passes, but never shown; it exists only to supply a
    // chosen bill.
    auto* salesList = new sales::SalesListWindow(context, mainWindow);
    // selectedBill on the next line reads this selection, so the row must be chosen first.
    salesList->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"))->selectRow1(1);
    // The sales list becomes W's parent, so W is deleted with it if the list goes first.
    auto* window = new W(context, salesList->selectedBill(), salesList);
    // Parenting alone would leave the sales list alive after W closes. This ties the list's
    // deletion to W's, deferred with deleteLater because the signal fires while W is being
    // destroyed.
    QObject::connect(window, &QObject::destroyed, salesList, &QObject::deleteLater);
    return window;
}

} // namespace

// Entries without a third function leave the window exactly as its maker made it.
const QList<RegisteredWindow>& registeredWindows()
{
    static const QList<RegisteredWindow> windows = {
        {"main",
         [](data::AppContext& c, QWidget*) -> QWidget* { return new MainWindow(c); },
         [](QWidget* w) { static_cast<MainWindow*>(w)->showSignedIn(); }},
        {"login", [](data::AppContext& c, QWidget* m) -> QWidget* { return new LoginWindow(c, m); },
         [](QWidget* w) {
             w->findChild<QLineEdit*>(QStringLiteral("编辑框_帐号"))->setText(QStringLiteral("admin"));
         }},
        {"update-notes", [](data::AppContext&, QWidget* m) -> QWidget* { return new UpdateNotesWindow(m); }},
        {"password", [](data::AppContext& c, QWidget* m) -> QWidget* { return new PasswordWindow(c, m); }},
        {"administrators", [](data::AppContext& c, QWidget* m) -> QWidget* { return new AdminWindow(c, m); }},
        {"categories", [](data::AppContext& c, QWidget* m) -> QWidget* { return new CategoryWindow(c, m); },
         [](QWidget* w) { w->findChild<QListWidget*>(QStringLiteral("列表框EX1"))->setCurrentRow(0); }},
        {"operation-log", [](data::AppContext& c, QWidget* m) -> QWidget* { return new LogWindow(c, m); }},
        {"settings", [](data::AppContext& c, QWidget* m) -> QWidget* { return new SettingsWindow(c, m); }},
        {"backup", [](data::AppContext& c, QWidget* m) -> QWidget* { return new BackupWindow(c, m); }},
        {"sales-list", [](data::AppContext& c, QWidget* m) -> QWidget* { return new sales::SalesListWindow(c, m); },
         [](QWidget* w) { w->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"))->selectRow1(1); }},
        {"sales-list-paid",
         [](data::AppContext& c, QWidget* m) -> QWidget* { return new sales::SalesListWindow(c, m); },
         [](QWidget* w) { static_cast<sales::SalesListWindow*>(w)->showFilter(data::SalesFilter::Paid); }},
        {"shipments", openedFromSalesList<sales::ShipmentWindow>,
         [](QWidget* w) { // the first record clicked into the fields
             // Selecting alone does not fill the fields; emitting the release signal runs the same
             // handlers a click on row 1 would.
             auto* list = w->findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"));
             list->selectRow1(1);
             emit list->rowReleased(1);
         }},
        {"sale-lines", openedFromSalesList<sales::SaleLineWindow>},
    };
    return windows;
}

} // namespace app
