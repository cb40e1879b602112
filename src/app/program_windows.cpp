/*
 * Builds one table of every program window and derives the function menu from it. Each entry comes
 * from the window template. It wraps a typed factory into the untyped make function. For entries
 * with a menu position, it also adds an openFromMenu that picks ui::loadBeside or ui::loadModal
 * from the entry's Opening and from whether the class is a QDialog. programWindows builds the
 * table once, as a function-local static. menuWindows returns pointers into that table, sorted by
 * menu position.
 */
#include "app/program_windows.h"

#include "app/admin_window.h"
#include "app/backup_window.h"
#include "app/log_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/password_window.h"
#include "app/settings_window.h"
#include "app/update_notes_window.h"
#include "catalog/category_window.h"
#include "catalog/goods_window.h"
#include "catalog/member_window.h"
#include "catalog/stock_in_window.h"
#include "catalog/supplier_window.h"
#include "sales/ledger_window.h"
#include "sales/line_edit_window.h"
#include "sales/payment_window.h"
#include "sales/picker_window.h"
#include "sales/sale_entry_window.h"
#include "sales/sale_line_window.h"
#include "sales/sales_list_window.h"
#include "sales/shipment_window.h"
#include "ui/window_loader.h"

#include <algorithm>
#include <type_traits>

namespace app {
namespace {

using data::AppContext;

// A plain function pointer, so each captureless lambda below converts to it; since deduction
// ignores that conversion, every call names W explicitly.
template <class W> using Make = W* (*)(AppContext& context, QWidget* opener);

// Only sets the entry's pagedList flag; Plain is the default.
enum class Kind { Plain, PagedList };

// One window of class W: the menu's loading follows from the class and the opening.
template <class W> ProgramWindow window(const char* name, Make<W> make, Kind kind = Kind::Plain, MenuPlace menu = {})
{
    // The stored make widens W* to QWidget*, so every entry shares one std::function type.
    ProgramWindow w{name, [make](AppContext& c, QWidget* opener) -> QWidget* { return make(c, opener); },
                    kind == Kind::PagedList, menu};
    // Only windows with a menu position get openFromMenu; the others keep it empty, and calling an
    // empty std::function throws std::bad_function_call.
    if (menu.position > 0)
        w.openFromMenu = [make, opening = menu.opening](AppContext& c, QWidget* mainWindow) {
            // Alone windows get no parent, even a QDialog, and always load beside, so a modal
            // window over the main window does not block them.
            if (opening == Opening::Alone) {
                ui::loadBeside<W>([&] { return make(c, nullptr); });
                return;
            }
            // loadModal is compiled only for QDialog subclasses; for other classes this branch is
            // discarded and Modal or ModalOverMain fall through to loading beside.
            if constexpr (std::is_base_of_v<QDialog, W>) {
                if (opening != Opening::BesideMain) {
                    // Modal maps to Qt::ApplicationModal, blocking the whole program;
                    // ModalOverMain maps to Qt::WindowModal, which blocks only the window's parent
                    // chain, here the main window.
                    ui::loadModal<W>([&] { return make(c, mainWindow); },
                                     opening == Opening::Modal ? Qt::ApplicationModal : Qt::WindowModal);
                    return;
                }
            }
            // BesideMain, and any non-dialog with another opening, loads beside with the main
            // window as parent.
            ui::loadBeside<W>([&] { return make(c, mainWindow); });
        };
    return w;
}

} // namespace

// Built on first call and kept for the program's life, so the addresses menuWindows hands out stay
// valid. Each make is the window's plainest opening: bill windows get an empty SelectedBill, and
// sale entry starts a new sale.
const QList<ProgramWindow>& programWindows()
{
    using namespace sales;
    using namespace catalog;
    static const QList<ProgramWindow> windows = {
        window<MainWindow>("main", [](AppContext& c, QWidget*) { return new MainWindow(c); }),
        window<LoginWindow>("login", [](AppContext& c, QWidget* o) { return new LoginWindow(c, o); }),
        window<UpdateNotesWindow>("update-notes", [](AppContext&, QWidget* o) { return new UpdateNotesWindow(o); }),
        window<PasswordWindow>("password", [](AppContext& c, QWidget* o) { return new PasswordWindow(c, o); }),
        window<AdminWindow>("administrators", [](AppContext& c, QWidget* o) { return new AdminWindow(c, o); },
                            Kind::Plain, {9, " 管 理 员", 7, Opening::Modal}),
        window<CategoryWindow>("categories", [](AppContext& c, QWidget* o) { return new CategoryWindow(c, o); },
                               Kind::Plain, {8, " 类型管理", 6, Opening::BesideMain}),
        window<LogWindow>("operation-log", [](AppContext& c, QWidget* o) { return new LogWindow(c, o); },
                          Kind::PagedList, {5, " 系统日记", 3, Opening::BesideMain}),
        window<SettingsWindow>("settings", [](AppContext& c, QWidget* o) { return new SettingsWindow(c, o); },
                               Kind::Plain, {10, " 系统设置", 3, Opening::BesideMain}),
        window<BackupWindow>("backup", [](AppContext& c, QWidget* o) { return new BackupWindow(c, o); }),
        window<MemberWindow>("members", [](AppContext& c, QWidget* o) { return new MemberWindow(c, o); },
                             Kind::PagedList, {7, " 会员列表", 6, Opening::BesideMain}),
        window<SupplierWindow>("suppliers", [](AppContext& c, QWidget* o) { return new SupplierWindow(c, o); },
                               Kind::PagedList, {6, " 供 应 商", 5, Opening::Modal}),
        window<GoodsWindow>("goods", [](AppContext& c, QWidget* o) { return new GoodsWindow(c, o); },
                            Kind::PagedList, {4, " 商品列表", 4, Opening::BesideMain}),
        // Opened from the goods catalogue, stock-in takes that catalogue's chosen goods.
        window<StockInWindow>(
            "stock-in", [](AppContext& c, QWidget* o) { return new StockInWindow(c, qobject_cast<GoodsWindow*>(o), o); },
            Kind::PagedList),
        // Sale entry and the ledger stand alone: the sales list, modal over the main window,
        // raises them and they must take input while it is open.
        window<SaleEntryWindow>(
            "sale-entry", [](AppContext& c, QWidget* o) { return new SaleEntryWindow(c, SaleEntryMode::NewSale, o); },
            Kind::Plain, {1, " 商品销售", 3, Opening::Alone}),
        // The picker's picks and the line editor's lines go to the sale entry that opened them.
        window<PickerWindow>("member-picker",
                             [](AppContext& c, QWidget* o) {
                                 // qobject_cast yields null when the opener is not a
                                 // SaleEntryWindow, as it is for any other opener or none.
                                 return new PickerWindow(c, PickerMode::Members, qobject_cast<SaleEntryWindow*>(o), o);
                             }),
        window<PickerWindow>("goods-picker",
                             [](AppContext& c, QWidget* o) {
                                 return new PickerWindow(c, PickerMode::Goods, qobject_cast<SaleEntryWindow*>(o), o);
                             }),
        window<LineEditWindow>("line-editor",
                               [](AppContext& c, QWidget* o) {
                                   return new LineEditWindow(c, {}, SaleEntryMode::NewSale,
                                                             qobject_cast<SaleEntryWindow*>(o), o);
                               }),
        // Modal over the main window only: the windows it opens or raises take input.
        window<SalesListWindow>("sales-list", [](AppContext& c, QWidget* o) { return new SalesListWindow(c, o); },
                                Kind::PagedList, {2, " 销售列表", 2, Opening::ModalOverMain}),
        window<ShipmentWindow>("shipments",
                               [](AppContext& c, QWidget* o) { return new ShipmentWindow(c, SelectedBill(), o); }),
        window<SaleLineWindow>("sale-lines",
                               [](AppContext& c, QWidget* o) { return new SaleLineWindow(c, SelectedBill(), o); },
                               Kind::PagedList),
        window<PaymentWindow>("payment-entry",
                              [](AppContext& c, QWidget* o) { return new PaymentWindow(c, SelectedBill(), o); }),
        window<LedgerWindow>("ledger", [](AppContext& c, QWidget* o) { return new LedgerWindow(c, SelectedBill(), o); },
                             Kind::PagedList, {3, " 收支明细", 1, Opening::Alone}),
    };
    return windows;
}

// Keeps the entries with a positive position and orders them top to bottom. For example, positions
// 1, 2 and 3 come out as sale entry, sales list and ledger.
QList<const ProgramWindow*> menuWindows()
{
    QList<const ProgramWindow*> menu;
    for (const ProgramWindow& w : programWindows())
        if (w.menu.position > 0)
            menu << &w;
    // std::sort is not stable, so two entries with one position would come out in no fixed order;
    // the table gives each position once.
    std::sort(menu.begin(), menu.end(),
              [](const ProgramWindow* a, const ProgramWindow* b) { return a->menu.position < b->menu.position; });
    return menu;
}

} // namespace app
