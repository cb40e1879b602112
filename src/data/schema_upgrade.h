#pragma once
// The shape of the shop's file and bringing an older one up to it, all in one place. The file
// says its shape in PRAGMA user_version; the upgrade is a list of steps, one per version, each
// bringing a file of its version to the next. A file from before versions (0) is recognised
// once by its content: it gets whichever of the search indexes, the log's kept row count and
// the kept line counts it lacks (db/*.sql), filled from the rows there, and its clear-text
// passwords become hashes.

#include "data/progress.h"

#include <QList>
#include <functional>

namespace data {

class Database;

// The version the delivered database has and the program upgrades to.
int currentSchemaVersion();

// True when the file needs no upgrade; read without taking any lock for long.
bool schemaIsCurrent(Database& db);

// The shapes a file of `version` may have, each as the scripts that make it when run in order
// on an empty database: one for the current version, one for every mix of the pieces a file
// from before versions may lack; none for a version the program does not know.
QList<QList<const char*>> knownShapes(int version);

struct UpgradeObserver {
    // Another program holds the file (a second copy, perhaps upgrading it): told about every
    // 50 ms of the wait, which lasts until the file is free.
    std::function<void()> waiting;
    // The work done so far of an estimate of the whole; the last call gives done == total.
    Progress progress;
};

// Brings the file up to the current version, one step per version, each step one transaction
// with its version bump that takes the write lock first: a second copy started at the same
// moment waits for the first and then finds the work done. 0 when the file is current; else
// SQLite's (extended) result code of what failed, and nothing of the failed step is kept (the
// steps before it are, each leaving a file of its own whole version).
int upgradeSchema(Database& db, const UpgradeObserver& observer = {});

} // namespace data
