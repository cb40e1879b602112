#pragma once
// The one connection to the shop's database file.

#include "data/recordset.h"
#include "data/sql.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file for reading and writing; closes an earlier connection first. Without
    // `create` a missing file is not created and the open fails.
    bool open(const QString& path, bool create = false);
    bool isOpen() const { return handle_ != nullptr; }
    void close();
    QString path() const { return path_; }

    // What the program finds in the file it opened, before it signs anybody in.
    enum class FileState {
        Usable,
        Damaged,  // not a database, or a schema that cannot be read
        OtherSchema,  // a database whose schema is not this program's (data::checkSchema)
        NewerVersion, // a database of a later version than this program knows
        ReadOnly, // opened for reading only: every change would fail
        ReadOnlyFolder, // a folder where no journal can be made beside the file: likewise
    };
    // Reads the whole schema once and compares it with the program's own, and asks whether the
    // connection can write, and whether a file (the journal of every change) can be made in the
    // file's folder.
    FileState checkFile();

    // How long a statement waits for a second program holding the file before it fails.
    static constexpr int BusyWaitMillis = 5000;
    // Gives the connection its whole wait again. SQLite renews it for every statement but not
    // for a copy through its backup API, where one long wait would leave every later copy
    // failing at once.
    void renewBusyWait();
    // Told about every 50 ms while a statement waits for a second program, so that a window can
    // be kept painted meanwhile; none by default.
    void setWaitingObserver(std::function<void()> observer) { waitingObserver_ = std::move(observer); }

    // Runs one statement, or a script of statements in order, stopping at the first failure.
    // An empty script fails. Statements that ran before a failing one stay in the transaction.
    bool execute(const Sql& statement);
    bool execute(const Script& script);

    void begin() { executeRaw("BEGIN TRANSACTION"); }
    // Takes the write lock at once (waiting as a statement would): what is read inside the
    // transaction stays true until it commits. False when the lock could not be had.
    bool beginImmediate() { return executeRaw("BEGIN IMMEDIATE TRANSACTION"); }
    void commit() { executeRaw("COMMIT TRANSACTION"); }
    void rollback() { executeRaw("ROLLBACK TRANSACTION"); }
    void compact() { executeRaw("VACUUM"); }

    // The primary result code of the last operation: 0 after a success, 1 for an SQL error,
    // 19 for a constraint violation, as SQLite numbers them.
    int lastErrorCode() const { return lastCode_; }
    // The same as SQLite's extended result code (1032: the file was moved or replaced while
    // open); its low byte is the primary code.
    int lastExtendedErrorCode() const { return lastExtendedCode_; }
    QString lastErrorMessage() const { return lastMessage_; }
    // The row id the last successful insert on this connection received.
    qint64 lastInsertId() const;

    // SQLite's codes for a file that is damaged or cannot be read: corrupt, not a database,
    // disk I/O error.
    static bool isDamage(int code);
    bool lastErrorIsDamage() const { return isDamage(lastCode_); }
    // Called each time a statement fails for one of those codes, so that the operator hears
    // of the damage instead of seeing an empty list or a wrong refusal.
    void setDamageHandler(std::function<void()> handler) { damageHandler_ = std::move(handler); }

    // Runs a query and gives all its rows. A query that cannot be prepared, or that fails
    // while stepping, gives no rows and no message.
    RecordSet query(const Sql& statement);
    // Steps through a query, giving for each row the texts of the named columns (UTF-8; NULL
    // gives the empty text, names match as a record set's do) for the time of the call only:
    // for listings too large to hold as a record set. False when the query cannot be prepared
    // or fails while stepping. A name the query lacks is a fault of the program
    // (`programFault`).
    using RowTexts = std::vector<QByteArrayView>;
    bool eachRow(const Sql& statement, const QStringList& columns,
                 const std::function<void(const RowTexts&)>& row);
    // The number of rows a query gives, counted by the database (by the query's own count
    // statement where it has one, whose column is n); 0 when it cannot run.
    qint64 countRows(const Sql& statement);

    sqlite3* handle() const { return handle_; }

private:
    bool executeRaw(const char* text);
    // A query prepared with its values bound, for the caller to finalize; null when it cannot
    // be (the code remembered).
    sqlite3_stmt* prepareQuery(const Sql& statement);
    // `extended` defaults to `code` for a failure the program names itself.
    void remember(int code, int extended = -1);
    // The failing statement's primary and extended codes, from the connection.
    void rememberFailure();

    static int waitForTurn(void* database, int tries);

    sqlite3* handle_ = nullptr;
    qint64 busySince_ = 0; // when the present wait began, on a monotonic clock in ms
    qint64 waitingToldAt_ = 0;
    std::function<void()> waitingObserver_;
    QString path_;
    int lastCode_ = 0;
    int lastExtendedCode_ = 0;
    QString lastMessage_;
    std::function<void()> damageHandler_;
};

// Binds the statement's values to a statement prepared from its text: false when the values
// and the placeholders do not match one for one.
bool bindValues(sqlite3_stmt* prepared, const Sql& statement);

} // namespace data
