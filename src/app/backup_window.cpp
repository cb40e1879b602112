#include "app/backup_window.h"

#include "data/backup.h"
#include "data/compaction.h"
#include "data/failure_text.h"
#include "ui/file_dialogs.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/program_service.h"
#include "ui/work_progress.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace app {
namespace {

const QString Title = QStringLiteral("数据库备份还原");
const QString BackingUp = QStringLiteral("正在备份数据库……");
const QString CheckingCopy = QStringLiteral("正在检查备份文件……");
const QString Restoring = QStringLiteral("正在还原数据库……");

// Checking a copy reads every page with no count known beforehand: the bar says so once and then
// keeps moving.
data::Progress checkingOn(ui::WorkProgress& progress)
{
    return [&progress, told = false](qint64, qint64) mutable {
        if (!told)
            progress.setText(CheckingCopy);
        told = true;
        progress.report(0, 0);
    };
}

// The file the operator chose is the database file itself: moving it aside would leave
// nothing to copy back.
bool isTheDatabase(const QString& chosen, const QString& databasePath)
{
    const QString a = QFileInfo(chosen).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(databasePath).canonicalFilePath();
}

} // namespace

BackupWindow::BackupWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("BackupWindow"));
    setFixedSize(380, 250);
    QBoxLayout* content = ui::captionedLayout(this, Title);
    content->setContentsMargins(44, 32, 39, 40);
    QLabel* caption = ui::label(this, "标签EX1", QStringLiteral("数据库路径："), {});
    caption->setFixedHeight(25);
    folder_ = ui::edit(this, "编辑框_路径", {}, caption);
    folder_->setMinimumWidth(249);
    folder_->setFixedHeight(32);
    QPushButton* defaultButton = ui::button(this, "按钮_确定3", QStringLiteral("默认"), {});
    defaultButton->setFixedSize(48, 31);
    QPushButton* backupButton = ui::button(this, "按钮_备份", QStringLiteral("备份"), {});
    QPushButton* restoreButton = ui::button(this, "按钮_还原", QStringLiteral("还原"), {});

    // The caption over the folder box, the default button right against the box, and the
    // two buttons below at either end.
    content->addWidget(caption);
    content->addSpacing(7);
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(0);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(defaultButton);
    content->addLayout(folderRow);
    content->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {backupButton, restoreButton})
        button->setFixedSize(88, 34);
    buttons->addWidget(backupButton);
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    content->addLayout(buttons);
    connect(defaultButton, &QPushButton::clicked, this, &BackupWindow::showDefaultFolder);
    connect(backupButton, &QPushButton::clicked, this, &BackupWindow::backUpDatabase);
    connect(restoreButton, &QPushButton::clicked, this, &BackupWindow::restoreDatabase);
    showDefaultFolder();
}

void BackupWindow::showDefaultFolder()
{
    folder_->setText(context_.defaultBackupFolder());
}

void BackupWindow::backUpDatabase()
{
    const QString folder = folder_->text();
    // An empty box names no folder: the copy would land in the root of the disk.
    if (folder.trimmed().isEmpty()) {
        ui::plainBox(this, QStringLiteral("ON"), QStringLiteral("数据库备份失败！\n没有填写备份文件夹。"));
        return;
    }
    // One level only; the folder may exist already, and a missing parent makes the copy fail.
    QDir().mkdir(folder);
    // A copy of the same name (same second, or an equal unpadded stamp) is kept: the new
    // copy takes the next free name.
    int failure = 0;
    bool copied = false;
    {
        ui::WorkProgress progress(this, BackingUp);
        const QString databasePath = context_.databasePath();
        const QString target = data::freeBackupPath(folder, clock_());
        // The copy reads the file through a connection of its own, on its own thread.
        progress.run([&] {
            copied = data::backUpDatabase(databasePath, target, &failure,
                                          {[&](qint64 done, qint64 total) { progress.report(done, total); },
                                           checkingOn(progress)});
        });
        if (copied)
            progress.report(1, 1);
    }
    if (copied)
        ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("数据库备份成功！"));
    else
        ui::plainBox(this, QStringLiteral("ON"), QStringLiteral("数据库备份失败！\n") + data::backupFailureSentence(failure));
}

void BackupWindow::restoreDatabase()
{
    const QString programFolder = context_.programFolder();
    const QString databasePath = context_.databasePath();
    // The dialog opens where the backups are: the backup folder named in the box, or the
    // program folder (where a restore sets the replaced database aside) while there is none.
    const QString backups = folder_->text();
    const QString start = !backups.trimmed().isEmpty() && QFileInfo(backups).isDir() ? backups : programFolder;
    const QString chosen = ui::openFileName(nullptr, Title, start, QStringLiteral("备份文件|*.yh"));
    if (chosen.isEmpty())
        return;
    data::ReplaceResult result;
    {
        // The bar shows from here on, over windows painted anew after the file dialog.
        auto progress = std::make_unique<ui::WorkProgress>(this, CheckingCopy);
        // Check the copy before anything is closed or moved: a file that is no database of
        // this program would leave the next start without data, or run its own triggers on
        // the shop's rows.
        const bool theDatabase = isTheDatabase(chosen, databasePath);
        data::FileCheck check = data::FileCheck::Sound;
        if (!theDatabase)
            progress->run([&] { check = data::checkBackupFile(chosen, checkingOn(*progress)); });
        const QString refusal = theDatabase ? QStringLiteral("所选文件就是正在使用的数据库。")
                                            : data::refusalSentence(check, QStringLiteral("所选文件"));
        if (!refusal.isEmpty()) {
            progress.reset();
            ui::plainBox(this, QStringLiteral("ON"), QStringLiteral("数据库还原失败！\n") + refusal);
            return;
        }
        progress->setText(Restoring);
        progress->report(0, 0);
        // From here the program's connection is closed: nothing in the windows can change the
        // file while the step's own connection and file handles work on it.
        context_.db.close();
        const QString asidePath = data::freeBackupPath(programFolder, clock_());
        const qint64 size = qMax<qint64>(QFileInfo(chosen).size(), 1);
        progress->run([&] {
            // The database moved aside is compacted only when that gives back enough.
            {
                data::Database replaced;
                if (replaced.open(databasePath))
                    data::compactIfWorthIt(replaced);
            }
            qint64 copied = 0;
            result = data::replaceDatabase(databasePath, chosen, asidePath, [&](data::ReplaceStep step) {
                if (step == data::ReplaceStep::Copying)
                    copied += data::RestorePieceBytes;
                if (step == data::ReplaceStep::Renamed)
                    copied = size;
                progress->report(qMin(copied, size), size);
            });
        });
    }
    if (result == data::ReplaceResult::Replaced)
        ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("数据库还原成功！"));
    else
        ui::plainBox(this, QStringLiteral("ON"),
                     QStringLiteral("数据库还原失败！，程序将从新启动。")
                         + (result == data::ReplaceResult::DiskFull ? QLatin1Char('\n') + data::diskFullSentence()
                                                                    : QString()));
    ui::restartProgram();
}

} // namespace app
