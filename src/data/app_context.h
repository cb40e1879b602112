#pragma once
// What lives for the whole run: the program folder, the connection, the signed-in
// administrator and every list window's paging state. What a window is opened for is its
// constructor's argument, never a value here.

#include "data/database.h"
#include "data/paging.h"
#include "data/record_id.h"

#include <QMetaObject>
#include <QString>
#include <map>

namespace data {

// The permission text that marks the super user; the delivered first account holds it.
inline const QString SuperUserCode = QStringLiteral("ALL");
// The permission text every account made or changed in the administrator window receives.
inline const QString OrdinaryPermission = QStringLiteral("1,2,3,4,5,6,7");

// The role whose accounts administer the program.
inline const QString AdministratorRole = QStringLiteral("管理员");

struct CurrentUser {
    RecordId id = 0;    // the account's row; 0 until someone signs in
    QString account;    // exactly as typed at sign-in
    QString permission;
    QString name;
    QString role;       // the role's name

    // The delivered first account's right: everything, deletes included.
    bool isSuperUser() const { return permission == SuperUserCode; }
    // An account of the administrator role; with the super user, it may purge the log.
    bool isAdministrator() const { return role == AdministratorRole; }
    bool isSignedIn() const { return id != 0; }
};

class AppContext {
public:
    explicit AppContext(QString programFolder);

    QString programFolder() const { return programFolder_; }
    QString databasePath() const;
    QString settingsPath() const;
    // The grid print template of the sales bill.
    QString billTemplatePath() const;
    QString defaultBackupFolder() const;

    // The paging state of one list window, named by the window's class, kept from its first
    // use to program end.
    ListPageState& pageState(const QMetaObject& window) { return pageStates_[window.className()]; }

    Database db;
    CurrentUser user;

private:
    QString programFolder_;
    std::map<QString, ListPageState> pageStates_;
};

} // namespace data
