// Which folder holds the shop's data: beside the program when it was installed into a folder of
// its own, else a folder of the user's own made from a system install's templates, which are
// never written and never replace a file the user has.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/program_folder.h"

namespace {

const QStringList Delivered = {QStringLiteral("data/kq-yhdate.db"), QStringLiteral("config.ini"),
                               QStringLiteral("dyjz.grd")};

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A prefix with bin/ and, when asked, share/yanhe-sales/ holding the templates, and a data home.
class ProgramFolderTest : public ::testing::Test {
protected:
    QString bin() const { return root.path() + QStringLiteral("/usr/bin"); }
    QString templates() const { return root.path() + QStringLiteral("/usr/share/yanhe-sales"); }
    QString dataHome() const { return root.path() + QStringLiteral("/home/.local/share"); }
    QString own() const { return dataHome() + QStringLiteral("/yanhe-sales"); }
    void SetUp() override { QDir().mkpath(bin()); }
    void putTemplates()
    {
        for (const QString& name : Delivered)
            put(templates() + u'/' + name, "template " + name.toUtf8());
    }
    QString folder() const { return data::programFolderFor(bin(), dataHome()); }

    QTemporaryDir root;
};

TEST_F(ProgramFolderTest, DataBesideTheProgramIsTheProgramFolderEvenWithTemplates)
{
    putTemplates();
    put(bin() + QStringLiteral("/data/kq-yhdate.db"), "the shop's");
    EXPECT_EQ(folder(), bin());
    EXPECT_FALSE(QFileInfo::exists(own())) << "a per-user install must make no folder in the data home";
}

TEST_F(ProgramFolderTest, NeitherDataNorTemplatesLeavesTheProgramFolderBesideTheProgram)
{
    EXPECT_EQ(folder(), bin());
    EXPECT_FALSE(QFileInfo::exists(own()));
}

TEST_F(ProgramFolderTest, FirstStartOfASystemInstallMakesTheUsersFolderFromTheTemplates)
{
    putTemplates();
    EXPECT_EQ(folder(), own());
    for (const QString& name : Delivered) {
        EXPECT_EQ(bytesOf(own() + u'/' + name), "template " + name.toUtf8()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(own() + u'/' + name).isWritable()) << name.toStdString();
    }
    // A second start finds the same folder and the user's data as it left it.
    put(own() + QStringLiteral("/data/kq-yhdate.db"), "a day's sales");
    EXPECT_EQ(folder(), own());
    EXPECT_EQ(bytesOf(own() + QStringLiteral("/data/kq-yhdate.db")), "a day's sales");
}

// An upgrade brings new templates: a file the user has stays as it is, and only a missing one is
// copied; the templates stay as delivered.
TEST_F(ProgramFolderTest, OnlyMissingFilesAreCopiedAndNoTemplateIsWritten)
{
    putTemplates();
    put(own() + QStringLiteral("/data/kq-yhdate.db"), "the shop's sales");
    put(own() + QStringLiteral("/config.ini"), "[home]\r\n打印方式=0\r\n");
    EXPECT_EQ(folder(), own());
    EXPECT_EQ(bytesOf(own() + QStringLiteral("/data/kq-yhdate.db")), "the shop's sales");
    EXPECT_EQ(bytesOf(own() + QStringLiteral("/config.ini")), "[home]\r\n打印方式=0\r\n");
    EXPECT_EQ(bytesOf(own() + QStringLiteral("/dyjz.grd")), "template dyjz.grd");
    for (const QString& name : Delivered)
        EXPECT_EQ(bytesOf(templates() + u'/' + name), "template " + name.toUtf8()) << name.toStdString();
    EXPECT_EQ(QDir(templates()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("config.ini"), QStringLiteral("data"), QStringLiteral("dyjz.grd")}));
}

} // namespace
