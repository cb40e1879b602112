#pragma once
// The one connection to the shop's database file.

#include "data/recordset.h"
#include "data/sql.h"

#include <QString>

struct sqlite3;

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

    // Runs one statement, or a script of statements in order, stopping at the first failure.
    // An empty script fails. Statements that ran before a failing one stay in the transaction.
    bool execute(const Sql& statement);
    bool execute(const Script& script);

    void begin() { executeRaw("BEGIN TRANSACTION"); }
    void commit() { executeRaw("COMMIT TRANSACTION"); }
    void rollback() { executeRaw("ROLLBACK TRANSACTION"); }
    void compact() { executeRaw("VACUUM"); }

    // The primary result code of the last operation: 0 after a success, 1 for an SQL error,
    // 19 for a constraint violation, as SQLite numbers them.
    int lastErrorCode() const { return lastCode_; }
    QString lastErrorMessage() const { return lastMessage_; }
    // The row id the last successful insert on this connection received.
    qint64 lastInsertId() const;

    // Runs a query and gives all its rows. A query that cannot be prepared, or that fails
    // while stepping, gives no rows and no message.
    RecordSet query(const Sql& statement);
    // The number of rows a query gives, counted by the database; 0 when it cannot run.
    qint64 countRows(const Sql& statement);

    sqlite3* handle() const { return handle_; }

private:
    bool executeRaw(const char* text);
    void remember(int code);

    sqlite3* handle_ = nullptr;
    QString path_;
    int lastCode_ = 0;
    QString lastMessage_;
};

} // namespace data
