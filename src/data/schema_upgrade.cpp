#include "data/schema_upgrade.h"

#include "data/database.h"
#include "data/password.h"
#include "data/search_indexes_sql.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <iterator>

namespace data {
namespace {

// How many of SQLite's instructions pass between two calls of the progress handler.
constexpr int InstructionsPerCall = 1000;

// Each piece a file from before versions may lack, with the tables that show it is there and,
// for a piece that replaces an earlier one, a text only its own definition holds and the
// earlier one's script. `rowsOf` is the table whose rows its script fills it from, and
// `callsPer1000Rows` how many progress calls that takes, as measured: the estimate the bar
// moves against.
struct Piece {
    QStringList tables;
    const char* script;
    QString definedWith;
    const char* earlier;
    const char* rowsOf;
    int callsPer1000Rows;
};

const Piece Pieces[] = {
    {{QStringLiteral("销售明细_检索")}, SearchIndexesScript, {}, nullptr, "销售明细", 70},
    // The log's earlier index was matched by case, not as the like matches.
    {{QStringLiteral("log_检索")}, LogSearchIndexScript, QStringLiteral("case_sensitive 1"), FirstLogSearchIndexScript,
     "log", 28},
    {{QStringLiteral("log_行数")}, LogCountScript, {}, nullptr, "log", 1},
    {{QStringLiteral("销售明细_会员行数"), QStringLiteral("销售明细_商品行数"), QStringLiteral("销售明细_单号行数")},
     SaleLineCountsScript, {}, nullptr, "销售明细", 30},
};

// Hashing one password takes about as long as this many progress calls of the scripts.
constexpr qint64 CallsPerPassword = 500;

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

// One step's share of the bar: the step moves `done` against its own estimate `total`, and the
// observer sees the whole upgrade, each step an equal part of it.
struct StepProgress {
    const UpgradeObserver& observer;
    int step = 0;  // of the steps this upgrade runs
    int steps = 1;
    qint64 done = 0;
    qint64 total = 1;

    static constexpr qint64 Share = 1 << 20;

    void tell() const
    {
        if (observer.progress)
            observer.progress(step * Share + Share * qMin(done, total) / qMax<qint64>(total, 1), steps * Share);
    }
    static int onCall(void* self)
    {
        auto* progress = static_cast<StepProgress*>(self);
        // The estimate may fall short: the bar then waits near the step's end.
        if (progress->done < progress->total - 1)
            ++progress->done;
        progress->tell();
        return 0;
    }
};

// Runs a script whole, the bar moving as SQLite works; 0, or SQLite's code of the failure.
int runScript(Database& db, const char* script, StepProgress& progress)
{
    sqlite3_progress_handler(db.handle(), InstructionsPerCall, &StepProgress::onCall, &progress);
    const int rc = sqlite3_exec(db.handle(), script, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    return rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db.handle());
}

// Every password an older file holds in clear text becomes its hash, the clear text's bytes
// overwritten where the row stood, so that neither the file nor a copy of it keeps them.
int hashClearTextPasswords(Database& db, const QList<std::pair<qint64, QString>>& accounts, StepProgress& progress)
{
    if (accounts.isEmpty())
        return SQLITE_OK;
    RecordSet wasSecure = db.query(Sql(QStringLiteral("pragma secure_delete")));
    if (!db.execute(Sql(QStringLiteral("pragma secure_delete = on"))))
        return db.lastExtendedErrorCode();
    int failure = SQLITE_OK;
    for (const auto& [id, password] : accounts) {
        const QString hash = hashPassword(password);
        if (hash.isEmpty()) {
            failure = SQLITE_NOMEM; // argon2id could not have its memory
            break;
        }
        if (!db.execute(Sql(QStringLiteral("update admin set password=? where rowid=?"), {hash, id}))) {
            failure = db.lastExtendedErrorCode();
            break;
        }
        progress.done = qMin(progress.done + CallsPerPassword, progress.total);
        progress.tell();
    }
    const QString before = wasSecure.read(1, QStringLiteral("secure_delete"));
    db.execute(Sql(QStringLiteral("pragma secure_delete = ") + (before.isEmpty() ? QStringLiteral("0") : before)));
    return failure;
}

// The accounts whose password is stored in clear text, by row id; false when they cannot be read.
bool readClearTextAccounts(Database& db, QList<std::pair<qint64, QString>>& accounts)
{
    return db.eachRow(Sql(QStringLiteral("select rowid as k, password from admin")), {QStringLiteral("k"), QStringLiteral("password")},
                      [&accounts](const Database::RowTexts& row) {
                          const QString password = QString::fromUtf8(row[1]);
                          if (!isPasswordHash(password))
                              accounts.append({row[0].toByteArray().toLongLong(), password});
                      });
}

// Version 0 to 1: the pieces the file lacks, each script run whole, and the passwords kept in
// clear text hashed. 0, or SQLite's code of the failure.
int fromBeforeVersions(Database& db, StepProgress& progress)
{
    struct Work {
        const Piece* piece;
        qint64 calls; // estimated
    };
    QList<Work> missing;
    progress.total = 0;
    for (const Piece& piece : Pieces) {
        if (hasPiece(db, piece))
            continue;
        const qint64 rows = db.countRows(Sql(QStringLiteral("select 1 from ") + QString::fromUtf8(piece.rowsOf)));
        missing.append({&piece, 1 + rows * piece.callsPer1000Rows / 1000});
        progress.total += missing.last().calls;
    }
    QList<std::pair<qint64, QString>> clearText;
    if (!readClearTextAccounts(db, clearText))
        return db.lastExtendedErrorCode();
    progress.total = qMax<qint64>(progress.total + clearText.size() * CallsPerPassword, 1);
    progress.tell();
    qint64 pieceEnd = 0;
    for (const Work& work : missing) {
        pieceEnd += work.calls;
        if (const int failure = runScript(db, work.piece->script, progress))
            return failure;
        progress.done = qMax(progress.done, qMin(pieceEnd, progress.total));
        progress.tell();
    }
    return hashClearTextPasswords(db, clearText, progress);
}

// The step that brings a file of version i to version i + 1, at index i. A later version
// appends its step here and bumps db/schema_version.sql.
using Step = int (*)(Database& db, StepProgress& progress);
const Step Steps[] = {&fromBeforeVersions};
static_assert(std::size(Steps) == CurrentSchemaVersion, "one step for every earlier version");

// Takes the write lock, waiting as long as another program holds the file. The write lock
// first: a deferred transaction would fail at once in the second of two copies that read the
// same old file and then both tried to write it.
bool lockForUpgrade(Database& db, const UpgradeObserver& observer)
{
    db.setWaitingObserver(observer.waiting);
    bool locked = db.beginImmediate();
    while (!locked && db.lastErrorCode() == SQLITE_BUSY)
        locked = db.beginImmediate();
    db.setWaitingObserver({});
    return locked;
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

QList<QList<const char*>> knownShapes(int version)
{
    if (version == CurrentSchemaVersion) {
        QList<const char*> scripts{SchemaScript};
        for (const Piece& piece : Pieces)
            scripts << piece.script;
        return {scripts};
    }
    if (version != 0)
        return {};
    // Before versions, each piece may be missing, there, or (where it replaced one) the earlier one.
    QList<QList<const char*>> shapes{{SchemaScript}};
    for (const Piece& piece : Pieces) {
        QList<QList<const char*>> grown;
        for (const QList<const char*>& shape : shapes) {
            grown << shape << (QList<const char*>(shape) << piece.script);
            if (piece.earlier)
                grown << (QList<const char*>(shape) << piece.earlier);
        }
        shapes = grown;
    }
    return shapes;
}

int upgradeSchema(Database& db, const UpgradeObserver& observer)
{
    if (!db.isOpen())
        return SQLITE_MISUSE;
    if (schemaIsCurrent(db))
        return SQLITE_OK;
    StepProgress progress{observer};
    for (bool first = true;; first = false) {
        if (!lockForUpgrade(db, observer))
            return db.lastExtendedErrorCode();
        // Read again under the lock: a copy that held it may have done the work meanwhile.
        const int version = versionOf(db);
        if (version < 0 || version >= CurrentSchemaVersion) {
            db.rollback();
            return version < 0 ? SQLITE_ERROR : SQLITE_OK;
        }
        if (first)
            progress.steps = CurrentSchemaVersion - version;
        progress.done = 0;
        progress.total = 1;
        int failure = Steps[version](db, progress);
        if (failure == SQLITE_OK
            && !db.execute(Sql(QStringLiteral("pragma user_version = ") + QString::number(version + 1))))
            failure = db.lastExtendedErrorCode();
        if (failure != SQLITE_OK) {
            db.rollback();
            return failure;
        }
        db.commit();
        if (db.lastErrorCode() != SQLITE_OK) {
            const int failed = db.lastExtendedErrorCode();
            if (sqlite3_get_autocommit(db.handle()) == 0)
                db.rollback();
            return failed;
        }
        progress.done = progress.total;
        progress.tell();
        ++progress.step;
    }
}

} // namespace data
