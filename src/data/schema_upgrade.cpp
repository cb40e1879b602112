#include "data/schema_upgrade.h"

#include "data/database.h"
#include "data/search_indexes_sql.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace data {
namespace {

// How many of SQLite's instructions pass between two calls of the progress handler.
constexpr int InstructionsPerCall = 1000;

// Each piece a file from before versions may lack, with the tables that show it is there and,
// for a piece that replaces an earlier one, a text only its own definition holds. `rowsOf` is
// the table whose rows its script fills it from, and `callsPer1000Rows` how many progress
// calls that takes, as measured: the estimate the bar moves against.
struct Piece {
    QStringList tables;
    const char* script;
    QString definedWith;
    const char* rowsOf;
    int callsPer1000Rows;
};

const Piece Pieces[] = {
    {{QStringLiteral("销售明细_检索")}, SearchIndexesScript, {}, "销售明细", 70},
    // The log's earlier index was matched by case, not as the like matches.
    {{QStringLiteral("log_检索")}, LogSearchIndexScript, QStringLiteral("case_sensitive 1"), "log", 28},
    {{QStringLiteral("log_行数")}, LogCountScript, {}, "log", 1},
    {{QStringLiteral("销售明细_会员行数"), QStringLiteral("销售明细_商品行数"), QStringLiteral("销售明细_单号行数")},
     SaleLineCountsScript, {}, "销售明细", 30},
};

bool hasPiece(Database& db, const Piece& piece)
{
    Sql present(QStringLiteral("select name from sqlite_master where type='table' and name in (?")
                + QStringLiteral(",?").repeated(piece.tables.size() - 1) + u')');
    for (const QString& table : piece.tables)
        present.values << table;
    if (!piece.definedWith.isEmpty())
        present.append(QStringLiteral(" and instr(sql, ?) > 0"), {piece.definedWith});
    return db.countRows(present) == piece.tables.size();
}

int versionOf(Database& db)
{
    const RecordSet set = db.query(Sql(QStringLiteral("pragma user_version")));
    return set.count() > 0 ? set.read(1, QStringLiteral("user_version")).toInt() : -1;
}

struct Progress {
    const UpgradeObserver& observer;
    qint64 done = 0;
    qint64 total = 1;

    void tell() const
    {
        if (observer.progress)
            observer.progress(done, total);
    }
    static int onCall(void* self)
    {
        auto* progress = static_cast<Progress*>(self);
        // The estimate may fall short: the bar then waits near its end.
        if (progress->done < progress->total - 1)
            ++progress->done;
        progress->tell();
        return 0;
    }
};

// Version 0 to 1: the pieces the file lacks, each script run whole. 0, or SQLite's code of the
// failure.
int addMissingPieces(Database& db, const UpgradeObserver& observer)
{
    struct Work {
        const Piece* piece;
        qint64 calls; // estimated
    };
    QList<Work> missing;
    Progress progress{observer};
    progress.total = 0;
    for (const Piece& piece : Pieces) {
        if (hasPiece(db, piece))
            continue;
        const qint64 rows = db.countRows(Sql(QStringLiteral("select 1 from ") + QString::fromUtf8(piece.rowsOf)));
        missing.append({&piece, 1 + rows * piece.callsPer1000Rows / 1000});
        progress.total += missing.last().calls;
    }
    progress.total = qMax<qint64>(progress.total, 1);
    progress.tell();
    qint64 pieceEnd = 0;
    for (const Work& work : missing) {
        pieceEnd += work.calls;
        sqlite3_progress_handler(db.handle(), InstructionsPerCall, &Progress::onCall, &progress);
        const int rc = sqlite3_exec(db.handle(), work.piece->script, nullptr, nullptr, nullptr);
        sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return sqlite3_extended_errcode(db.handle());
        progress.done = qMax(progress.done, qMin(pieceEnd, progress.total));
        progress.tell();
    }
    progress.done = progress.total;
    progress.tell();
    return SQLITE_OK;
}

} // namespace

int currentSchemaVersion()
{
    return CurrentSchemaVersion;
}

bool schemaIsCurrent(Database& db)
{
    return versionOf(db) >= CurrentSchemaVersion;
}

int upgradeSchema(Database& db, const UpgradeObserver& observer)
{
    if (!db.isOpen())
        return SQLITE_MISUSE;
    if (schemaIsCurrent(db))
        return SQLITE_OK;
    // The write lock first: a deferred transaction would fail at once in the second of two
    // copies that read the same old file and then both tried to write it.
    db.setWaitingObserver(observer.waiting);
    bool locked = db.beginImmediate();
    while (!locked && db.lastErrorCode() == SQLITE_BUSY)
        locked = db.beginImmediate();
    db.setWaitingObserver({});
    if (!locked)
        return db.lastExtendedErrorCode();
    // Read again under the lock: a copy that held it may have done the work meanwhile.
    const int version = versionOf(db);
    int failure = version < 0 ? SQLITE_ERROR : SQLITE_OK;
    if (version >= 0 && version < CurrentSchemaVersion) {
        failure = addMissingPieces(db, observer);
        if (failure == SQLITE_OK
            && !db.execute(Sql(QStringLiteral("pragma user_version = ") + QString::number(CurrentSchemaVersion))))
            failure = db.lastExtendedErrorCode();
    }
    if (failure != SQLITE_OK) {
        db.rollback();
        return failure;
    }
    db.commit();
    return db.lastErrorCode() == SQLITE_OK ? SQLITE_OK : db.lastExtendedErrorCode();
}

} // namespace data
