// The member and supplier lists on the generated shop: opening, the last page and every search
// case, through the windows' own statements.

#include "listing.h"

#include "data/member_queries.h"
#include "data/supplier_queries.h"

namespace {

using bench::registerBothPages;

// An empty QString passed for every search field a case leaves blank, so each case differs only in
// the fields it fills.
const QString Nothing;

// Each registerBothPages call returns true, so the && chain runs every call in order while this
// namespace-scope constant is initialised before main. Each case is registered as "<name>/first"
// and "<name>/last", each with "/program" and "/sqlite". The case names put the member search's
// three fields in the order name, id card, card.
const bool members =
    registerBothPages("Members/open", [] { return data::memberStartQuery(); }, data::memberPageLayout())
    && registerBothPages("Members/search name", [] { return data::memberSearchQuery(QStringLiteral("会员1999"), Nothing, Nothing); },
                         data::memberPageLayout())
    && registerBothPages("Members/search id card", [] { return data::memberSearchQuery(Nothing, QStringLiteral("0000123"), Nothing); },
                         data::memberPageLayout())
    && registerBothPages("Members/search card", [] { return data::memberSearchQuery(Nothing, Nothing, QStringLiteral("VIP00123")); },
                         data::memberPageLayout())
    && registerBothPages("Members/search all empty", [] { return data::memberSearchQuery(Nothing, Nothing, Nothing); },
                         data::memberPageLayout())
    && registerBothPages("Members/search name and id card",
                         [] { return data::memberSearchQuery(QStringLiteral("会员1"), QStringLiteral("33"), Nothing); },
                         data::memberPageLayout());

// The supplier search takes two fields, name then account. "search none" passes both empty, like
// the members' "all empty" case, which reads the whole list.
const bool suppliers =
    registerBothPages("Suppliers/open", [] { return data::supplierStartQuery(); }, data::supplierPageLayout())
    && registerBothPages("Suppliers/search name", [] { return data::supplierSearchQuery(QStringLiteral("供应商99"), Nothing); },
                         data::supplierPageLayout())
    && registerBothPages("Suppliers/search account", [] { return data::supplierSearchQuery(Nothing, QStringLiteral("62220000")); },
                         data::supplierPageLayout())
    && registerBothPages("Suppliers/search both",
                         [] { return data::supplierSearchQuery(QStringLiteral("供应商1"), QStringLiteral("6222")); },
                         data::supplierPageLayout())
    && registerBothPages("Suppliers/search none", [] { return data::supplierSearchQuery(Nothing, Nothing); },
                         data::supplierPageLayout());

} // namespace
