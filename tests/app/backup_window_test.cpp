// Backing up and restoring from the window: consistent copies, kept earlier
// copies, and a restore that checks the chosen file before touching the database.

#include "support/database_files.h"
#include "support/fixtures.h"

#include "app/backup_window.h"
#include "data/backup.h"
#include "data/schema_upgrade.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

using namespace testing_support;

namespace {

// Builds a local date and time from its parts; the window's clock returns such values, and the
// backup and set-aside file names are made from them.
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class BackupWindowTest : public AppTest {
protected:
    BackupWindowTest()
    {
        window = new app::BackupWindow(context, nullptr);
        // The window reads the time only through this clock, which returns the fixture's `now`. A
        // test steers the file names a backup or restore picks by assigning `now` before it
        // clicks.
        window->setClock([this] { return now; });
        window->show();
        // The line edit that holds the backup folder; the backup writes into whatever it holds,
        // and the restore dialog opens there when that folder exists.
        path = control<QLineEdit>(window, "编辑框_路径");
        // The wait cursor must be gone before any box shows.
        messages.onBox = [this](const Box&) { cursorAtBox << (QApplication::overrideCursor() != nullptr); };
    }

    void backUp() { click(control<QPushButton>(window, "按钮_备份")); }
    void restore() { click(control<QPushButton>(window, "按钮_还原")); }
    // Asserts that exactly one plain box with no icon was shown, with this caption and text.
    // `cursorAtBox` must be exactly {false}: one box, shown with no override cursor active. A test
    // that checks two operations clears both `messages.boxes` and `cursorAtBox` in between.
    void expectOnlyBox(const QString& caption, const QString& text)
    {
        ASSERT_EQ(messages.boxes.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
        const Box& shown = messages.boxes.first();
        EXPECT_EQ(shown.kind, Box::Kind::Plain);
        EXPECT_EQ(shown.title, caption);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.icon, ui::Icon::None);
        EXPECT_EQ(cursorAtBox, QList<bool>{false});
    }
    QString bak(const QString& name) const { return context.defaultBackupFolder() + QLatin1Char('/') + name; }
    QString inProgramFolder(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    // Only *.yh files, sorted by name; restores set the replaced database aside here, so comparing
    // these lists shows whether anything was set aside.
    QStringList copiesInProgramFolder() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("*.yh")}, QDir::Files, QDir::Name);
    }
    // The text is spliced into the SQL literal as it is, so callers pass texts without single
    // quotes.
    void addLogRow(const QString& text)
    {
        exec(QStringLiteral("insert into log(name,txt,time) values ('test','") + text
             + QStringLiteral("',datetime('now'))"));
    }
    // Works on any database file by path, so it reads the live database, a backup or a set-aside
    // copy alike.
    QStringList logTexts(const QString& file)
    {
        return queryColumn(file, QStringLiteral("select txt from log order by id"));
    }

    app::BackupWindow* window = nullptr;
    QLineEdit* path = nullptr;
    // 5 January 2017 08:03:09 gives the first backup the name yh201715839.yh: year 2017, then
    // month 1, day 5, hour 8, minute 3 and second 9, none padded.
    QDateTime now = at(2017, 1, 5, 8, 3, 9);
    // One entry per box shown, true when an override cursor was still set at that moment.
    QList<bool> cursorAtBox;
};

TEST_F(BackupWindowTest, ShowsTheDefaultFolderAndPutsItBack)
{
    EXPECT_EQ(window->size(), QSize(380, 250));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("数据库备份还原"));
    EXPECT_EQ(path->text(), context.defaultBackupFolder());
    EXPECT_EQ(control<QPushButton>(window, "按钮_确定3")->text(), QStringLiteral("默认"));
    EXPECT_EQ(control<QPushButton>(window, "按钮_备份")->text(), QStringLiteral("备份"));
    EXPECT_EQ(control<QPushButton>(window, "按钮_还原")->text(), QStringLiteral("还原"));
    // Another folder is typed, and the 默认 button must bring back the default folder text.
    clearAndType(path, QStringLiteral("/tmp/elsewhere"));
    click(control<QPushButton>(window, "按钮_确定3"));
    EXPECT_EQ(path->text(), context.defaultBackupFolder());
}

TEST_F(BackupWindowTest, FirstBackupMakesTheDefaultFolderAndAValidCopyOfTheCurrentRows)
{
    addLogRow(QStringLiteral("备份前的记录"));
    // The default folder does not exist yet, so the first backup has to create it.
    ASSERT_FALSE(QDir(context.defaultBackupFolder()).exists());
    backUp();
    expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库备份成功！"));
    const QString copy = bak(QStringLiteral("yh201715839.yh"));
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(data::checkBackupFile(copy), data::FileCheck::Sound);
    EXPECT_EQ(queryColumn(copy, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(logTexts(copy).contains(QStringLiteral("备份前的记录")));
    EXPECT_EQ(queryColumn(copy, QStringLiteral("select 帐号 from admin")), QStringList{QStringLiteral("admin")});
    // After the copy the live connection is still open and still takes writes.
    EXPECT_TRUE(context.db.isOpen()) << "the program goes on with its connection";
    addLogRow(QStringLiteral("after"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log where txt='after'")), QStringLiteral("1"));
}

// Another program holds the file for a moment: the copy waits for it on a thread of its own,
// while the window thread goes on answering (here its timer ends the other program's hold).
TEST_F(BackupWindowTest, ABackupWaitingForAnotherProgramLeavesTheWindowsAnswering)
{
    addLogRow(QStringLiteral("before the hold"));
    data::Database other;
    ASSERT_TRUE(other.open(context.databasePath()));
    // A second connection holds an exclusive lock, so the backup cannot read the file until the
    // timer commits it.
    ASSERT_EQ(sqlite3_exec(other.handle(), "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    int ticks = 0;
    QTimer ticking;
    ticking.setInterval(10);
    QObject::connect(&ticking, &QTimer::timeout, [&] {
        // The commit comes on the 30th tick of a 10 ms timer, so after at least 300 ms. The timer
        // fires only while the window thread runs its event loop during `backUp()`, so `ticks`
        // reaching 30 shows the window kept answering.
        if (++ticks == 30)
            sqlite3_exec(other.handle(), "commit", nullptr, nullptr, nullptr);
    });
    ticking.start();
    backUp();
    ticking.stop();
    EXPECT_GE(ticks, 30);
    expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库备份成功！"));
    EXPECT_TRUE(logTexts(bak(QStringLiteral("yh201715839.yh"))).contains(QStringLiteral("before the hold")));
}

TEST_F(BackupWindowTest, ABackupOfTheSameNameKeepsTheEarlierFile)
{
    backUp();
    addLogRow(QStringLiteral("second"));
    // 1 November 01:01:01 and 11 January 01:01:01 give the same name, as two backups in one
    // second do.
    now = at(2017, 11, 1, 1, 1, 1);
    backUp();
    now = at(2017, 1, 11, 1, 1, 1);
    backUp();
    writeFile(bak(QStringLiteral("yh2017111111-3.yh")), "not mine");
    backUp();
    EXPECT_EQ(messages.texts(), QStringList(4, QStringLiteral("数据库备份成功！")));
    EXPECT_EQ(QDir(context.defaultBackupFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("yh2017111111-2.yh"), QStringLiteral("yh2017111111-3.yh"),
                           QStringLiteral("yh2017111111-4.yh"), QStringLiteral("yh2017111111.yh"),
                           QStringLiteral("yh201715839.yh")}));
    // The first backup was made before "second" was logged; the three later ones contain it.
    EXPECT_FALSE(logTexts(bak(QStringLiteral("yh201715839.yh"))).contains(QStringLiteral("second")));
    for (const char* name : {"yh2017111111.yh", "yh2017111111-2.yh", "yh2017111111-4.yh"})
        EXPECT_TRUE(logTexts(bak(QString::fromUtf8(name))).contains(QStringLiteral("second"))) << name;
    EXPECT_EQ(contentOf(bak(QStringLiteral("yh2017111111-3.yh"))), QByteArray("not mine"));
}

TEST_F(BackupWindowTest, AFolderThatCannotBeMadeFailsTheBackup)
{
    // A plain file named "plain" means neither "plain" nor "plain/sub" can be a folder.
    writeFile(inProgramFolder(QStringLiteral("plain")), "a file, not a folder");
    const QString cannotMake =
        QStringLiteral("数据库备份失败！\n无法在备份文件夹中创建备份文件，请检查文件夹是否存在、是否可写。");
    const struct {
        QString target;
        QString text;
    } folders[] = {{inProgramFolder(QStringLiteral("two/levels")), cannotMake},
                   {inProgramFolder(QStringLiteral("plain/sub")), cannotMake},
                   {inProgramFolder(QStringLiteral("plain")), cannotMake},
                   // an empty box names no folder at all
                   {QString(), QStringLiteral("数据库备份失败！\n没有填写备份文件夹。")}};
    // The boxes and cursor record are cleared each round, because `expectOnlyBox` demands exactly
    // one box.
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.target.toStdString());
        messages.boxes.clear();
        cursorAtBox.clear();
        clearAndType(path, folder.target);
        backUp();
        expectOnlyBox(QStringLiteral("ON"), folder.text);
    }
    // The failed backup into "two/levels" did not leave a newly made "two" behind.
    EXPECT_FALSE(QDir(inProgramFolder(QStringLiteral("two"))).exists()) << "one level only";
    EXPECT_EQ(contentOf(inProgramFolder(QStringLiteral("plain"))), QByteArray("a file, not a folder"));
}

TEST_F(BackupWindowTest, RestoreReplacesTheDatabaseAndKeepsTheOldOneInTheProgramFolder)
{
    addLogRow(QStringLiteral("in the backup"));
    backUp();
    const QString backup = bak(QStringLiteral("yh201715839.yh"));
    addLogRow(QStringLiteral("after the backup"));
    messages.boxes.clear();
    cursorAtBox.clear();
    // A file of the set-aside name is there already: it stays.
    writeFile(inProgramFolder(QStringLiteral("yh20176121530.yh")), "earlier");
    now = at(2017, 6, 12, 15, 3, 0);
    // The test dialog returns this path as the chosen file.
    dialogs.answer = backup;
    restore();

    EXPECT_EQ(dialogs.lastTitle, QStringLiteral("数据库备份还原"));
    EXPECT_EQ(dialogs.lastFolder, context.defaultBackupFolder());
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("备份文件|*.yh"));
    expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库还原成功！"));
    // A successful restore closes the program's connection and asks for one restart.
    EXPECT_EQ(program.restarts, 1);
    EXPECT_FALSE(context.db.isOpen());

    const QStringList restored = logTexts(context.databasePath());
    EXPECT_TRUE(restored.contains(QStringLiteral("in the backup")));
    // The restored rows are the backup's, so the row logged after the backup is gone.
    EXPECT_FALSE(restored.contains(QStringLiteral("after the backup")));
    EXPECT_EQ(copiesInProgramFolder(),
              (QStringList{QStringLiteral("yh20176121530-2.yh"), QStringLiteral("yh20176121530.yh")}));
    EXPECT_EQ(contentOf(inProgramFolder(QStringLiteral("yh20176121530.yh"))), QByteArray("earlier"));
    EXPECT_TRUE(logTexts(inProgramFolder(QStringLiteral("yh20176121530-2.yh"))).contains(QStringLiteral("after the backup")))
        << "the data replaced is kept beside the program";
    // No rollback journal is left beside the restored database.
    EXPECT_FALSE(QFile::exists(context.databasePath() + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(backup)) << "the backup itself stays";
    // The restarted program opens the restored file for writing.
    data::Database reopened;
    ASSERT_TRUE(reopened.open(context.databasePath()));
    EXPECT_TRUE(reopened.execute(data::Sql(QStringLiteral("delete from log"))));
}

TEST_F(BackupWindowTest, RestoreCompactsTheReplacedDatabaseOnlyWhenATenthOfItIsFree)
{
    backUp();
    const QString backup = bak(QStringLiteral("yh201715839.yh"));
    // The file restored is the backup, made of the delivered database, which gives its free
    // pages back in steps; the one replaced is made an earlier file first.
    const struct {
        bool earlierFile;
        int freedRows;
        bool compacted;
        const char* aside;
    } cases[] = {{true, 3, false, "yh20176121530.yh"},
                 {true, 400, true, "yh20176121531.yh"},
                 {false, 3, true, "yh20176121532.yh"}};
    for (const auto& c : cases) {
        // The previous round's restore closed the connection, so it is opened again before the
        // database is changed.
        if (!context.db.isOpen()) {
            ASSERT_TRUE(context.db.open(context.databasePath()));
        }
        if (c.earlierFile) {
            ASSERT_TRUE(useEarlierFileFormat(context.db));
        }
        freeLogPages(context.db, c.freedRows);
        const data::FileSpace before = data::fileSpace(context.db);
        // The case is only meaningful when the database being replaced has free pages.
        ASSERT_GT(before.freePages, 0);
        // The case index becomes the second, so each round sets aside a different name: ...1530,
        // ...1531 and ...1532.
        now = at(2017, 6, 12, 15, 3, int(&c - cases));
        dialogs.answer = backup;
        messages.boxes.clear();
        cursorAtBox.clear();
        restore();
        expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库还原成功！"));
        data::Database aside;
        ASSERT_TRUE(aside.open(inProgramFolder(QString::fromLatin1(c.aside))));
        const data::FileSpace kept = data::fileSpace(aside);
        // Compares page counts from before the restore with the set-aside file, expecting
        // compaction exactly when the case says so.
        expectCompacted(before, kept, c.compacted);
    }
    // Three restores leave no override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Every file that is no whole database of this program is refused before anything is closed
// or moved, with the reason: the live database stays byte for byte, nothing is restarted.
TEST_F(BackupWindowTest, AFileThatIsNoDatabaseOfThisProgramIsRefusedWithItsReasonAndNothingMoved)
{
    const QString notADatabase = QStringLiteral("所选文件不是数据库文件。");
    const QString otherSchema =
        QStringLiteral("所选文件不是本程序的数据库：其中的表、索引、触发器或视图与本程序的不同。");
    // A copy of the live database, changed by `change` as a file from elsewhere may be.
    const auto changedCopy = [this](const QString& name, const QString& change) {
        const QString copy = inProgramFolder(name);
        EXPECT_TRUE(QFile::copy(context.databasePath(), copy));
        EXPECT_TRUE(executeOn(copy, change));
        return copy;
    };
    writeFile(inProgramFolder(QStringLiteral("x.yh")), "这不是数据库 just text\n");
    writeFile(inProgramFolder(QStringLiteral("empty.yh")), "");
    {
        data::Database other;
        // Creates a database that holds only an `admin` table; its name matches one of this
        // program's tables, but its schema is not this program's.
        ASSERT_TRUE(other.open(inProgramFolder(QStringLiteral("other.yh")), true));
        ASSERT_TRUE(other.execute(data::Sql(QStringLiteral("create table admin(id integer primary key)"))));
    }
    // A copy of this program's database whose log table page is overwritten: its table names
    // are all there, its pages are not.
    ASSERT_TRUE(QFile::copy(context.databasePath(), inProgramFolder(QStringLiteral("damaged.yh"))));
    ASSERT_TRUE(overwriteRootPage(inProgramFolder(QStringLiteral("damaged.yh")), QStringLiteral("log")));
    // A backup whose last change is still in its -wal file: the file alone lacks it.
    const QString walPair = changedCopy(QStringLiteral("wal.yh"), QStringLiteral("select 1"));
    ASSERT_TRUE(leaveChangeInWal(walPair, "insert into log(name,txt,time) values ('t','only in the wal','')"));
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {inProgramFolder(QStringLiteral("x.yh")), notADatabase},
        {inProgramFolder(QStringLiteral("empty.yh")), notADatabase},
        {inProgramFolder(QStringLiteral("other.yh")), otherSchema},
        {inProgramFolder(QStringLiteral("gone.yh")), QStringLiteral("所选文件不存在。")},
        {inProgramFolder(QStringLiteral("damaged.yh")), QStringLiteral("所选文件已损坏或不完整。")},
        {context.databasePath(), QStringLiteral("所选文件就是正在使用的数据库。")},
        {changedCopy(QStringLiteral("trigger.yh"),
                     QStringLiteral("create trigger 清空 after insert on log begin delete from 商品列表; delete from 销售单; end")),
         otherSchema},
        {changedCopy(QStringLiteral("view.yh"), QStringLiteral("create view 全部 as select * from 商品列表")), otherSchema},
        {changedCopy(QStringLiteral("index.yh"), QStringLiteral("create index 会员_name on 会员(name)")), otherSchema},
        {changedCopy(QStringLiteral("table.yh"), QStringLiteral("create table 备忘(id integer primary key)")), otherSchema},
        {changedCopy(QStringLiteral("shape.yh"), QStringLiteral("alter table 商品列表 add column 价格 numeric")), otherSchema},
        {changedCopy(QStringLiteral("newer.yh"), QStringLiteral("pragma user_version = 99")),
         QStringLiteral("所选文件是更新版本的程序的数据库，本程序不能使用。")},
        {walPair, QStringLiteral("所选文件旁有 -wal 文件，其中的修改尚未写入所选文件，只还原所选文件会丢失这些修改。")},
    };
    // "kept" is logged only after every copy above was made, so it exists only in the live
    // database. Finding it after each refusal shows the live database is still the one open.
    addLogRow(QStringLiteral("kept"));
    // A byte snapshot of the live file, compared after every case to show nothing was written or
    // moved.
    const QByteArray before = contentOf(context.databasePath());
    const QStringList copiesBefore = copiesInProgramFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.boxes.clear();
        cursorAtBox.clear();
        dialogs.answer = c.file;
        restore();
        expectOnlyBox(QStringLiteral("ON"), QStringLiteral("数据库还原失败！\n") + c.reason);
        EXPECT_EQ(program.restarts, 0);
        ASSERT_TRUE(context.db.isOpen());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from log where txt='kept'")), QStringLiteral("1"));
    }
    EXPECT_EQ(contentOf(context.databasePath()), before);
    EXPECT_EQ(copiesInProgramFolder(), copiesBefore) << "nothing set aside";
    EXPECT_TRUE(QFile::exists(walPair + QStringLiteral("-wal"))) << "the chosen file is left as it was";
}

// A backup of every shape the program knows, current or from before versions, is restored;
// the next start brings an older one up to date.
TEST_F(BackupWindowTest, ABackupOfEveryKnownVersionIsRestored)
{
    int n = 0;
    // Walks every schema version from 0 to the current one, and every known shape of each. `n`
    // numbers the restores.
    for (int version = 0; version <= data::currentSchemaVersion(); ++version) {
        for (const QList<const char*>& shape : data::knownShapes(version)) {
            SCOPED_TRACE(QStringLiteral("version %1, shape %2").arg(version).arg(n).toStdString());
            const QString backup = inProgramFolder(QStringLiteral("shape%1.yh").arg(n));
            ASSERT_TRUE(makeDatabaseOfShape(backup, shape, version));
            if (!context.db.isOpen()) {
                ASSERT_TRUE(context.db.open(context.databasePath()));
            }
            messages.boxes.clear();
            cursorAtBox.clear();
            // n becomes minute n/60 and second n%60, so each restore's set-aside name is distinct
            // for up to 3600 shapes.
            now = at(2018, 1, 1, 0, n / 60, n % 60);
            ++n;
            dialogs.answer = backup;
            restore();
            expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库还原成功！"));
            // The restore copies the chosen file byte for byte; bringing an older version up to
            // date is left to the next start.
            EXPECT_EQ(contentOf(context.databasePath()), contentOf(backup));
        }
    }
    // One restart per restore.
    EXPECT_EQ(program.restarts, n);
}

TEST_F(BackupWindowTest, ABackupOfADamagedDatabaseIsReportedAsFailed)
{
    // The connection is closed before the root page of `log` is overwritten on disk, then opened
    // again on the damaged file.
    context.db.close();
    ASSERT_TRUE(overwriteRootPage(context.databasePath(), QStringLiteral("log")));
    ASSERT_TRUE(context.db.open(context.databasePath()));
    backUp();
    expectOnlyBox(QStringLiteral("ON"), QStringLiteral("数据库备份失败！\n数据库文件已损坏，备份不完整。"));
    // The failed backup removes its partial copy instead of leaving it in the default folder.
    EXPECT_TRUE(QDir(context.defaultBackupFolder()).entryList(QDir::Files).isEmpty()) << "no damaged copy is left";
}

TEST_F(BackupWindowTest, AReadOnlyBackupFolderIsNamedAsTheReason)
{
    const QString folder = inProgramFolder(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Owner may read and enter the folder but not write in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    clearAndType(path, folder);
    {
        // Only the backup runs inside this guard's scope.
        ObeyFilePermissions asTheShopsUser;
        backUp();
    }
    // Write permission comes back before the checks, so a failing ASSERT in `expectOnlyBox`, which
    // returns early, does not leave the folder locked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectOnlyBox(QStringLiteral("ON"), QStringLiteral("数据库备份失败！\n无法在备份文件夹中创建备份文件，请检查文件夹是否存在、是否可写。"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// The dialog opens where the backups are: the folder in the box once it is there, else the
// program folder, where a restore sets the replaced database aside.
TEST_F(BackupWindowTest, RestoreDialogOpensInTheBackupFolder)
{
    const QString usb = inProgramFolder(QStringLiteral("U盘备份"));
    const struct {
        QString typed;
        bool made;
        QString opened;
    } cases[] = {{context.defaultBackupFolder(), false, folder.path()},
                 {context.defaultBackupFolder(), true, context.defaultBackupFolder()},
                 {usb, true, usb},
                 {usb + QStringLiteral("/missing"), false, folder.path()},
                 {QString(), false, folder.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (c.made) {
            // `mkpath` also creates missing parents; the default folder is created here the first
            // time it is needed.
            ASSERT_TRUE(QDir().mkpath(c.typed));
        }
        clearAndType(path, c.typed);
        // An empty answer acts as a cancelled dialog, so only the dialog's starting folder is
        // checked, and no box or restart follows.
        dialogs.answer.clear();
        restore();
        EXPECT_EQ(dialogs.lastFolder, c.opened);
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(program.restarts, 0);
}

TEST_F(BackupWindowTest, CancellingTheFileDialogChangesNothing)
{
    const QByteArray before = contentOf(context.databasePath());
    dialogs.answer.clear();
    restore();
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(program.restarts, 0);
    // Cancelling neither restarts the program nor ends it.
    EXPECT_EQ(program.ends, 0);
    EXPECT_TRUE(context.db.isOpen());
    EXPECT_EQ(contentOf(context.databasePath()), before);
    EXPECT_TRUE(copiesInProgramFolder().isEmpty());
}

} // namespace

namespace {

// A backup and a restore each show a bar saying what they do, which ends full under the wait
// cursor and is gone before the box that tells the outcome.
TEST_F(BackupWindowTest, ABackupAndARestoreShowABarThatEndsFull)
{
    // Enough pages for the copy to be told in several steps.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
                        "insert into log(name,txt,time) select 'test', printf('%.*c', 2000, 'x'), '' from n"));
    // Records each progress bar shown while it lives: its text, whether it ended full, and whether
    // the wait cursor was on.
    ShownProgress bars;
    backUp();
    expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库备份成功！"));
    messages.boxes.clear();
    cursorAtBox.clear();
    dialogs.answer = bak(QStringLiteral("yh201715839.yh"));
    restore();
    expectOnlyBox(QStringLiteral("OK"), QStringLiteral("数据库还原成功！"));
    // Exactly one bar per operation: the backup's, and the restore's while it checks the chosen
    // file.
    EXPECT_EQ(bars.texts, (QStringList{QStringLiteral("正在备份数据库……"), QStringLiteral("正在检查备份文件……")}));
    EXPECT_EQ(bars.full, (QList<bool>{true, true}));
    EXPECT_EQ(bars.waitCursor, (QList<bool>{true, true}));
}

} // namespace
