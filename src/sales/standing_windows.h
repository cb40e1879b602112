#pragma once
// Sale entry and the payment ledger stand alone: at most one of each, opened from the function
// menu or from the sales list, parented to no window, outliving their opener. The two windows
// that act on them without having opened them find them here, and only here:
// - payment entry's ╋ opens the record picker on the open sale entry (its picks go there, in the
//   mode sale entry last asked for), and payment entry records a payment of no bill while the
//   ledger is open;
// - the sales list brings the open ledger forward on its selected bill.
// Every other tie between windows is handed over where the window is made.

namespace sales {

class LedgerWindow;
class SaleEntryWindow;

// The open window, or nullptr.
SaleEntryWindow* standingSaleEntry();
LedgerWindow* standingLedger();

} // namespace sales
