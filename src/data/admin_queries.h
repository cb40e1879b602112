#pragma once
// The statements of the accounts: the administrator list and its changes, the sign-in look-up
// and the password change. Passwords are bound as their hashes.

#include "data/record_id.h"
#include "data/sql.h"

namespace data {

// What the administrator window writes of an account besides its name and password.
struct AdminFields {
    QString permission; // quanxian
    QString name;       // 姓名
    QString role;       // 类型: the role's name
    QString remark;     // 备注
};

Sql adminListQuery();
Sql adminInsert(const QString& account, const QString& hash, const AdminFields& fields);
// A modify that leaves the account name and the password as they are.
Sql adminUpdate(RecordId id, const AdminFields& fields);
// A modify that stores a new password; the account name stays.
Sql adminUpdateWithPassword(RecordId id, const QString& hash, const AdminFields& fields);
Sql adminDelete(RecordId id);

// The account's rows for signing in.
Sql accountQuery(const QString& account);
// The signed-in account's row, when it still exists under its account name.
Sql signedInAccountQuery(RecordId id, const QString& account);
Sql passwordUpdate(RecordId id, const QString& hash);

} // namespace data
