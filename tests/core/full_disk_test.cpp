// Every file the program writes, written while the disk takes no more (a real failing write; a
// restore's is with the other restores, in backup_test.cpp):
// the old file stays byte for byte, nothing new is left behind, and the failure is told as a
// full disk rather than reported as a success.

#include "support/database_files.h"
#include "support/database_fixture.h"
#include "support/file_size_limit.h"

#include "data/backup.h"
#include "data/failure_text.h"
#include "data/settings.h"
#include "text/gb18030.h"
#include "text/ini_file.h"
#include "text/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace testing_support;

namespace {

// Size in bytes for the file-size limit. The limit holds only inside the braces where each
// FileSizeLimit lives.
constexpr rlim_t Limit = 4096;

// Hidden and system entries are included so that a leftover temporary file would show up in the
// listings compared below.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The file is written with QFile and not saveFile, so the setup does not depend on the code under
// test. Because this is a void helper, a failed ASSERT here returns only from the helper.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(SaveFile, AFailingWriteLeavesTheOldFileAndNoOther)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/list.csv");
    const QByteArray old = "old,bytes\r\n";
    // Sizes around the limit and around the sizes a buffered writer keeps back.
    for (const qsizetype size : {qsizetype(Limit + 1), qsizetype(16 * 1024), qsizetype(200 * 1024)}) {
        // Tags each failure with the size being written.
        SCOPED_TRACE(size);
        put(path, old);
        text::SaveResult result;
        {
            // The limit ends before the checks run, so reading the file back is not itself
            // limited.
            FileSizeLimit limit(Limit);
            result = text::saveFile(path, QByteArray(size, 'x'));
        }
        EXPECT_EQ(result, text::SaveResult::DiskFull);
        EXPECT_EQ(contentOf(path), old);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("list.csv")});
    }
    // A missing folder is told as NotWritable, which is kept apart from DiskFull.
    EXPECT_EQ(text::saveFile(dir.path() + QStringLiteral("/no such folder/a.csv"), "x"),
              text::SaveResult::NotWritable);

    // With the limit gone, the same path saves normally and still leaves exactly one file.
    ASSERT_EQ(text::saveFile(path, "new"), text::SaveResult::Saved);
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("list.csv")});
}

// Saving must keep the owner and group bits, and writing through a symlink must update the target
// while the link stays a link.
TEST(SaveFile, TheNewFileKeepsTheOldOnesPermissionsAndALinkKeepsPointingAtIt)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/config.ini");
    put(path, "a");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFileDevice::Permissions before = QFile::permissions(path);
    ASSERT_EQ(text::saveFile(path, "b"), text::SaveResult::Saved);
    EXPECT_EQ(QFile::permissions(path), before);

    const QString link = dir.path() + QStringLiteral("/link.ini");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_EQ(text::saveFile(link, "c"), text::SaveResult::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(path), "c");
}

TEST(FullDisk, SettingsAreKeptWholeAndTheWriteSaysTheDiskIsFull)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/config.ini");
    const QByteArray old = text::toGb18030(QStringLiteral("[home]\r\nhome2-1=销售单\r\n[xiaoshou]\r\nzijian=1\r\n"));
    put(path, old);
    const data::Settings settings(path);
    const QString longText(3000, QChar(0x8C22)); // 谢
    text::IniFile::WriteResult result{text::IniFile::WriteResult::Written};
    bool pickerWritten = true;
    {
        // Not even a file of the old size fits.
        FileSizeLimit limit(rlim_t(old.size() - 1));
        // The limit is one byte below the old file, so even rewriting content of the same size
        // fails. All four writes below must report failure.
        result = settings.writeWindowSettings({longText, longText, {}, {}, {}}, false);
        pickerWritten = settings.writePickerField(data::PickerKind::Goods, 2) && settings.writeStockDecrement(false)
                        && bool(text::IniFile(path).write(QStringLiteral("home"), QStringLiteral("home1-1"), longText));
    }
    EXPECT_EQ(result.status, text::IniFile::WriteResult::DiskFull);
    EXPECT_FALSE(pickerWritten);
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("config.ini")});
    // Reading the settings afterwards still gives the old title, which confirms nothing partial
    // replaced the file.
    EXPECT_EQ(settings.billTexts().title, QStringLiteral("销售单"));
}

TEST(FullDisk, ABackupThatDoesNotFitLeavesNoFileAndSaysTheDiskIsFull)
{
    ProgramFolder folder;
    data::Database db;
    ASSERT_TRUE(db.open(folder.databasePath()));
    const QString copy = folder.path() + QStringLiteral("/bak/yh1.yh");
    ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("/bak")));
    int failure = 0;
    bool copied = true;
    {
        FileSizeLimit limit(Limit * 4);
        copied = data::backUpDatabase(db, copy, &failure);
    }
    EXPECT_FALSE(copied);
    // The low byte of the reported failure is the primary SQLite result code within an extended
    // code.
    EXPECT_EQ(failure & 0xff, SQLITE_FULL);
    EXPECT_EQ(data::backupFailureSentence(failure), data::diskFullSentence());
    // A backup cut short by the limit leaves no partial copy in the folder.
    EXPECT_TRUE(filesIn(folder.path() + QStringLiteral("/bak")).isEmpty());
}

} // namespace
