#pragma once
// The modes the sale windows are opened in, each given to the window by its opener.

namespace sales {

// Sale entry and the line item editor: a new sale is being entered, or nothing is (the commit,
// the two deletes and the editor's price fill then do nothing). Every opener of the program
// enters a new sale.
enum class SaleEntryMode { None, NewSale };

// Which records the record picker offers.
enum class PickerMode { None, Members, Goods };

// How the bill print ends: on the default printer, or in the preview.
enum class PrintMode { Print, Preview };

} // namespace sales
