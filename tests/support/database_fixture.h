#pragma once
// What every test shares, widgets or not: a program folder with a fresh delivered database, an
// open connection with the first account signed in, and helpers that read rows back.

#include "data/app_context.h"
#include "data/compaction.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <ostream>

void PrintTo(const QString& value, std::ostream* out);

namespace testing_support {

// A program folder in a temporary directory, holding a copy of the delivered database.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withDatabase = true);
    QString path() const { return dir_.path(); }
    QString databasePath() const { return dir_.path() + QStringLiteral("/data/kq-yhdate.db"); }

private:
    QTemporaryDir dir_;
};

// A signed-in program without windows: folder, open database, the first account as current user.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest();

    // Signs in as an account of the admin table, as the sign-in window fills the user.
    void signInAs(const QString& account);
    // Runs statements straight on the database, for fixtures.
    void exec(const QString& sql);
    // The rows of a query as lists of texts.
    QList<QStringList> rows(const QString& sql, const QVariantList& values = {});
    QList<QStringList> rows(const data::Sql& statement);
    QString scalar(const QString& sql, const QVariantList& values = {});
    // The operation log's rows, oldest first, as operator and text.
    QList<QStringList> logRows();
    // Makes every insert into the log fail, as a damaged or locked log would.
    void breakLogInserts();
    // A database made before the search indexes, or before the log's kept row count: their
    // tables, indexes and triggers gone, and the file's version that of a file before versions.
    void dropSearchIndexes();
    void dropKeptLogCount();
    // A database made before the kept line counts of members, goods and bill numbers.
    void dropKeptLineCounts();
    // A database whose log index is the first one, matched by case, filled from the log.
    void useCaseSensitiveLogIndex();

    ProgramFolder folder;
    data::AppContext context;
};

// Runs the test in a time zone (TZ) and puts the earlier one back. The test machines run in
// UTC, where stamps and local times cannot be told apart.
class ShopTimeZone {
public:
    explicit ShopTimeZone(const char* zone = "Asia/Shanghai");
    ~ShopTimeZone();

private:
    QByteArray previous_;
    bool hadOne_;
};

// Adds log rows of about one page each and deletes them again: their pages become free.
void freeLogPages(data::Database& db, int rows);

// Rewrites the file as one made before the delivered database gave its free pages back in
// steps (auto_vacuum=NONE), as a shop's older file is; true when it is.
bool useEarlierFileFormat(data::Database& db);
// The file compacted from `before` to `after` (no page free, fewer pages), or left as it was.
void expectCompacted(const data::FileSpace& before, const data::FileSpace& after, bool compacted);

// A file's bytes; empty when it cannot be read.
QByteArray contentOf(const QString& path);
// `count` ids from `from` down, as a list shows them newest first.
QList<int> descending(int from, int count);
void writeFile(const QString& path, const QByteArray& content);

} // namespace testing_support
