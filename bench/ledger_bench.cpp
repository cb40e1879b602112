// The payment ledger on the generated shop (2,000,000 payments): the opening from the menu
// (every payment), one bill's payments as the sales list opens it, one day as "显示当天" lists
// it, and a month's search, each on its first and last page, through the window's own
// statements.

#include "listing.h"

#include "data/ledger_queries.h"

namespace {

using bench::registerBothPages;

const bool ledger =
    registerBothPages("Ledger/open", [] { return data::ledgerStartQuery(); }, data::ledgerPageLayout())
    && registerBothPages("Ledger/one bill", [] { return data::ledgerBillQuery(123457); },
                         data::ledgerPageLayout())
    && registerBothPages("Ledger/one day", [] { return data::ledgerDayQuery(QStringLiteral("2022-06-15")); },
                         data::ledgerPageLayout())
    && registerBothPages("Ledger/search a month",
                         [] {
                             return data::ledgerSearchQuery({QStringLiteral("名称"), QStringLiteral("销售"),
                                                             QStringLiteral("收入"), QStringLiteral("现金"),
                                                             QStringLiteral("2022-06-01"), QStringLiteral("2022-06-30")});
                         },
                         data::ledgerPageLayout());

} // namespace
