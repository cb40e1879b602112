/*
 * Builds the main window's controls at fixed coordinates, then in onCreated opens the database,
 * upgrades an old schema under a progress window, installs the damage handler and runs the modal
 * sign-in before filling the function menu. Menu clicks and Enter, through the MenuKeys filter,
 * both reach openMenuEntry, which opens the program window whose menu position equals the number
 * stored on the item. The four top buttons open modal windows or run the exit sequence, which logs
 * the exit, compacts and closes the database and ends the program. On every resize or move,
 * layoutMainWindow keeps the right-hand controls anchored to the right edge.
 */
#include "app/main_window.h"

#include "app/backup_window.h"
#include "app/login_window.h"
#include "app/password_window.h"
#include "app/pictures.h"
#include "app/program_windows.h"
#include "app/update_notes_window.h"
#include "data/change_script.h"
#include "data/compaction.h"
#include "data/failure_text.h"
#include "data/leftovers.h"
#include "data/schema_upgrade.h"
#include "ui/accessible_events.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/program_service.h"
#include "ui/wait_cursor.h"
#include "ui/window_loader.h"
#include "ui/work_progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace app {
namespace {

// Shown in the window title and in the status line once the operator has signed in.
const QString Version = QStringLiteral("2.9.10.23");
// Used both when the file cannot be opened or checks as damaged, and by reportDamage while the
// program runs.
const QString DamagedDatabase = QStringLiteral("失败！请检查数据库是否被损坏!");
const QString DatabaseFile = QStringLiteral("数据库文件");
const QString BuildingSearchIndexes =
    QStringLiteral("正在为销售明细和操作日志建立搜索索引，只在第一次启动时进行，请稍候……");
// Replaces BuildingSearchIndexes while upgradeSchema reports that another running copy holds the
// upgrade; the progress callback switches the text back.
const QString WaitingForAnotherCopy =
    QStringLiteral("另一个正在运行的本程序正在为销售明细和操作日志建立搜索索引，请稍候……");
const QString SearchIndexesFailed = QStringLiteral("建立搜索索引失败！请检查磁盘空间后重新启动程序。");
const QString ReadOnlyDatabase = QStringLiteral("数据库文件只读，无法保存修改！请检查文件权限。");
const QString ReadOnlyFolder = QStringLiteral("数据库所在的文件夹只读，无法保存修改！请检查文件夹权限。");

// Joined with newlines into the read-only notice board, in this order, so the first entry is the
// top line.
const char* const ReleaseList[] = {
    "2.9版本更新2017/10/23", "2.8版本更新2016/01/14", "2.7版本更新2015/12/09",
    "2.6版本更新2015/10/14", "2.5版本更新2015/08/05", "2.4版本更新2015/05/19",
    "2.3版本更新2015/05/08", "2.2版本更新2015/01/22", "2.1版本更新2014/09/19",
    "2.0版本更新2014/08/12", "1.2版本更新2014/06/24", "1.1版本更新2014/06/06",
    "1.0版本更新2014/06/02",
};

// A text-less label carrying a pixmap; place sets position and size, and the pixmap is not scaled
// to fit it here.
QLabel* pictureBox(QWidget* parent, const char* name, QRect place, const QPixmap& pixmap)
{
    QLabel* box = ui::label(parent, name, QString(), place);
    box->setPixmap(pixmap);
    return box;
}

// Enter on the menu opens the entry as a click does; the menu taking the focus (after sign-in,
// when a window closes) tells a screen reader its current entry.
class MenuKeys : public QObject {
public:
    // Parented to the menu, so the filter is deleted with it; the window is only pointed to, not
    // owned.
    MenuKeys(QListWidget* menu, MainWindow* window) : QObject(menu), menu_(menu), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The zero timer runs the announcement after the focus event has been handled; with menu_
        // as context, the call is dropped if the menu is destroyed first.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, menu_, [menu = menu_] { ui::tellCurrentItem(menu); });
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Without a current item the key falls through to the list; with one, the event is
            // consumed so the list does not handle it as well.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && menu_->currentItem()) {
                window_->openMenuEntry(menu_->currentItem()->data(Qt::UserRole).toInt());
                return true;
            }
        }
        // Every other event, including the FocusIn handled above, still reaches the menu.
        return false;
    }

private:
    QListWidget* menu_;
    MainWindow* window_;
};

} // namespace

MainWindow::MainWindow(data::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("MainWindow"));
    // The coordinates in buildControls assume this starting size of 991 by 566.
    setGeometry(50, 50, 991, 566);
    buildControls();
}

// Places every control for the default size; layoutMainWindow later moves the right-hand ones and
// stretches the menu to the window's height.
void MainWindow::buildControls()
{
    caption_ = ui::captionBar(this, QStringLiteral("雁禾销售系统"));
    pictureBox(this, "图片框EX1", {12, 60, 64, 64}, picture(Picture::Logo, {64, 64}));
    ui::label(this, "标签_用户", QStringLiteral("加载中..."), {81, 70, 248, 25});
    status_ = ui::label(this, "标签EX6", QStringLiteral("加载中..."), {81, 98, 416, 25});

    QLabel* heading = ui::label(this, "图片框EX3", QString(), {9, 134, 126, 58});
    heading->setStyleSheet(QStringLiteral("background: #dbe8f5; border-radius: 4px;"));
    pictureBox(this, "图片框EX4", {25, 142, 18, 18}, menuIcon(7).scaled(18, 18));
    QLabel* menuTitle = ui::label(this, "标签EX2", QStringLiteral("功能菜单"), {48, 139, 80, 25});

    // Stays empty until buildFunctionMenu runs after sign-in; its accessible name is taken from
    // the title label.
    menu_ = new QListWidget(this);
    menu_->setObjectName(QStringLiteral("列表框EX1"));
    menu_->setGeometry(12, 183, 120, 344);
    menu_->setIconSize(QSize(25, 25));
    menu_->setAccessibleName(menuTitle->text());
    menu_->installEventFilter(new MenuKeys(menu_, this));
    connect(menu_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openMenuEntry(item->data(Qt::UserRole).toInt()); });

    // Placed here at their default spots; layoutMainWindow re-chains them leftward from the right
    // edge.
    notesButton_ = ui::button(this, "按钮EX2_更新日记", QStringLiteral("更新日记"), {662, 62, 72, 26});
    backupButton_ = ui::button(this, "按钮EX2_备份还原", QStringLiteral("备份还原"), {740, 62, 72, 26});
    passwordButton_ = ui::button(this, "按钮EX2_修改密码", QStringLiteral("修改密码"), {817, 62, 72, 26});
    exitButton_ = ui::button(this, "按钮EX1_退出系统", QStringLiteral("退出系统"), {894, 62, 72, 26});

    creditStrip_ = ui::label(this, "画板EX1", QString(), {684, 97, 282, 27});
    creditStrip_->setStyleSheet(QStringLiteral("background: #dbe8f5; border-radius: 4px;"));
    credit_ = ui::label(this, "标签_标签1", QStringLiteral("雁禾销售系统 · 小店进销存"), {718, 104, 240, 14});

    noticeBoard_ = ui::label(this, "画板_提醒", QString(), {694, 134, 272, 199});
    noticeBoard_->setStyleSheet(QStringLiteral("background: #dbe8f5; border-radius: 4px;"));
    noticeCaption_ = ui::label(this, "标签_提醒", QStringLiteral("提醒"), {698, 133, 40, 19});
    notices_ = ui::textArea(this, "提醒_公告", {695, 154, 270, 166}, noticeCaption_);
    QStringList releases;
    for (const char* line : ReleaseList)
        releases << QString::fromUtf8(line);
    notices_->setPlainText(releases.join(QLatin1Char('\n')));
    notices_->setReadOnly(true);

    picture_ = pictureBox(this, "画板_二维码", {841, 430, 125, 120}, picture(Picture::QrCode, {120, 120}));

    connect(notesButton_, &QPushButton::clicked, this, [this] {
        // Each click builds a new window through the factory passed to loadModal.
        ui::loadModal<UpdateNotesWindow>([this] { return new UpdateNotesWindow(this); });
    });
    connect(passwordButton_, &QPushButton::clicked, this, [this] {
        ui::loadModal<PasswordWindow>([this] { return new PasswordWindow(context_, this); });
    });
    connect(backupButton_, &QPushButton::clicked, this, [this] { openBackup(); });
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitWithLog);
}

// show() comes first so the window is on screen behind the progress window and message boxes that
// follow; leftovers are removed before the database is opened.
void MainWindow::onCreated()
{
    show();
    data::removeLeftovers(context_);
    // A non-empty refusal is shown and the program ends; nothing after this runs.
    if (const QString refusal = openDatabase(); !refusal.isEmpty()) {
        ui::kitBox(this, QStringLiteral("NO!"), refusal, {QStringLiteral("确定")});
        ui::endProgram();
        return;
    }
    // A database made before the search indexes or the log's kept count gets them once, before
    // anybody signs in: searches by the index would find nothing without them.
    if (!data::schemaIsCurrent(context_.db)) {
        // Stays 0 on success; otherwise holds the open error code or the code upgradeSchema
        // returns.
        int failure = 0;
        {
            // Scoped in its own block so the progress window is gone before any failure message
            // appears.
            ui::WorkProgress progress(this, BuildingSearchIndexes);
            const QString databasePath = context_.databasePath();
            // Through a connection of its own, on its own thread; the program's connection waits
            // unused until it is done.
            progress.run([&] {
                data::Database upgraded;
                if (!upgraded.open(databasePath)) {
                    failure = upgraded.lastExtendedErrorCode();
                    return;
                }
                // Tracks which text is showing, so setText runs only on a switch: wait, wait, then
                // progress 10 of 100 sets the waiting text once, restores the indexing text once,
                // then reports 10/100.
                bool waiting = false;
                failure = data::upgradeSchema(upgraded, {[&] {
                                                             if (!waiting)
                                                                 progress.setText(WaitingForAnotherCopy);
                                                             waiting = true;
                                                         },
                                                         [&](qint64 done, qint64 total) {
                                                             if (waiting)
                                                                 progress.setText(BuildingSearchIndexes);
                                                             waiting = false;
                                                             progress.report(done, total);
                                                         }});
            });
        }
        // The failure sentence, when there is one, follows the short failure prefix; without one
        // the generic text asking to check disk space is shown.
        if (failure != 0) {
            const QString sentence = data::failureSentence(failure);
            ui::kitBox(this, QStringLiteral("NO!"),
                       sentence.isEmpty() ? SearchIndexesFailed : QStringLiteral("建立搜索索引失败！") + sentence,
                       {QStringLiteral("确定")});
            ui::endProgram();
            return;
        }
    }
    // The connection may outlive this window at the very end of the program.
    context_.db.setDamageHandler([window = QPointer<MainWindow>(this)] {
        if (window)
            window->reportDamage();
    });
    // Blocks until the sign-in window closes; closing it without signing in leaves the
    // placeholders and an empty menu.
    ui::loadModal<LoginWindow>([this] { return new LoginWindow(context_, this); });
    if (ui::programEnding() || !context_.user.isSignedIn())
        return;
    showSignedIn();
}

// Returns an empty string when the database is usable; each refusal after a successful open closes
// the connection before returning its text.
QString MainWindow::openDatabase()
{
    data::Database& db = context_.db;
    if (!db.open(context_.databasePath(), false))
        return DamagedDatabase;
    // A file that opens may still be no database of this shop, or one the program could
    // never write to: both would only show as wrong refusals and failed changes later.
    switch (db.checkFile()) {
    case data::Database::FileState::Usable:
        return {};
    case data::Database::FileState::ReadOnly:
        db.close();
        return ReadOnlyDatabase;
    case data::Database::FileState::ReadOnlyFolder:
        db.close();
        return ReadOnlyFolder;
    case data::Database::FileState::OtherSchema:
        db.close();
        return QStringLiteral("失败！") + data::refusalSentence(data::FileCheck::OtherSchema, DatabaseFile);
    case data::Database::FileState::NewerVersion:
        db.close();
        return QStringLiteral("失败！") + data::refusalSentence(data::FileCheck::NewerVersion, DatabaseFile);
    // Damaged joins any unlisted state at the shared close and damage message below.
    case data::Database::FileState::Damaged:
        break;
    }
    db.close();
    return DamagedDatabase;
}

// The flag folds repeated calls into one message until the zero timer runs: three failing
// statements in one action give one box, and the reset lets a later action report again.
void MainWindow::reportDamage()
{
    if (damageReported_)
        return;
    damageReported_ = true;
    // Shown once the action that met the damage is over: once however many of its statements
    // failed, and never under its wait cursor.
    QTimer::singleShot(0, this, [this] {
        if (!ui::programEnding()) {
            // Owned by the open modal dialog, if any, so the box appears above it rather than
            // behind it.
            QWidget* owner = QApplication::activeModalWidget();
            ui::kitBox(owner ? owner : this, QStringLiteral("NO!"), DamagedDatabase,
                       {QStringLiteral("确定")});
        }
        damageReported_ = false;
    });
}

void MainWindow::showSignedIn()
{
    setWindowTitle(QStringLiteral("雁禾销售系统 ") + Version);
    caption_->setText(windowTitle());
    status_->setText(QStringLiteral("新的一天，新的心情，新的起点 加油吧,骚年! 当前版本：") + Version);
    buildFunctionMenu();
}

void MainWindow::buildFunctionMenu()
{
    // Cleared first so a second call does not add the entries twice.
    menu_->clear();
    for (const ProgramWindow* window : menuWindows()) {
        // The item keeps menu.position under UserRole; openMenuEntry and MenuKeys match on it.
        auto* item = new QListWidgetItem(QIcon(menuIcon(window->menu.iconSlot)), QString::fromUtf8(window->menu.title));
        item->setData(Qt::UserRole, window->menu.position);
        menu_->addItem(item);
    }
    // Enter opens an entry from the start, and a screen reader has an entry to say.
    menu_->setCurrentRow(0);
}

// Anchors right-hand controls 10 pixels from the right edge and chains the buttons leftward: at
// width 991, exit goes to 991 - 72 - 10 = 909, password to 827, backup to 745, notes to 663.
void MainWindow::layoutMainWindow()
{
    const int w = width(), h = height();
    creditStrip_->move(w - creditStrip_->width() - 10, creditStrip_->y());
    credit_->move(creditStrip_->x() + 35, credit_->y());
    exitButton_->move(w - exitButton_->width() - 10, exitButton_->y());
    passwordButton_->move(exitButton_->x() - passwordButton_->width() - 10, passwordButton_->y());
    backupButton_->move(passwordButton_->x() - backupButton_->width() - 10, backupButton_->y());
    notesButton_->move(backupButton_->x() - notesButton_->width() - 10, notesButton_->y());
    // Height stretches to 20 pixels above the bottom: at height 566, 566 - 20 - 183 = 363.
    menu_->resize(menu_->width(), h - 20 - menu_->y());
    noticeBoard_->move(w - noticeBoard_->width() - 10, noticeBoard_->y());
    noticeCaption_->move(noticeBoard_->x() + 1, noticeCaption_->y());
    notices_->move(noticeBoard_->x() + 1, noticeBoard_->y() + 18);
    // The picture sits 137 pixels above the bottom edge: at 566, y = 429.
    picture_->move(w - picture_->width() - 10, h - 137);
    caption_->resize(w, caption_->height());
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    layoutMainWindow();
}

// Scans every menu window without stopping, so a number matching no position opens nothing.
void MainWindow::openMenuEntry(int entry)
{
    for (const ProgramWindow* window : menuWindows())
        if (window->menu.position == entry)
            window->openFromMenu(context_, this);
}

void MainWindow::openBackup()
{
    ui::loadModal<BackupWindow>([this] { return new BackupWindow(context_, this); });
}

// The log row is built from the signed-in user before asking; only answer 1 goes on, any other
// leaves the program running with nothing written.
void MainWindow::exitWithLog()
{
    const data::Sql exitRow = data::makeLogInsert(
        context_.user.name, QStringLiteral("用户:") + context_.user.account + QStringLiteral(",")
                                + context_.user.name + QStringLiteral("退出了系统！"));
    if (ui::kitBox(this, QStringLiteral("告警 :"), QStringLiteral("您是否要退出系统！是否继续。"),
                   {QStringLiteral("确认"), QStringLiteral("取消")})
        != 1)
        return;
    data::Database& db = context_.db;
    // Without its log row the program still ends, at once and without compacting.
    if (data::runChangeScript(db, {exitRow}) != 0) {
        ui::endProgram();
        return;
    }
    // Only a compaction that gives back enough runs, and never a whole VACUUM of years of
    // data: it would hold the window for half a minute.
    ui::WaitCursor wait(ui::WaitCursor::RepaintFirst);
    data::compactIfWorthIt(db, data::CompactionStepPages, data::ExitWholeCompactionPages);
    // Closed before the pause so nothing is left open when the program ends.
    db.close();
    QThread::msleep(1000); // the operator sees the window a moment longer; nothing else runs
    ui::endProgram();
}

} // namespace app
