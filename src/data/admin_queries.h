#pragma once
// The statements of the accounts: the administrator list and its changes, the sign-in look-up
// and the password change. Passwords are bound as their hashes.

#include "data/sql.h"

namespace data {

Sql adminListQuery();
Sql adminInsert(const QString& account, const QString& hash, const QString& permission,
                const QString& name, const QString& role, const QString& remark);
// A modify that leaves the password as it is.
Sql adminUpdate(const QString& id, const QString& permission, const QString& name, const QString& role,
                const QString& remark);
Sql adminUpdateWithPassword(const QString& id, const QString& hash, const QString& permission,
                            const QString& name, const QString& role, const QString& remark);
Sql adminDelete(const QString& id);

// The account's rows for signing in.
Sql accountQuery(const QString& account);
// The signed-in account's row, when it still exists under its account name.
Sql signedInAccountQuery(const QString& id, const QString& account);
Sql passwordUpdate(const QString& id, const QString& hash);

} // namespace data
