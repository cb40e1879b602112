// Copies of the database under a shop's bad day: a second program writing while backups are
// taken, damaged pages in a chosen copy or in the database itself, and a restore killed
// half-way.

#include "support/database_files.h"
#include "support/database_fixture.h"
#include "support/file_size_limit.h"

#include "data/backup.h"
#include "data/change_script.h"
#include "text/save_file.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <thread>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QStringList quickCheck(const QString& path)
{
    return queryColumn(path, QStringLiteral("pragma quick_check"));
}

const QStringList Whole{QStringLiteral("ok")};

// The writer adds its rows in pairs, one transaction each: a copy of one moment holds as
// many first rows as second rows.
data::Script pairOfRows(int n)
{
    const QString name = QStringLiteral("writer %1").arg(n);
    return {data::Sql(QStringLiteral("insert into log(name,txt,time) values (?,'first',datetime('now'))"), {name}),
            data::Sql(QStringLiteral("insert into log(name,txt,time) values (?,'second',datetime('now'))"), {name})};
}

TEST(BackupUnderLoad, EveryBackupWaitsItsTurnWhileASecondConnectionCommits)
{
    ProgramFolder folder;
    data::Database db;
    ASSERT_TRUE(db.open(folder.databasePath()));
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::thread writer([&] {
        data::Database other;
        if (!other.open(folder.databasePath()))
            return;
        for (int n = 0; !stop; ++n) {
            if (data::runChangeScript(other, pairOfRows(n)) == 0)
                ++committed;
        }
    });
    while (committed < 3) // the writer is at work before the first backup
        std::this_thread::yield();

    const QString bak = folder.path() + QStringLiteral("/bak");
    QDir().mkdir(bak);
    QStringList failed;
    for (int i = 1; i <= 40; ++i) {
        const QString copy = bak + QStringLiteral("/copy%1.yh").arg(i);
        // Every other copy through a connection of its own, as the backup window makes them.
        if (!(i % 2 ? data::backUpDatabase(db, copy) : data::backUpDatabase(folder.databasePath(), copy)))
            failed << QFileInfo(copy).fileName();
    }
    stop = true;
    writer.join();
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(committed, 3) << "the writer went on during the backups";

    // Each copy is a whole database of one moment, and restores as one.
    for (int i = 1; i <= 40; ++i) {
        const QString copy = bak + QStringLiteral("/copy%1.yh").arg(i);
        if (failed.contains(QFileInfo(copy).fileName()))
            continue;
        SCOPED_TRACE(copy.toStdString());
        ProgramFolder target;
        ASSERT_EQ(data::replaceDatabase(target.databasePath(), copy,
                                        target.path() + QStringLiteral("/yh1.yh")),
                  data::ReplaceResult::Replaced);
        EXPECT_EQ(quickCheck(target.databasePath()), Whole);
        EXPECT_EQ(queryColumn(target.databasePath(), QStringLiteral("select count(*) from log where txt='first'")),
                  queryColumn(target.databasePath(), QStringLiteral("select count(*) from log where txt='second'")));
    }
}

// Long steps run on threads of their own, each with its own connection: SQLite must be built
// for connections on several threads.
TEST(BackupUnderLoad, SqliteIsBuiltForConnectionsOnSeveralThreads)
{
    EXPECT_NE(sqlite3_threadsafe(), 0);
}

// A program folder whose database holds the log text "live", and a backup beside it holding
// "backup" instead.
class RestoreTest : public ::testing::Test {
protected:
    RestoreTest()
    {
        addLogText(folder.databasePath(), QStringLiteral("backup"));
        EXPECT_TRUE(QFile::copy(folder.databasePath(), backup));
        data::Database db;
        EXPECT_TRUE(db.open(folder.databasePath()));
        EXPECT_TRUE(db.execute(data::Sql(QStringLiteral("update log set txt='live'"))));
    }
    static void addLogText(const QString& path, const QString& text)
    {
        data::Database db;
        ASSERT_TRUE(db.open(path));
        ASSERT_EQ(data::runChangeScript(db, {data::makeLogInsert(QStringLiteral("t"), text)}), 0);
    }
    QStringList logTexts(const QString& path) const
    {
        return queryColumn(path, QStringLiteral("select txt from log"));
    }
    QString aside(int n) const { return folder.path() + QStringLiteral("/yh%1.yh").arg(n); }

    ProgramFolder folder;
    const QString backup = folder.path() + QStringLiteral("/bak.yh");
};

TEST_F(RestoreTest, ACopyWithDamagedPagesIsNotTakenForABackup)
{
    ASSERT_EQ(data::checkBackupFile(backup), data::FileCheck::Sound);
    // The root pages of the admin table, its account index and the log table.
    for (const char* object : {"admin", "admin_帐号", "log"}) {
        SCOPED_TRACE(object);
        const QString damaged = folder.path() + QStringLiteral("/damaged_%1.yh").arg(QString::fromUtf8(object));
        ASSERT_TRUE(QFile::copy(backup, damaged));
        ASSERT_TRUE(overwriteRootPage(damaged, QString::fromUtf8(object)));
        EXPECT_EQ(data::checkBackupFile(damaged), data::FileCheck::Damaged);
    }
}

TEST_F(RestoreTest, ABackupOfADamagedDatabaseFailsAndLeavesNoFile)
{
    ASSERT_TRUE(overwriteRootPage(folder.databasePath(), QStringLiteral("log")));
    data::Database db;
    ASSERT_TRUE(db.open(folder.databasePath()));
    const QString copy = folder.path() + QStringLiteral("/copy.yh");
    EXPECT_FALSE(data::backUpDatabase(db, copy));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
}

TEST_F(RestoreTest, AReplacedDatabaseIsTheBackupAndTheOldOneIsKeptAside)
{
    ASSERT_EQ(data::replaceDatabase(folder.databasePath(), backup, aside(1)), data::ReplaceResult::Replaced);
    EXPECT_EQ(logTexts(folder.databasePath()), QStringList{QStringLiteral("backup")});
    EXPECT_EQ(logTexts(aside(1)), QStringList{QStringLiteral("live")});
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/data")).entryList(QDir::Files),
              QStringList{QStringLiteral("kq-yhdate.db")})
        << "nothing of the copy is left beside the database";
    // The kept file is the old database itself, not bound to the new one.
    addLogText(folder.databasePath(), QStringLiteral("after"));
    EXPECT_EQ(logTexts(aside(1)), QStringList{QStringLiteral("live")});
}

// On a disk that takes no more (a real failing write), the database stays as it was.
TEST_F(RestoreTest, ARestoreThatDoesNotFitLeavesTheDatabaseAsItWas)
{
    const QByteArray before = contentOf(folder.databasePath());
    data::ReplaceResult result;
    {
        FileSizeLimit limit(16 * 1024);
        result = data::replaceDatabase(folder.databasePath(), backup, aside(1));
    }
    EXPECT_EQ(result, data::ReplaceResult::DiskFull);
    EXPECT_EQ(contentOf(folder.databasePath()), before);
    EXPECT_FALSE(QFile::exists(aside(1)));
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/data")).entryList(QDir::Files),
              QStringList{QStringLiteral("kq-yhdate.db")});
}

TEST_F(RestoreTest, AnAsideNameThatIsTakenStopsTheRestoreWithNothingChanged)
{
    QFile taken(aside(1));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("earlier");
    taken.close();
    EXPECT_EQ(data::replaceDatabase(folder.databasePath(), backup, aside(1)), data::ReplaceResult::KeepFailed);
    EXPECT_EQ(logTexts(folder.databasePath()), QStringList{QStringLiteral("live")});
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("earlier"));
}

// Runs a restore in a child process that is killed (SIGKILL, as by a power cut of the
// program or kill -9) when the restore reaches the nth time of `step`.
void restoreKilledAt(const QString& database, const QString& backup, const QString& aside,
                     data::ReplaceStep step, int nth)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int seen = 0;
        data::replaceDatabase(database, backup, aside, [&](data::ReplaceStep reached) {
            if (reached == step && ++seen == nth)
                kill(getpid(), SIGKILL);
        });
        _exit(3); // the point was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the restore was not killed there";
}

TEST_F(RestoreTest, ARestoreKilledAtAnyStepLeavesAWholeDatabaseUnderItsNameAndNothingHalfMade)
{
    struct Point {
        data::ReplaceStep step;
        int nth;
        const char* what;
        const char* holds; // the log text of the database afterwards
        bool keptAs;       // the old database has the name the restore gave it
        bool keptAtStart;  // the old database takes a backup name at the next start
    };
    // The delivered file is larger than one piece of the copy: it is killed half-copied too.
    ASSERT_GT(QFileInfo(backup).size(), 64 * 1024);
    const Point points[] = {
        {data::ReplaceStep::Copying, 1, "first piece copied", "live", false, false},
        {data::ReplaceStep::Copying, 2, "second piece copied", "live", false, false},
        {data::ReplaceStep::CopySynced, 1, "copy synced", "live", false, false},
        {data::ReplaceStep::OldKept, 1, "old kept", "live", false, false},
        {data::ReplaceStep::JournalsRemoved, 1, "journals removed", "live", false, false},
        {data::ReplaceStep::Renamed, 1, "renamed", "backup", false, true},
        {data::ReplaceStep::KeptNamed, 1, "old file named", "backup", true, false},
    };
    const QDateTime start = at(2020, 10, 10, 9, 0, 0); // the next start's moment
    const QString namedAtStart = data::freeBackupPath(folder.path(), start);
    const QDir dataFolder(folder.path() + QStringLiteral("/data"));
    int n = 0;
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        const QString keptAs = aside(++n);
        restoreKilledAt(folder.databasePath(), backup, keptAs, point.step, point.nth);
        data::finishInterruptedRestore(folder.databasePath(), folder.path(), start);

        EXPECT_EQ(quickCheck(folder.databasePath()), Whole);
        EXPECT_EQ(data::checkBackupFile(folder.databasePath()), data::FileCheck::Sound);
        EXPECT_EQ(logTexts(folder.databasePath()), QStringList{QString::fromUtf8(point.holds)});
        EXPECT_EQ(dataFolder.entryList(QDir::Files), QStringList{QStringLiteral("kq-yhdate.db")});
        QStringList expected = before;
        if (point.keptAs)
            expected << QFileInfo(keptAs).fileName();
        if (point.keptAtStart)
            expected << QFileInfo(namedAtStart).fileName();
        expected.sort();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
        // Put the live database back for the next point, as the shop would by a restore.
        const QString old = point.keptAs ? keptAs : namedAtStart;
        if (point.keptAs || point.keptAtStart) {
            EXPECT_EQ(logTexts(old), QStringList{QStringLiteral("live")}) << "the old database is kept";
            ASSERT_EQ(data::replaceDatabase(folder.databasePath(), old, aside(++n)), data::ReplaceResult::Replaced);
            QFile::remove(old);
            QFile::remove(aside(n));
        }
        ASSERT_EQ(logTexts(folder.databasePath()), QStringList{QStringLiteral("live")});
    }
}

// A restore of a second copy of the program, still running, is left alone by a start.
TEST_F(RestoreTest, AStartLeavesARestoreThatIsStillRunningAlone)
{
    const QString incoming = text::temporaryName(folder.databasePath(), QStringLiteral("restore"));
    const QString kept = text::temporaryName(folder.path() + QStringLiteral("/kq-yhdate.db"), QStringLiteral("aside"));
    writeFile(incoming, "copy under way");
    writeFile(kept, "old file under way");
    data::finishInterruptedRestore(folder.databasePath(), folder.path(), at(2020, 10, 10, 9, 0, 0));
    EXPECT_TRUE(QFile::exists(incoming));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(RestoreTest, RestoresKilledAtWhateverMomentNeverLeaveTheNameWithoutAWholeDatabase)
{
    // The child restores over and over and says so through a pipe each time it starts; the
    // kill follows the word at once and lands wherever the restore happens to be.
    const QString other = folder.path() + QStringLiteral("/live.yh");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), other));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int words[2];
        ASSERT_EQ(pipe(words), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(words[0]);
            for (int i = 0;; ++i) {
                const char word = 'r';
                if (write(words[1], &word, 1) != 1)
                    _exit(4);
                const QString keptAs = folder.path() + QStringLiteral("/k%1-%2.yh").arg(round).arg(i);
                data::replaceDatabase(folder.databasePath(), i % 2 ? other : backup, keptAs);
            }
        }
        close(words[1]);
        char word;
        for (int i = 0; i <= round % 4; ++i) // a few restores in, a different one each round
            ASSERT_EQ(read(words[0], &word, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(words[0]);
        EXPECT_EQ(quickCheck(folder.databasePath()), Whole);
        const QStringList texts = logTexts(folder.databasePath());
        EXPECT_TRUE(texts == QStringList{QStringLiteral("live")} || texts == QStringList{QStringLiteral("backup")})
            << texts.join(QLatin1Char('|')).toStdString();
        // The next start leaves no piece of it.
        data::finishInterruptedRestore(folder.databasePath(), folder.path(), at(2020, 10, 10, 9, 0, round));
        EXPECT_EQ(QDir(folder.path() + QStringLiteral("/data")).entryList(QDir::Files),
                  QStringList{QStringLiteral("kq-yhdate.db")});
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.yanhe-*")}, QDir::Files), QStringList{});
    }
}

TEST(BackupName, StampIsEveryPartWithoutLeadingZeros)
{
    struct Case {
        QDateTime moment;
        QString name;
    };
    const Case cases[] = {
        {at(2017, 1, 5, 8, 3, 9), QStringLiteral("yh201715839.yh")},
        {at(2017, 12, 31, 23, 59, 59), QStringLiteral("yh20171231235959.yh")},
        {at(2020, 10, 10, 0, 0, 0), QStringLiteral("yh20201010000.yh")},
        {at(2024, 2, 29, 12, 0, 30), QStringLiteral("yh202422912030.yh")},
        // Unpadded stamps of different moments can coincide.
        {at(2017, 1, 11, 1, 1, 1), QStringLiteral("yh2017111111.yh")},
        {at(2017, 11, 1, 1, 1, 1), QStringLiteral("yh2017111111.yh")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::backupFileName(c.moment), c.name) << c.moment.toString(Qt::ISODate).toStdString();
}

TEST(BackupName, AFreeNameNeverNamesAnExistingFile)
{
    QTemporaryDir dir;
    const QDateTime moment = at(2017, 1, 11, 1, 1, 1);
    const QString plain = dir.path() + QStringLiteral("/yh2017111111.yh");
    EXPECT_EQ(data::freeBackupPath(dir.path(), moment), plain);
    writeFile(plain, "old");
    EXPECT_EQ(data::freeBackupPath(dir.path(), moment), dir.path() + QStringLiteral("/yh2017111111-2.yh"));
    writeFile(dir.path() + QStringLiteral("/yh2017111111-2.yh"), "older");
    // 1 November names the same file as 11 January: it must not take it either.
    EXPECT_EQ(data::freeBackupPath(dir.path(), at(2017, 11, 1, 1, 1, 1)),
              dir.path() + QStringLiteral("/yh2017111111-3.yh"));
}

TEST(ReplaceDatabase, AJournalLeftBesideTheOldFileIsNotAppliedToTheCopy)
{
    ProgramFolder folder;
    const QString database = folder.databasePath();
    const QString backup = folder.path() + QStringLiteral("/yh1.yh");
    ASSERT_TRUE(QFile::copy(database, backup));
    {
        data::Database db;
        ASSERT_TRUE(db.open(backup));
        ASSERT_TRUE(db.execute(data::Sql(QStringLiteral("insert into log(name,txt,time) values ('t','from the backup','')"))));
    }
    writeFile(database + QStringLiteral("-journal"), QByteArray(4096, '\x5a'));
    const QString aside = folder.path() + QStringLiteral("/yh2.yh");
    EXPECT_EQ(data::replaceDatabase(database, backup, aside), data::ReplaceResult::Replaced);
    EXPECT_FALSE(QFile::exists(database + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(aside));
    EXPECT_EQ(queryColumn(database, QStringLiteral("select txt from log where name='t'")),
              QStringList{QStringLiteral("from the backup")});
    EXPECT_EQ(queryColumn(database, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST(ReplaceDatabase, AFailedCopyLeavesTheOldDatabaseAsItWas)
{
    ProgramFolder folder;
    const QString database = folder.databasePath();
    const QByteArray before = contentOf(database);
    const QString aside = folder.path() + QStringLiteral("/yh2.yh");
    EXPECT_EQ(data::replaceDatabase(database, folder.path() + QStringLiteral("/gone.yh"), aside),
              data::ReplaceResult::CopyFailed);
    EXPECT_EQ(contentOf(database), before);
    EXPECT_FALSE(QFile::exists(aside));
}

} // namespace
