// The windows that write a file, on a disk that takes no more: the settings window and a list's
// CSV export keep the old file byte for byte and say the disk is full; neither says it saved.

#include "support/file_size_limit.h"
#include "support/fixtures.h"

#include "app/backup_window.h"
#include "app/settings_window.h"
#include "app/startup.h"
#include "data/failure_text.h"
#include "text/gb18030.h"
#include "ui/csv_export.h"
#include "ui/multi_column_list.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace testing_support;

namespace {

class FullDiskWindowsTest : public AppTest {
protected:
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(FullDiskWindowsTest, TheSettingsWindowKeepsTheFileAndSaysTheDiskIsFull)
{
    const QByteArray old = text::toGb18030(QStringLiteral("[home]\r\nhome2-1=销售单\r\n[xiaoshou]\r\nzijian=1\r\n"));
    put(context.settingsPath(), old);
    auto* window = new app::SettingsWindow(context, nullptr);
    window->show();
    clearAndType(control<QLineEdit>(window, "编辑框_单据下1"), QStringLiteral("谢谢惠顾，欢迎再次光临！"));
    {
        FileSizeLimit limit(rlim_t(old.size()));
        click(control<QPushButton>(window, "按钮_确定"));
    }
    EXPECT_EQ(contentOf(context.settingsPath()), old);
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain(QStringLiteral("告警 :NO"),
                                                    QStringLiteral("设置保存失败！") + data::diskFullSentence(),
                                                    ui::Icon::Warning)});
    delete window;
}

TEST_F(FullDiskWindowsTest, ACsvExportOverAnEarlierFileKeepsItAndSaysTheDiskIsFull)
{
    ui::MultiColumnList list;
    list.setColumns({{QStringLiteral("id")}, {QStringLiteral("名称")}});
    for (int i = 1; i <= 500; ++i)
        list.appendRow({QString::number(i), QStringLiteral("矿泉水 %1").arg(i)});
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/货单.csv");
    const QByteArray old = "earlier export\r\n";
    put(path, old);
    dialogs.answer = path;
    {
        FileSizeLimit limit(4096);
        ui::exportListToCsv(nullptr, QStringLiteral("货单列表"), &list);
    }
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("货单.csv")});
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit(QStringLiteral("提醒 :NO"),
                                                  QStringLiteral("导出货单列表失败！\n") + data::diskFullSentence())});
}

// The program's own set-up, not the tests' FileSizeLimit, keeps it running under a file-size
// limit (prlimit --fsize): in a process of its own, with the signal's default action as a
// program starts with, a setting longer than the file may grow and a backup each fail with the
// full-disk sentence.
TEST_F(FullDiskWindowsTest, UnderAFileSizeLimitTheProgramSaysTheDiskIsFullAndKeepsRunning)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray old = text::toGb18030(QStringLiteral("[home]\r\nhome2-1=销售单\r\n"));
    put(context.settingsPath(), old);
    const auto run = [&] {
        std::signal(SIGXFSZ, SIG_DFL);
        app::setUpProcess();
        const rlimit limit{rlim_t(old.size()), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto* settings = new app::SettingsWindow(context, nullptr);
        settings->show();
        clearAndType(control<QLineEdit>(settings, "编辑框_单据下2"), QStringLiteral("谢谢惠顾，欢迎再次光临！本店地址：雁禾路 1 号"));
        click(control<QPushButton>(settings, "按钮_确定"));
        delete settings;
        auto* backup = new app::BackupWindow(context, nullptr);
        backup->show();
        click(control<QPushButton>(backup, "按钮_备份"));
        delete backup;
        const QStringList expected{QStringLiteral("设置保存失败！") + data::diskFullSentence(),
                                   QStringLiteral("数据库备份失败！\n") + data::diskFullSentence()};
        const bool kept = contentOf(context.settingsPath()) == old
                          && QDir(context.defaultBackupFolder()).entryList(QDir::Files).isEmpty();
        std::fprintf(stderr, "%s%s\n", qPrintable(messages.texts().join(QLatin1Char('|'))),
                     kept ? "" : " (files changed)");
        std::exit(messages.texts() == expected && kept ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

} // namespace
