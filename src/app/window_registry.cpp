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
#include "catalog/member_window.h"
#include "catalog/supplier_window.h"
#include "catalog/goods_window.h"
#include "catalog/stock_in_window.h"

#include <QLineEdit>
#include <QListWidget>

namespace app {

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
        {"members", [](data::AppContext& c, QWidget* m) -> QWidget* { return new catalog::MemberWindow(c, m); }},
        {"suppliers",
         [](data::AppContext& c, QWidget* m) -> QWidget* { return new catalog::SupplierWindow(c, m); }},
        {"goods", [](data::AppContext& c, QWidget* m) -> QWidget* { return new catalog::GoodsWindow(c, m); }},
        {"stock-in", [](data::AppContext& c, QWidget* m) -> QWidget* { return new catalog::StockInWindow(c, m); }},
    };
    return windows;
}

} // namespace app
