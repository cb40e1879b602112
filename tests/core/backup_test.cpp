// Backup names, and replacing the database by a backup copy.

#include "support/database_fixture.h"

#include "data/backup.h"

#include <QFile>

using namespace testing_support;

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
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
    EXPECT_EQ(column(database, QStringLiteral("select txt from log where name='t'")),
              QStringList{QStringLiteral("from the backup")});
    EXPECT_EQ(column(database, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST(ReplaceDatabase, AFailedCopyPutsTheOldDatabaseBack)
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
