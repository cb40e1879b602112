// Qt's own file dialog as the operator sees it: Chinese in every column, and the CSV export's
// offered name and filter.

#include "support/fixtures.h"

#include "ui/csv_export.h"
#include "ui/file_dialogs.h"
#include "ui/multi_column_list.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace testing_support;

namespace {

// The export's dialog on a desktop holding one folder, in a home of its own.
class RealFileDialogTest : public AppTest {
protected:
    RealFileDialogTest() : home(qgetenv("HOME")), configHome(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", scratch.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/.config")).toUtf8());
        QDir().mkpath(scratch.path() + QStringLiteral("/Desktop/旧账本"));
        ui::setFileDialogService(nullptr);
        list.setColumns({{QStringLiteral("id")}});
    }
    ~RealFileDialogTest() override
    {
        qputenv("HOME", home);
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
    }

    QByteArray home;
    QByteArray configHome;
    QTemporaryDir scratch;
    ui::MultiColumnList list;
};

TEST_F(RealFileDialogTest, OffersTheListsNameAndDayAndSpeaksChinese)
{
    QString offered;
    QString filter;
    QString folderType;
    withModal([&] { ui::exportListToCsv(nullptr, QStringLiteral("收支明细"), &list); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                  filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
                  // The 类型 column of the folder on the desktop, once the dialog has read it.
                  auto* model = dialog->findChild<QFileSystemModel*>();
                  const QString folder = scratch.path() + QStringLiteral("/Desktop/旧账本");
                  EXPECT_TRUE(QTest::qWaitFor([&] {
                      const QModelIndex index = model->index(folder);
                      folderType = index.sibling(index.row(), 2).data().toString();
                      return !folderType.isEmpty();
                  })) << "the dialog never listed the folder";
                  dialog->reject();
              });
    EXPECT_EQ(offered, QStringLiteral("收支明细") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                           + QStringLiteral(".csv"));
    EXPECT_EQ(filter, QStringLiteral("CSV文件 (*.csv)"));
    EXPECT_EQ(folderType, QStringLiteral("文件夹"));
    // Cancelled: nothing written, nothing said.
    EXPECT_EQ(QDir(scratch.path() + QStringLiteral("/Desktop")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

} // namespace
