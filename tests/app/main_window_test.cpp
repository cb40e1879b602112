// Start-up, the main window with its menu and layout, the update notes, and the exit.

#include "support/database_files.h"
#include "support/fixtures.h"

#include "app/main_window.h"
#include "app/update_notes_window.h"
#include "data/log_queries.h"
#include "data/sale_line_queries.h"
#include "data/schema_upgrade.h"
#include "data/search/log_search.h"
#include "data/search/sale_line_search.h"
#include "sales/sale_entry_window.h"
#include "ui/window_loader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace testing_support;

namespace {

// The box that ends the program when the database cannot serve.
Box damagedDatabaseBox()
{
    // The kit box offers only 确定. The tests compare whole Box values, so the title, the text and
    // the button list all have to match.
    return Box::kit("NO!", "失败！请检查数据库是否被损坏!", {"确定"});
}

Box exitConfirmationBox()
{
    // ExitNotConfirmed answers this two-button box with 2 and 0.
    return Box::kit("告警 :", "您是否要退出系统！是否继续。", {"确认", "取消"});
}

class MainWindowTest : public AppTest {
protected:
    app::MainWindow* makeWindow(data::AppContext& ctx)
    {
        // WA_DeleteOnClose makes Qt delete the window on close, so each test's final close() also
        // releases it.
        auto* window = new app::MainWindow(ctx);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }

    // Runs the created event, signing in through the modal sign-in window.
    void startAndSignIn(app::MainWindow* window, const QString& password)
    {
        // The second function gets the modal sign-in window while it is open. The caption and
        // status checks there therefore see the state before the sign-in.
        withModal([window] { window->onCreated(); },
                  [&](QWidget* login) {
                      EXPECT_EQ(login->objectName(), QStringLiteral("LoginWindow"));
                      EXPECT_EQ(window->windowTitle(), QStringLiteral("雁禾销售系统"))
                          << "the caption changes only after the sign-in";
                      EXPECT_EQ(control<QLabel>(window, "标签EX6")->text(), QStringLiteral("加载中..."));
                      typeInto(control<QLineEdit>(login, "编辑框_帐号"), QStringLiteral("admin"));
                      typeInto(control<QLineEdit>(login, "编辑框_密码"), password);
                      // Enter in the password box signs in and closes the sign-in window, which
                      // lets onCreated go on to build the main window.
                      pressEnter(control<QLineEdit>(login, "编辑框_密码"));
                  });
    }

    // A new run of the program: no boxes shown, not ending.
    void startAnotherRun()
    {
        messages.boxes.clear();
        program.ends = 0;
        // Boxes, the end count and the program-ending state are reset together. A loop of starts
        // therefore treats each round as a new run, and an ending recorded in one round does not
        // count in the next.
        ui::resetProgramEnding();
    }

    QStringList menuTitles(app::MainWindow* window)
    {
        auto* menu = control<QListWidget>(window, "列表框EX1");
        QStringList titles;
        for (int i = 0; i < menu->count(); ++i)
            titles << menu->item(i)->text();
        return titles;
    }
};

TEST_F(MainWindowTest, MissingDatabaseEndsTheProgramWithoutCreatingAFile)
{
    // The folder has no database file, as the exists check below shows.
    ProgramFolder empty(false);
    data::AppContext ctx(empty.path());
    app::MainWindow* window = makeWindow(ctx);
    window->onCreated();
    EXPECT_EQ(messages.boxes, QList<Box>{damagedDatabaseBox()});
    EXPECT_EQ(program.ends, 1);
    // A failed start must not leave an empty database file behind.
    EXPECT_FALSE(QFile::exists(empty.databasePath()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no sign-in window";
    window->close();
}

TEST_F(MainWindowTest, AFileThatCannotServeTheShopEndsTheProgramLikeAMissingOne)
{
    const QString damaged = QStringLiteral("失败！请检查数据库是否被损坏!");
    const QString readOnly = QStringLiteral("数据库文件只读，无法保存修改！请检查文件权限。");
    const auto writeFile = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        QString text;
    };
    // Each case spoils the file in its own way and expects its own text. A damaged, foreign or
    // empty file reads as damaged, and a later user_version gets a separate text from a changed
    // schema.
    const Case cases[] = {
        {"page 1 overwritten", [](const QString& p) { ASSERT_TRUE(overwritePage(p, 1)); }, damaged},
        {"a text file", [&](const QString& p) { writeFile(p, "not a database\n"); }, damaged},
        {"an empty file", [&](const QString& p) { writeFile(p, ""); }, damaged},
        {"a file without write permission", [](const QString& p) { ASSERT_TRUE(makeReadOnly(p)); }, readOnly},
        {"a folder without write permission", [](const QString& p) { makeFolderReadOnly(p); },
         QStringLiteral("数据库所在的文件夹只读，无法保存修改！请检查文件夹权限。")},
        {"a trigger added that empties the goods",
         [](const QString& p) {
             ASSERT_TRUE(executeOn(p, QStringLiteral("create trigger 清空 after insert on log begin delete from 商品列表; end")));
         },
         QStringLiteral("失败！数据库文件不是本程序的数据库：其中的表、索引、触发器或视图与本程序的不同。")},
        {"a later version", [](const QString& p) { ASSERT_TRUE(executeOn(p, QStringLiteral("pragma user_version = 99"))); },
         QStringLiteral("失败！数据库文件是更新版本的程序的数据库，本程序不能使用。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps one case's damage or permissions out of the next.
        ProgramFolder shop;
        c.make(shop.databasePath());
        QFile file(shop.databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes are read before the start so they can be compared afterwards. The refused
        // start must neither repair nor upgrade nor write the file.
        const QByteArray before = file.readAll();
        file.close();
        data::AppContext ctx(shop.path());
        startAnotherRun();
        app::MainWindow* window = makeWindow(ctx);
        // A sign-in window would mean the file was taken for a usable database.
        QTimer guard;
        // Every 10 ms the timer looks for a modal window. Any window it finds counts as a failure
        // and is closed, so the test cannot block on it.
        guard.setInterval(10);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the sign-in window showed";
                modal->close();
            }
        });
        guard.start();
        {
            ObeyFilePermissions asTheShopsUser; // root would write any file
            // The permission guard is held only while onCreated runs, so the checks and the
            // cleanup below work with the test's usual rights.
            window->onCreated();
        }
        expectOnlyKitBox(messages, QStringLiteral("NO!"), c.text, QStringLiteral("确定"));
        EXPECT_EQ(program.ends, 1);
        // A refused file also leaves the database closed.
        EXPECT_FALSE(ctx.db.isOpen());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "the file is left as it was";
        // Write permission is given back to the folder, so the read-only folder case does not
        // carry over into cleanup or later cases.
        makeFolderWritable(shop.databasePath());
        window->close();
    }
}

TEST_F(MainWindowTest, DamagedAdminPagesAreReportedAtSignInNotAsAWrongAccountOrPassword)
{
    const Box damaged = damagedDatabaseBox();
    // Overwriting the root page of the table, or of its index, damages the pages the account
    // lookup reads.
    for (const char* object : {"admin", "admin_帐号"}) { // the admin table, its account index
        SCOPED_TRACE(object);
        ProgramFolder shop;
        ASSERT_TRUE(overwriteRootPage(shop.databasePath(), QString::fromUtf8(object)));
        data::AppContext ctx(shop.path());
        startAnotherRun();
        app::MainWindow* window = makeWindow(ctx);
        QList<Box> afterLookup;
        QList<Box> afterSignIn;
        withModal([window] { window->onCreated(); },
                  [&](QWidget* login) {
                      auto* account = control<QLineEdit>(login, "编辑框_帐号");
                      typeInto(account, QStringLiteral("admin"));
                      pressEnter(account); // looks the account up, and again as the password box gets focus
                      settle();
                      afterLookup = messages.boxes;
                      typeInto(control<QLineEdit>(login, "编辑框_密码"), QStringLiteral("admin"));
                      click(control<QPushButton>(login, "按钮_登录"));
                      settle();
                      afterSignIn = messages.boxes;
                      login->close();
                  });
        // The lookup runs twice but shows the damaged-database box once. The sign-in adds a second
        // one, and neither case reads as an unknown account or a wrong password.
        EXPECT_EQ(afterLookup, QList<Box>{damaged}) << "once for the action";
        EXPECT_EQ(afterSignIn, (QList<Box>{damaged, damaged}));
        // Closing the sign-in window after these failures adds no further box.
        EXPECT_EQ(messages.boxes, afterSignIn) << "none after closing";
        EXPECT_FALSE(ctx.user.isSignedIn());
        window->close();
    }
}

TEST_F(MainWindowTest, SignInShowsCaptionStatusAndTheTenEntryMenu)
{
    data::AppContext ctx(folder.path());
    app::MainWindow* window = makeWindow(ctx);
    startAndSignIn(window, QStringLiteral("admin"));
    EXPECT_EQ(ctx.user.account, QStringLiteral("admin"));
    // After the sign-in the caption gains the version and the status label loses its loading text.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("雁禾销售系统 2.9.10.23"));
    EXPECT_EQ(control<QLabel>(window, "标签EX6")->text(),
              QStringLiteral("新的一天，新的心情，新的起点 加油吧,骚年! 当前版本：2.9.10.23"));
    EXPECT_EQ(menuTitles(window),
              (QStringList{" 商品销售", " 销售列表", " 收支明细", " 商品列表", " 系统日记",
                           " 供 应 商", " 会员列表", " 类型管理", " 管 理 员", " 系统设置"}));
    auto* menu = control<QListWidget>(window, "列表框EX1");
    // Each item keeps its 1-based entry number as data, so row 8 holds 9. choose() in
    // MainWindowMenuTest uses the same numbering.
    EXPECT_EQ(menu->item(8)->data(Qt::UserRole).toInt(), 9);
    EXPECT_FALSE(menu->item(0)->icon().isNull());
    EXPECT_EQ(menu->currentRow(), 0) << "an entry for Enter to open and for a screen reader to say";
    window->close();
}

// The icon is compiled into the program, so it must be found with no file beside the program.
TEST_F(MainWindowTest, TheMainWindowAndTheSignInWindowShowTheProgramIcon)
{
    const auto shows = [](QWidget* window) {
        const QIcon icon = window->windowIcon();
        // The icon carries three sizes, and the 48-pixel one is compared with the source image
        // pixel by pixel.
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}))
            << qPrintable(window->objectName());
        // Compared as the pixmap holds it (premultiplied), so edge pixels round alike.
        const auto pixels = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        // The reference image is read from the source tree, while the window's icon comes from
        // inside the program.
        const QImage expected = pixels(QImage(QStringLiteral(SOURCE_DIR "/assets/icons/yanhe-sales-48.png")));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(pixels(icon.pixmap(QSize(48, 48)).toImage()), expected)
            << qPrintable(window->objectName());
    };
    data::AppContext ctx(folder.path());
    app::MainWindow* window = makeWindow(ctx);
    window->show();
    shows(window);
    withModal([window] { window->onCreated(); }, [&](QWidget* login) {
        shows(login);
        login->close();
    });
    window->close();
}

TEST_F(MainWindowTest, ADatabaseWithoutSearchIndexesGetsThemOnceAtStartWithANote)
{
    // A database of an earlier version: its lines and log rows, no search index.
    exec(QStringLiteral("insert into 会员(id,name) values (1,'张三丰')"));
    exec(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水500ml')"));
    exec(QStringLiteral("insert into 销售明细(id,会员id,单号,商品id) values (5,1,'YH-2024115-1',1)"));
    exec(QStringLiteral("insert into log(name,txt,time) values ('admin','添加了会员:张三丰',datetime('now'))"));
    // Removing the indexes and the kept counts makes the file look like one from an earlier
    // version, so the start has to rebuild all three.
    dropSearchIndexes();
    // Nor the log's kept row count, nor the kept line counts of members and goods.
    dropKeptLogCount();
    dropKeptLineCounts();
    // The schema check fails before the start, so the upgrade is what makes it pass afterwards.
    ASSERT_FALSE(data::schemaIsCurrent(context.db));
    context.db.close();

    const struct {
        const char* run;
        QStringList notes;
    } runs[] = {{"first start", {QStringLiteral("正在为销售明细和操作日志建立搜索索引，只在第一次启动时进行，请稍候……")}},
                {"next start", {}}};
    // Both runs use the same folder. The first run builds the indexes and shows one note; the
    // second finds the schema current and shows none.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.run);
        startAnotherRun();
        ShownProgress notes;
        data::AppContext ctx(folder.path());
        app::MainWindow* window = makeWindow(ctx);
        startAndSignIn(window, QStringLiteral("admin"));
        EXPECT_EQ(notes.texts, run.notes);
        // There is one wait-cursor flag and one full flag per note, all true; with no note both
        // lists are empty.
        EXPECT_EQ(notes.waitCursor, QList<bool>(run.notes.size(), true));
        EXPECT_EQ(notes.full, QList<bool>(run.notes.size(), true));
        // The wait cursor is gone once the start is over.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ctx.user.account, QStringLiteral("admin"));
        EXPECT_TRUE(data::schemaIsCurrent(ctx.db));
        // The rows already there are found through the index.
        EXPECT_EQ(data::countListing(ctx.db, data::saleLineSearch(ctx.db, QStringLiteral("会员名称"), QStringLiteral("张三丰"))), 1);
        // "500ML" finds the 500ml goods, so this name search ignores the letter case.
        EXPECT_EQ(data::countListing(ctx.db, data::saleLineSearch(ctx.db, QStringLiteral("商品名称"), QStringLiteral("500ML"))), 1);
        EXPECT_EQ(ctx.db.countRows(data::logSearchQuery(QDate(2000, 1, 1), QDate(2100, 1, 1), QString(),
                                                        QStringLiteral("会员:张"))),
                  1);
        // The log's rows are counted, its sign-in row too.
        data::RecordSet kept = ctx.db.query(data::logRowCountQuery());
        // The kept count in row 1, column n, equals the real number of log rows, counted after the
        // sign-in added its row.
        EXPECT_EQ(kept.read(1, QStringLiteral("n")).toLongLong(),
                  ctx.db.countRows(data::Sql(QStringLiteral("select * from log"))));
        window->close();
    }
}

TEST_F(MainWindowTest, ClosingTheSignInWindowEndsTheProgramBeforeTheMenu)
{
    data::AppContext ctx(folder.path());
    app::MainWindow* window = makeWindow(ctx);
    // Closing the sign-in window ends the program before the caption changes or the menu is
    // filled.
    withModal([window] { window->onCreated(); }, [](QWidget* login) { login->close(); });
    EXPECT_EQ(program.ends, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("雁禾销售系统"));
    EXPECT_EQ(control<QListWidget>(window, "列表框EX1")->count(), 0);
    window->close();
}

TEST_F(MainWindowTest, LayoutKeepsTheRightEdgeAndTheMenuHeight)
{
    app::MainWindow* window = makeWindow(context);
    window->show();
    window->resize(991, 566);
    // At 991×566 the menu is 566−20−183=363 high. The exit button sits 82 in from the right (909),
    // and the notes button four 72-wide buttons plus 40 in (663).
    window->layoutMainWindow();
    EXPECT_EQ(control<QListWidget>(window, "列表框EX1")->height(), 363);
    EXPECT_EQ(control<QPushButton>(window, "按钮EX1_退出系统")->x(), 991 - 72 - 10);
    EXPECT_EQ(control<QPushButton>(window, "按钮EX2_更新日记")->x(), 991 - 4 * 72 - 40);

    // No layout call follows this resize, so the resize itself lays the window out again. The menu
    // becomes 700−20−183=497 high and the exit button moves to 1118.
    window->resize(1200, 700);
    EXPECT_EQ(control<QListWidget>(window, "列表框EX1")->height(), 700 - 20 - 183);
    EXPECT_EQ(control<QPushButton>(window, "按钮EX1_退出系统")->x(), 1200 - 82);
    // The QR label keeps 135 from the right and 137 from the bottom, here (1065, 563). The notice
    // box sits at (919, 152).
    EXPECT_EQ(control<QLabel>(window, "画板_二维码")->pos(), QPoint(1200 - 135, 700 - 137));
    EXPECT_EQ(control<QPlainTextEdit>(window, "提醒_公告")->pos(), QPoint(1200 - 282 + 1, 134 + 18));
    window->close();
}

TEST_F(MainWindowTest, SaleEntryFromTheMenuSetsTheSaleMode)
{
    app::MainWindow* window = makeWindow(context);
    // Building the menu directly skips the start and the sign-in.
    window->buildFunctionMenu();
    window->show();
    auto* menu = control<QListWidget>(window, "列表框EX1");
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                      menu->visualItemRect(menu->item(0)).center());
    // The click on entry 1 opens the sale entry window, which ui::loaded then finds.
    auto* entry = ui::loaded<sales::SaleEntryWindow>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mode(), sales::SaleEntryMode::NewSale);
    entry->close();
    window->close();
}

TEST_F(MainWindowTest, UpdateNotesAreReadOnly)
{
    app::MainWindow* window = makeWindow(context);
    window->show();
    withModal([&] { click(control<QPushButton>(window, "按钮EX2_更新日记")); },
              [](QWidget* notes) {
                  auto* text = control<QPlainTextEdit>(notes, "编辑框_更新日记");
                  EXPECT_EQ(notes->windowTitle(), QStringLiteral("更新日记"));
                  EXPECT_TRUE(text->isReadOnly());
                  const QString before = text->toPlainText();
                  // The notes have 15 lines, and typing into the read-only box leaves them as they
                  // were.
                  EXPECT_EQ(before.split(QLatin1Char('\n')).size(), 15);
                  typeInto(text, QStringLiteral("x"));
                  EXPECT_EQ(text->toPlainText(), before);
                  click(control<QPushButton>(notes, "按钮_确定"));
              });
    window->close();
}

TEST_F(MainWindowTest, ConfirmedExitWritesOneLogRowCompactsAndEnds)
{
    // The account is kept as typed. The log text uses it verbatim, while the name column takes the
    // display name from the admin row.
    context.user.account = QStringLiteral("Admin"); // as typed at sign-in
    app::MainWindow* window = makeWindow(context);
    window->show();
    click(control<QPushButton>(window, "按钮EX1_退出系统"));
    // With no kit answer queued, the confirmation counts as accepted, and the exit goes on to
    // write its row, close the database and end.
    EXPECT_EQ(messages.boxes, QList<Box>{exitConfirmationBox()});
    EXPECT_EQ(program.ends, 1);
    EXPECT_FALSE(context.db.isOpen());

    // The exit closed the database, so it is opened again to read the log.
    ASSERT_TRUE(context.db.open(context.databasePath()));
    EXPECT_EQ(rows(QStringLiteral("select name, txt from log")),
              (QList<QStringList>{{"超级管理员", "用户:Admin,超级管理员退出了系统！"}}));
    window->close();
}

TEST_F(MainWindowTest, ExitNotConfirmedChangesNothing)
{
    app::MainWindow* window = makeWindow(context);
    window->show();
    for (int answer : {2, 0}) { // 取消, or the box closed
        messages.kitAnswers = {answer};
        click(control<QPushButton>(window, "按钮EX1_退出系统"));
    }
    EXPECT_EQ(program.ends, 0);
    EXPECT_TRUE(context.db.isOpen());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
    window->close();
}

TEST_F(MainWindowTest, ExitWhoseLogRowFailsEndsAtOnceWithoutMessage)
{
    // Log inserts now fail, so the exit cannot write its row.
    breakLogInserts();
    app::MainWindow* window = makeWindow(context);
    window->show();
    QElapsedTimer timer;
    timer.start();
    click(control<QPushButton>(window, "按钮EX1_退出系统"));
    // When the row fails, the exit skips its wait and shows no error box.
    EXPECT_LT(timer.elapsed(), 900) << "no one-second wait";
    EXPECT_EQ(messages.boxes, QList<Box>{exitConfirmationBox()}) << "only the confirmation";
    EXPECT_EQ(program.ends, 1);
    // A separate Database reads the file, since the exit closed context.db.
    data::Database check;
    ASSERT_TRUE(check.open(context.databasePath()));
    EXPECT_EQ(check.countRows(data::Sql(QStringLiteral("select * from log"))), 0);
    window->close();
}

} // namespace

namespace {

using namespace testing_support;

// The menu is built without a sign-in and the window is shown, so each test can click entries
// straight away.
class MainWindowMenuTest : public AppTest {
protected:
    MainWindowMenuTest()
    {
        window = new app::MainWindow(context);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->buildFunctionMenu();
        window->show();
        menu = control<QListWidget>(window, "列表框EX1");
    }
    ~MainWindowMenuTest() override { window->close(); }

    // Entries are 1-based: choose(9) clicks row 8.
    void choose(int entry)
    {
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                          menu->visualItemRect(menu->item(entry - 1)).center());
    }

    app::MainWindow* window;
    QListWidget* menu;
};

TEST_F(MainWindowMenuTest, ModalEntriesBlockTheMainWindowUntilTheyClose)
{
    QString opened;
    withModal([&] { choose(9); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  // A modal entry opens as a child of the main window, which keeps the main window
                  // blocked until the entry closes.
                  EXPECT_EQ(modal->parentWidget(), window);
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("AdminWindow"));

    withModal([&] { click(control<QPushButton>(window, "按钮EX2_备份还原")); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("BackupWindow"));
}

TEST_F(MainWindowMenuTest, WindowsBesideTheMainWindowOpenOnceAndComeForward)
{
    const struct {
        int entry;
        const char* window;
    } entries[] = {{5, "LogWindow"}, {8, "CategoryWindow"}, {10, "SettingsWindow"}};
    for (const auto& e : entries) {
        choose(e.entry);
        choose(e.entry);
        // settle lets the second choice finish before the visible windows are counted.
        settle();
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += w->isVisible() && w->objectName() == QString::fromUtf8(e.window);
        EXPECT_EQ(open, 1) << e.window;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << e.window << " is not modal";
    }
}

TEST_F(MainWindowTest, ExitCompactsOnlyWhenATenthOfTheFileIsFreeAndShowsTheWaitCursor)
{
    // A page of rows kept (each row fills about a page), then pages freed. The delivered
    // database gives free pages back in steps; an earlier file is compacted whole when a tenth
    // of it is free, and above the most pages the exit compacts whole it is left as it is.
    const struct {
        bool earlierFile;
        int keptRows;
        int freedRows;
        // The new format gives free pages back in steps, so 3 freed rows are enough. The earlier
        // format needs a tenth of the file free (400 rows, not 3). Above ExitWholeCompactionPages
        // the file is left as it is.
        bool compacted;
    } cases[] = {{false, 0, 3, true},
                 {true, 0, 3, false},
                 {true, 0, 400, true},
                 {true, data::ExitWholeCompactionPages + 100, 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earlierFile << " " << c.keptRows);
        ProgramFolder shop;
        data::AppContext ctx(shop.path());
        ASSERT_TRUE(ctx.db.open(ctx.databasePath()));
        if (c.earlierFile) {
            ASSERT_TRUE(useEarlierFileFormat(ctx.db));
        }
        // The fixture's user is copied in so the exit's log row has a name.
        ctx.user = context.user;
        ASSERT_TRUE(ctx.db.execute(data::Sql(QStringLiteral(
            "create table kept as with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
            "select printf('%.3000d', i) x from n"), {c.keptRows})));
        freeLogPages(ctx.db, c.freedRows);
        const data::FileSpace before = data::fileSpace(ctx.db);
        ASSERT_GT(before.freePages, 0);
        bool waitCursorAtEnd = false;
        // onEnd samples the cursor at the moment the program ends, showing that the wait cursor is
        // still set through the compaction.
        program.onEnd = [&] {
            waitCursorAtEnd = QApplication::overrideCursor()
                              && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        app::MainWindow* window = makeWindow(ctx);
        window->show();
        click(control<QPushButton>(window, "按钮EX1_退出系统"));
        EXPECT_TRUE(waitCursorAtEnd) << "the wait and the compaction show the wait cursor";
        EXPECT_FALSE(ctx.db.isOpen());
        ASSERT_TRUE(ctx.db.open(ctx.databasePath()));
        const data::FileSpace after = data::fileSpace(ctx.db);
        expectCompacted(before, after, c.compacted);
        // Only the exit's own row remains, since the freed rows were removed before it.
        EXPECT_EQ(ctx.db.countRows(data::Sql(QStringLiteral("select * from log"))), 1);
        ctx.db.close();
        program.onEnd = {};
        window->close();
    }
    // After all rounds no override cursor is left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
