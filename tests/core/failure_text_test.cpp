// A failed change says what happened: another copy holding the file, a full disk, a database
// replaced while the program runs.

#include "support/database_fixture.h"

#include "data/change_script.h"
#include "data/failure_text.h"

#include <QFile>

using namespace testing_support;

namespace {

class FailureTextTest : public DatabaseTest {
protected:
    int logRow() { return data::runChangeScript(context.db, {data::makeLogInsert(QStringLiteral("op"), QStringLiteral("x"))}); }
};

TEST_F(FailureTextTest, AnotherCopyHoldingTheFileIsSaidPlainly)
{
    data::Database other;
    ASSERT_TRUE(other.open(folder.databasePath()));
    ASSERT_TRUE(other.beginImmediate());
    ASSERT_TRUE(other.execute(data::makeLogInsert(QStringLiteral("other"), QStringLiteral("y"))));
    const int code = logRow();
    other.rollback();
    EXPECT_EQ(data::failureText(code),
              QStringLiteral("失败： 5\n数据库正被另一个程序使用，请稍后再试。"));
}

TEST_F(FailureTextTest, AFullDiskIsSaidPlainlyAndNothingIsSaved)
{
    const QString before = scalar(QStringLiteral("select count(*) from log"));
    // The file may grow no further than it is: every new page finds the disk full.
    exec(QStringLiteral("pragma max_page_count=") + scalar(QStringLiteral("pragma page_count")));
    const QString big(3000, QChar(u'满'));
    const int code = data::runChangeScript(
        context.db, {data::makeLogInsert(QStringLiteral("op"), big), data::makeLogInsert(QStringLiteral("op"), big)});
    EXPECT_EQ(data::failureText(code), QStringLiteral("失败： 13\n磁盘已满，本次没有保存任何内容。"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), before);
}

TEST_F(FailureTextTest, ADatabaseReplacedUnderTheProgramAsksForARestart)
{
    // Another copy restores a backup: a new file takes the database's name.
    const QString replacement = folder.path() + QStringLiteral("/restored.db");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), replacement));
    ASSERT_TRUE(QFile::remove(folder.databasePath()));
    ASSERT_TRUE(QFile::rename(replacement, folder.databasePath()));
    const int code = logRow();
    EXPECT_EQ(data::failureText(code),
              QStringLiteral("失败： 8\n数据库文件已被另一个程序替换或移走，请重新启动程序。"));
}

TEST(FailureText, OtherFailuresKeepTheirBareCode)
{
    EXPECT_EQ(data::failureText(19), QStringLiteral("失败： 19"));
    EXPECT_EQ(data::failureText(2067), QStringLiteral("失败： 19")) << "an extended code shows its primary code";
    EXPECT_EQ(data::failureText(1), QStringLiteral("失败： 1"));
}

} // namespace
