/*
 * Finds each standing window by its type through ui::loaded; this file stores no pointer.
 */
#include "sales/standing_windows.h"

#include "sales/ledger_window.h"
#include "sales/sale_entry_window.h"
#include "ui/window_loader.h"

namespace sales {

SaleEntryWindow* standingSaleEntry()
{
    return ui::loaded<SaleEntryWindow>();
}

LedgerWindow* standingLedger()
{
    return ui::loaded<LedgerWindow>();
}

} // namespace sales
