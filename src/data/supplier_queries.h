#pragma once
// The supplier records' statements, shared by the supplier window and the benchmarks.

#include "data/paging.h"
#include "data/record_id.h"
#include "data/sql.h"

namespace data {

// One supplier as the window writes it.
struct SupplierFields {
    QString name;
    QString contact;
    QString phone;
    QString fax;
    QString address;
    QString account;
    QString remark;
};

// Eleven a page, newest first.
PageLayout supplierPageLayout();

// Every supplier; the window lists it at opening and after an add or a modify.
Sql supplierStartQuery();

// The suppliers matching the company name and the bank account, each taken as typed; an
// empty field takes no part, and with both empty every supplier is listed.
Sql supplierSearchQuery(const QString& name, const QString& account);

// The fields are stored as given: the window removes the blanks it means to remove.
Sql supplierInsert(const SupplierFields& supplier);
Sql supplierUpdate(RecordId id, const SupplierFields& supplier);
Sql supplierDelete(RecordId id);

} // namespace data
