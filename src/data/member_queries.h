#pragma once
// The member records' statements, shared by the member window and the benchmarks.

#include "data/paging.h"
#include "data/record_id.h"
#include "data/sql.h"

namespace data {

// One member as the window writes it; 性别 is "1" for male and "0" for female.
struct MemberFields {
    QString name;
    QString sex;
    QString card;
    QString idCard;
    QString phone;
    QString address;
};

// Eleven a page, newest first.
PageLayout memberPageLayout();

// Every member; the window lists it at opening and after an add or a modify.
Sql memberStartQuery();

// The members matching the search fields, each taken as typed. Name and ID card choose the
// condition; the card counts only when both are empty, and an empty card then lists every
// member that has a card number at all.
Sql memberSearchQuery(const QString& name, const QString& idCard, const QString& card);

// The fields are stored as given: the window removes the blanks it means to remove.
Sql memberInsert(const MemberFields& member);
Sql memberUpdate(RecordId id, const MemberFields& member);
Sql memberDelete(RecordId id);

} // namespace data
