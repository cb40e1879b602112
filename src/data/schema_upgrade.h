#pragma once
// The shape of the shop's file and bringing an older one up to it, all in one place. The file
// says its shape in PRAGMA user_version; a file from before versions (0) is recognised once by
// its content: it gets whichever of the search indexes, the log's kept row count and the kept
// line counts it lacks (db/*.sql), filled from the rows there.

#include "data/progress.h"

#include <functional>

namespace data {

class Database;

// The version the delivered database has and the program upgrades to.
int currentSchemaVersion();

// True when the file needs no upgrade; read without taking any lock for long.
bool schemaIsCurrent(Database& db);

struct UpgradeObserver {
    // Another program holds the file (a second copy, perhaps upgrading it): told about every
    // 50 ms of the wait, which lasts until the file is free.
    std::function<void()> waiting;
    // The work done so far of an estimate of the whole; the last call gives done == total.
    Progress progress;
};

// Brings the file up to the current version in one transaction, which takes the write lock
// first: a second copy started at the same moment waits for the first and then finds the work
// done. 0 when the file is current; else SQLite's (extended) result code of what failed, and
// nothing of the upgrade is kept.
int upgradeSchema(Database& db, const UpgradeObserver& observer = {});

} // namespace data
