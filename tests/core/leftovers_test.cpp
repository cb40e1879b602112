// What a step killed half-way leaves: a settings save, a CSV export and a backup killed where a
// file-size limit ends a process that does not ignore it (as the program did), or killed outright
// mid-copy. The pieces are the program's own temporaries, never under the name of the file they
// become, and the next start (or the next run of the step) removes them and nothing else.

#include "support/database_files.h"
#include "support/database_fixture.h"

#include "data/backup.h"
#include "data/leftovers.h"
#include "data/settings.h"
#include "text/save_file.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Runs `work` in a child process and tells how it ended: the signal that killed it, or 0.
int killingSignal(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// In the child: a process that may write no file past 64 KiB and ends by the signal when it
// tries, as the program did before it ignored it.
void underAFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{64 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

QStringList files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.yanhe-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

class LeftoversTest : public DatabaseTest {
protected:
    LeftoversTest()
    {
        QDir().mkpath(context.defaultBackupFolder());
        // The shop's own files, and a piece of a copy of the program that still runs (this one).
        for (const QString& own : {context.settingsPath(), bak(QStringLiteral("我的备份.yh")), bak(QStringLiteral("说明.txt")),
                                   bak(QStringLiteral("yh2017.yh-journal")), still})
            writeFile(own, "the shop's own");
    }
    QString bak(const QString& name) const { return context.defaultBackupFolder() + QLatin1Char('/') + name; }

    const QString still = bak(QStringLiteral("yh20201010.yh.yanhe-%1-abcdef").arg(getpid()));
};

TEST_F(LeftoversTest, ASettingsSaveKilledHalfWayLeavesNothingOnceTheProgramStartsAgain)
{
    const QStringList before = files(folder.path());
    const QByteArray old = contentOf(context.settingsPath());
    const QString longText(100 * 1024, QLatin1Char('x'));
    EXPECT_EQ(killingSignal([&] {
                  underAFileSizeLimit();
                  data::Settings(context).writeWindowSettings({longText, {}, {}, {}, {}}, true);
              }),
              SIGXFSZ);
    ASSERT_EQ(temporaries(folder.path()).size(), 1) << "the piece a kill leaves";
    EXPECT_EQ(contentOf(context.settingsPath()), old);
    data::removeLeftovers(context);
    EXPECT_EQ(files(folder.path()), before);
    EXPECT_EQ(contentOf(context.settingsPath()), old);
}

TEST_F(LeftoversTest, ACsvExportKilledHalfWayLeavesNothingOnceTheNextExportIsWritten)
{
    const QString exports = folder.path() + QStringLiteral("/exports");
    QDir().mkpath(exports);
    writeFile(exports + QStringLiteral("/货单.csv"), "earlier export\r\n");
    EXPECT_EQ(killingSignal([&] {
                  underAFileSizeLimit();
                  text::saveFile(exports + QStringLiteral("/货单.csv"), QByteArray(100 * 1024, 'x'));
              }),
              SIGXFSZ);
    ASSERT_EQ(temporaries(exports).size(), 1);
    ASSERT_EQ(text::saveFile(exports + QStringLiteral("/会员.csv"), "id,名称\r\n"), text::SaveResult::Saved);
    EXPECT_EQ(files(exports), (QStringList{QStringLiteral("会员.csv"), QStringLiteral("货单.csv")}));
    EXPECT_EQ(contentOf(exports + QStringLiteral("/货单.csv")), "earlier export\r\n");
}

TEST_F(LeftoversTest, ABackupKilledHalfWayNeverHasABackupsNameAndLeavesNothingOnceTheProgramStartsAgain)
{
    ASSERT_GT(QFileInfo(context.databasePath()).size(), 64 * 1024);
    const QString target = bak(QStringLiteral("yh201715839.yh"));
    const QStringList before = files(context.defaultBackupFolder());
    struct Kill {
        const char* what;
        std::function<void()> work;
    };
    const Kill kills[] = {
        {"past a file-size limit",
         [&] {
             underAFileSizeLimit();
             data::Database db;
             if (db.open(context.databasePath()))
                 data::backUpDatabase(db, target);
         }},
        {"outright once pages are copied",
         [&] {
             data::Database db;
             if (db.open(context.databasePath()))
                 data::backUpDatabase(db, target, nullptr, {[](qint64, qint64) { raise(SIGKILL); }, {}});
         }},
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.what);
        EXPECT_NE(killingSignal(kill.work), 0);
        EXPECT_FALSE(QFile::exists(target)) << "no backup's name for a copy that is not whole";
        EXPECT_GT(temporaries(context.defaultBackupFolder()).size(), 1) << "the pieces a kill leaves";
        data::removeLeftovers(context);
        EXPECT_EQ(files(context.defaultBackupFolder()), before);
    }
}

// While a backup is copied and checked its name names nothing; it names the whole copy after.
TEST_F(LeftoversTest, ABackupTakesItsNameOnlyOnceItIsChecked)
{
    const QString target = bak(QStringLiteral("yh201715839.yh"));
    QList<bool> named;
    const auto look = [&](qint64, qint64) { named << QFile::exists(target); };
    ASSERT_TRUE(data::backUpDatabase(context.db, target, nullptr, {look, look}));
    ASSERT_FALSE(named.isEmpty());
    EXPECT_FALSE(named.contains(true));
    EXPECT_EQ(data::checkBackupFile(target), data::FileCheck::Sound);
    EXPECT_EQ(temporaries(context.defaultBackupFolder()), QStringList{QFileInfo(still).fileName()});
}

} // namespace
