#pragma once
// The category dictionary: groups (sid 0) and their entries.

#include "data/database.h"
#include "data/record_id.h"

#include <QList>

namespace data {

enum CategoryGroup {
    UnitGroup = 1,
    GoodsCategoryGroup = 2,
    SizeGroup = 3,
    RoleGroup = 13,
    CourierGroup = 16,
    WarehouseGroup = 22,
    PaymentMethodGroup = 24,
};

struct CategoryEntry {
    QString name;
    RecordId id = 0;
};

// The entries of one group, in the order the database gives them.
QList<CategoryEntry> categoryEntries(Database& db, RecordId groupId);

// One entry as the category window writes it: its group (the group's id, its sid) and texts.
struct CategoryFields {
    RecordId groupId = 0;
    QString name;
    QString remark;
};

// The statements of the category window.
Sql categoryGroupsQuery();
Sql categoryEntriesQuery(RecordId groupId);
Sql categoryInsert(const CategoryFields& entry);
Sql categoryUpdate(RecordId id, const CategoryFields& entry);
Sql categoryDelete(RecordId id);

} // namespace data
