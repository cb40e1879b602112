#pragma once
// The category dictionary: groups (sid 0) and their entries.

#include "data/database.h"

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
    int id = 0;
};

// The entries of one group, in the order the database gives them.
QList<CategoryEntry> categoryEntries(Database& db, int groupId);

// The statements of the category window.
Sql categoryGroupsQuery();
Sql categoryEntriesQuery(const QString& groupId);
Sql categoryInsert(const QString& groupId, const QString& name, const QString& remark);
Sql categoryUpdate(const QString& id, const QString& groupId, const QString& name, const QString& remark);
Sql categoryDelete(const QString& id);

} // namespace data
