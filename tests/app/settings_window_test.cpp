// The settings window: the bill texts and the stock default go to config.ini and come back.

#include "support/fixtures.h"

#include "app/settings_window.h"
#include "text/gb18030.h"
#include "text/ini_file.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/inotify.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// The boxes in the order of their keys home1-1, home2-1, home11-1, home12-1, home13-1.
const char* const Boxes[] = {"编辑框_单据顶部", "编辑框_单据名称", "编辑框_单据下1", "编辑框_单据下2",
                             "编辑框_单据下3"};
// Opens app::SettingsWindow on the fixture's context, fills its five bill-text boxes and its stock
// check box, and presses OK. Then it checks the one message box shown and config.ini, read both
// through text::IniFile and as raw bytes. Boxes and Keys are parallel: box i is saved under key i
// in section home, and the tick is saved as zijian=1 or 0 in section xiaoshou. The file tests
// require an in-place edit that keeps everything else byte for byte, or else a refusal that leaves
// the file untouched.
const char* const Keys[] = {"home1-1", "home2-1", "home11-1", "home12-1", "home13-1"};

class SettingsWindowTest : public AppTest {
protected:
    app::SettingsWindow* open()
    {
        auto* window = new app::SettingsWindow(context, nullptr);
        window->show();
        return window;
    }
    // Reads a box's current text by its index into Boxes.
    QString box(QWidget* window, int i) { return control<QLineEdit>(window, Boxes[i])->text(); }
    QCheckBox* check(QWidget* window) { return control<QCheckBox>(window, "选择框EX1"); }
    void ok(QWidget* window) { click(control<QPushButton>(window, "按钮_确定")); }

    QString setting(const char* section, const char* key)
    {
        // Each call opens the file afresh, so it reads what is on disk now, not what a window
        // holds.
        return text::IniFile(context.settingsPath()).read(QString::fromUtf8(section), QString::fromUtf8(key));
    }
    QByteArray fileBytes()
    {
        QFile file(context.settingsPath());
        // A missing or unreadable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void putFile(const QByteArray& content)
    {
        QFile file(context.settingsPath());
        // Truncate keeps a shorter content from leaving the tail of the previous file behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Exactly one box was shown, the plain one with one OK button.
    void expectOnlyPlainBox(const QString& caption, const QString& text, ui::Icon icon)
    {
        // The size is asserted first, so first() is never taken from an empty list.
        ASSERT_EQ(messages.boxes.size(), 1);
        const Box& shown = messages.boxes.first();
        EXPECT_EQ(shown.kind, Box::Kind::Plain);
        EXPECT_EQ(shown.title, caption);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.icon, icon);
        EXPECT_EQ(shown.plainButtons, ui::PlainButtons::Ok);
    }
    void expectSaved() { expectOnlyPlainBox(QStringLiteral("OK"), QStringLiteral("设置成功!"), ui::Icon::None); }
    // The box of a save that did not happen because the file could not be written.
    void expectRefused()
    {
        expectOnlyPlainBox(QStringLiteral("告警 :NO"), QStringLiteral("设置保存失败！请检查程序目录是否可写。"),
                           ui::Icon::Warning);
    }
    // The box of a save refused because the file holds what a rewrite could not keep.
    void expectRefusedForTheFile()
    {
        expectOnlyPlainBox(QStringLiteral("告警 :NO"),
                           QStringLiteral("设置保存失败！设置文件 config.ini 含有本程序无法原样保留的字节，文件未作改动。"),
                           ui::Icon::Warning);
    }
};

// Counts the times a file of a folder is written in full: written and closed, or renamed into
// place (a safe save writes a new file and renames it over the old one).
class FileWrites {
public:
    // IN_NONBLOCK lets of() drain the queue until read fails instead of blocking. The watch sees
    // only writes being closed and renames into the folder, so it must exist before the save it
    // counts.
    explicit FileWrites(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    }
    ~FileWrites() { close(fd_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int of(const QString& name)
    {
        // The buffer is aligned for inotify_event so the casts below read whole event headers.
        alignas(inotify_event) char buffer[8192];
        ssize_t got;
        // Events queued since the last call are read until read returns 0 or fails with nothing
        // left.
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events about the watched folder itself have len 0 and carry no name.
                if (event->len > 0)
                    seen_ << QFile::decodeName(event->name);
                // Each event is its fixed header plus len bytes of padded name, so stepping by
                // both lands on the next header.
                at += sizeof(inotify_event) + event->len;
            }
        }
        // Names build up in seen_ across calls. A direct write of config.ini counts once, and so
        // does a temporary file renamed to config.ini.
        return int(seen_.count(name));
    }

private:
    int fd_;
    QStringList seen_;
};

// Where a control stands in the window.
QRect placeIn(QWidget* window, QWidget* control)
{
    // mapTo gives the top-left corner in window coordinates, so controls in nested layouts are
    // compared in one frame.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

TEST_F(SettingsWindowTest, ShowsCaptionedBoxesInRowsWithTheCheckBoxBelowAndTheButtonAtTheBottomRight)
{
    struct Row {
        const char* caption;
        const char* text;
        const char* box;
    };
    // From top to bottom.
    const Row rows[] = {{"标签EX5", "单据名称：", "编辑框_单据名称"},
                        {"标签EX2", "单据顶部：", "编辑框_单据顶部"},
                        {"标签EX7", "单据下1：", "编辑框_单据下1"},
                        {"标签EX8", "单据下2：", "编辑框_单据下2"},
                        {"标签EX9", "单据下3：", "编辑框_单据下3"}};
    QWidget* window = open();
    // The window has a fixed size of 467 × 482.
    EXPECT_EQ(window->size(), QSize(467, 482));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(check(window)->text(), QStringLiteral("开启库存自减"));

    QRect above;
    QRect firstBox;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        auto* caption = control<QLabel>(window, row.caption);
        auto* box = control<QLineEdit>(window, row.box);
        EXPECT_EQ(caption->text(), QString::fromUtf8(row.text));
        // The caption's buddy is its box, which ties the label to the box for focus.
        EXPECT_EQ(caption->buddy(), box);
        const QRect captionPlace = placeIn(window, caption);
        const QRect boxPlace = placeIn(window, box);
        EXPECT_TRUE(window->rect().contains(captionPlace));
        EXPECT_TRUE(window->rect().contains(boxPlace));
        EXPECT_LE(captionPlace.right(), boxPlace.left()) << "the caption stands left of its box";
        const int captionMiddle = captionPlace.center().y();
        // A caption counts as on the row when its vertical centre falls between the box's top and
        // bottom.
        EXPECT_TRUE(boxPlace.top() <= captionMiddle && captionMiddle <= boxPlace.bottom())
            << "the caption stands on its box's row";
        EXPECT_EQ(box->height(), 32);
        EXPECT_GE(box->width(), 300);
        // The first row only records its box. Later rows share its left edge and must start below
        // the row before.
        if (firstBox.isNull()) {
            firstBox = boxPlace;
        } else {
            EXPECT_EQ(boxPlace.left(), firstBox.left()) << "the boxes stand in one column";
            EXPECT_GT(boxPlace.top(), above.bottom()) << "each row stands below the one before";
        }
        above = boxPlace;
    }

    const QRect checkPlace = placeIn(window, check(window));
    EXPECT_TRUE(window->rect().contains(checkPlace));
    EXPECT_GT(checkPlace.top(), above.bottom()) << "the check box stands below the last row";
    // The check box's left edge must equal that of the top caption, 标签EX5.
    EXPECT_EQ(checkPlace.left(), placeIn(window, control<QLabel>(window, "标签EX5")).left())
        << "the check box lines up with the captions";

    const QRect okPlace = placeIn(window, control<QPushButton>(window, "按钮_确定"));
    EXPECT_TRUE(window->rect().contains(okPlace));
    EXPECT_GT(okPlace.top(), checkPlace.bottom()) << "the button stands below the check box";
    // The button's left edge passes the middle of the box column while its right edge stays inside
    // the column.
    EXPECT_GT(okPlace.left(), firstBox.center().x()) << "the button stands at the right";
    EXPECT_LE(okPlace.right(), firstBox.right()) << "the button does not pass the boxes' right edge";
}

TEST_F(SettingsWindowTest, TypedTextsAndTheTickComeBackInANewWindowAndAreStoredInGb18030)
{
    const QString typed[] = {QStringLiteral("雁禾商贸有限公司"), QStringLiteral("销售单"),
                             QStringLiteral("开户行：工商银行 No.1"), QStringLiteral("地址：北京市"),
                             QStringLiteral("谢谢惠顾")};
    QWidget* window = open();
    for (int i = 0; i < 5; ++i)
        typeInto(control<QLineEdit>(window, Boxes[i]), typed[i]);
    // With no file the box opens unticked, so this click ticks it.
    click(check(window));
    ok(window);
    expectSaved();
    EXPECT_TRUE(window->isVisible()) << "the window stays open after saving";

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(setting("home", Keys[i]), typed[i]) << Keys[i];
        // The GB18030 bytes must be in the file and the UTF-8 bytes must not. The two differ for
        // these texts because each one holds Chinese.
        EXPECT_TRUE(fileBytes().contains(text::toGb18030(typed[i]))) << Keys[i];
        EXPECT_FALSE(fileBytes().contains(typed[i].toUtf8())) << Keys[i] << " stored as UTF-8";
    }
    EXPECT_EQ(setting("xiaoshou", "zijian"), QStringLiteral("1"));

    // A second window reads the saved file, so it shows the typed texts and the tick.
    QWidget* again = open();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box(again, i), typed[i]) << Boxes[i];
    EXPECT_TRUE(check(again)->isChecked());
}

TEST_F(SettingsWindowTest, WithoutAFileTheBoxesAreEmptyAndSavingCreatesBothSections)
{
    // Each test starts with no config.ini in the fixture folder.
    ASSERT_FALSE(QFile::exists(context.settingsPath()));
    QWidget* window = open();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box(window, i), QString()) << Boxes[i];
    EXPECT_FALSE(check(window)->isChecked());
    ok(window);
    expectSaved();
    const QByteArray bytes = fileBytes();
    // Saving with every box empty still writes both sections and each key as "key=" with an empty
    // value.
    EXPECT_TRUE(bytes.contains("[home]"));
    EXPECT_TRUE(bytes.contains("[xiaoshou]"));
    for (const char* key : Keys)
        EXPECT_TRUE(bytes.contains(QByteArray(key) + "=")) << key;
    EXPECT_EQ(setting("xiaoshou", "zijian"), QStringLiteral("0"));
}

TEST_F(SettingsWindowTest, TheBoxShowsTheStoredStockDefaultAndClicksSaveItAsOneOrZero)
{
    struct Case {
        QByteArray stored;   // "" for no key
        bool ticked;         // as the window opens
        bool click;
        QString saved;
    };
    // Only "1" opens ticked, while "0", a missing key and "yes" all open unticked. The saved value
    // is 1 or 0 from the final tick, so a stored "yes" with no click saves "0".
    const Case cases[] = {{"1", true, false, QStringLiteral("1")}, {"1", true, true, QStringLiteral("0")},
                          {"0", false, true, QStringLiteral("1")}, {"0", false, false, QStringLiteral("0")},
                          {"", false, false, QStringLiteral("0")}, {"yes", false, false, QStringLiteral("0")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + (c.click ? " clicked" : ""));
        // A missing key is a file holding only the section header.
        putFile(c.stored.isEmpty() ? QByteArray("[xiaoshou]\n") : "[xiaoshou]\nzijian=" + c.stored + "\n");
        QWidget* window = open();
        EXPECT_EQ(check(window)->isChecked(), c.ticked);
        if (c.click)
            click(check(window));
        ok(window);
        EXPECT_EQ(setting("xiaoshou", "zijian"), c.saved);
        window->close();
    }
}

TEST_F(SettingsWindowTest, SavingKeepsSectionsAndKeysTheWindowDoesNotEdit)
{
    // 打印方式=0 in GBK, as a hand-edited file holds it.
    putFile("[home]\r\nhome1-1=old top\r\n\xb4\xf2\xd3\xa1\xb7\xbd\xca\xbd=0\r\n"
            "[printer]\r\nname=Bill-58\r\n[xiaoshou]\r\nzijian=1\r\nchaxunname-1=2\r\nchaxunname-2=4\r\n");
    QWidget* window = open();
    EXPECT_EQ(box(window, 0), QStringLiteral("old top"));
    clearAndType(control<QLineEdit>(window, Boxes[0]), QStringLiteral("新顶部"));
    ok(window);
    expectSaved();
    EXPECT_EQ(setting("home", "home1-1"), QStringLiteral("新顶部"));
    // The GBK-named key survives the rewrite and reads back by its Chinese name, so both the read
    // and the write keep its bytes.
    EXPECT_EQ(setting("home", "打印方式"), QStringLiteral("0"));
    EXPECT_EQ(setting("printer", "name"), QStringLiteral("Bill-58"));
    EXPECT_EQ(setting("xiaoshou", "chaxunname-1"), QStringLiteral("2"));
    EXPECT_EQ(setting("xiaoshou", "chaxunname-2"), QStringLiteral("4"));
    EXPECT_EQ(setting("xiaoshou", "zijian"), QStringLiteral("1"));
}

TEST_F(SettingsWindowTest, SavingChangesOnlyTheValuesOfTheWindowsKeys)
{
    // A hand-edited file in GBK with CR LF: a padded value of a key of its own, a blank line
    // between the sections and a comment after the last key.
    const QString before = QStringLiteral("[home]\r\nhome1-1=旧顶部\r\n自定义=  保留值  \r\nhome2-1=销售单\r\n"
                                          "home11-1=\r\nhome12-1=\r\nhome13-1=\r\n\r\n"
                                          "[xiaoshou]\r\nzijian=0\r\n; 结尾注释\r\n");
    // The file is written in GB18030, the encoding the window itself stores.
    putFile(text::toGb18030(before));
    QWidget* window = open();
    clearAndType(control<QLineEdit>(window, Boxes[0]), QStringLiteral("新顶部"));
    click(check(window));
    ok(window);
    expectSaved();
    // The expected file is the original with only the two values swapped. The padded value, the
    // blank line, the comment and every CR LF must come back unchanged.
    QString after = before;
    after.replace(QStringLiteral("旧顶部"), QStringLiteral("新顶部")).replace(QStringLiteral("zijian=0"), QStringLiteral("zijian=1"));
    // The byte comparison also catches differences that decode to the same text.
    EXPECT_EQ(text::fromGb18030(fileBytes()), after);
    EXPECT_EQ(fileBytes(), text::toGb18030(after));
}

// What the window was shown and nobody changed goes back byte for byte when another box is
// saved: a value longer than a read takes (shown cut), and a file whose lines end in CR alone.
TEST_F(SettingsWindowTest, AValueNobodyChangedIsSavedBackByteForByte)
{
    QString long2;
    // Builds a value of at least 500000 characters from numbered phrases, so no stretch of it
    // repeats.
    for (int i = 0; long2.size() < 500000; ++i)
        long2 += QStringLiteral("谢谢惠顾 %1 ").arg(i);
    struct Case {
        const char* what;
        QString before;
        QString shownFooter2; // as the box shows it
    };
    const Case cases[] = {
        {"a value longer than a read takes",
         QStringLiteral("[home]\r\nhome1-1=旧顶部\r\nhome2-1=\r\nhome11-1=\r\nhome12-1=") + long2
             + QStringLiteral("\r\nhome13-1=\r\n[xiaoshou]\r\nzijian=1\r\n"),
         text::fromGb18030(text::toGb18030(long2).left(10239))},
        {"lines ending in CR alone",
         QStringLiteral("[home]\rhome1-1=旧顶部\rhome2-1=销售单\rhome11-1=\rhome12-1=欢迎再次光临\rhome13-1=\r"
                        "[xiaoshou]\rzijian=1\r; 注释\r"),
         QStringLiteral("欢迎再次光临")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(text::toGb18030(c.before));
        messages.boxes.clear();
        QWidget* window = open();
        EXPECT_EQ(box(window, 0), QStringLiteral("旧顶部"));
        EXPECT_EQ(box(window, 3), c.shownFooter2);
        EXPECT_TRUE(check(window)->isChecked());
        clearAndType(control<QLineEdit>(window, Boxes[0]), QStringLiteral("新顶部"));
        ok(window);
        expectSaved();
        QString after = c.before;
        after.replace(QStringLiteral("旧顶部"), QStringLiteral("新顶部"));
        // EXPECT_TRUE on == prints only the message on failure, not the two half-megabyte byte
        // arrays.
        EXPECT_TRUE(fileBytes() == text::toGb18030(after)) << "the file holds only the one change";
        window->close();
    }
}

TEST_F(SettingsWindowTest, AUtf8FileWithoutAMarkShowsItsTextsAndStaysUtf8)
{
    const QString before = QStringLiteral("[home]\nhome1-1=雁禾商贸\nhome2-1=销售单\n[xiaoshou]\nzijian=1\n");
    // UTF-8 with no byte-order mark and LF line ends. The window must read it as UTF-8 and keep it
    // UTF-8 when saving.
    putFile(before.toUtf8());
    QWidget* window = open();
    EXPECT_EQ(box(window, 0), QStringLiteral("雁禾商贸"));
    EXPECT_EQ(box(window, 1), QStringLiteral("销售单"));
    clearAndType(control<QLineEdit>(window, Boxes[1]), QStringLiteral("送货单"));
    ok(window);
    expectSaved();
    const QByteArray bytes = fileBytes();
    // The first three lines, now holding the new value, must still be UTF-8 with LF.
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("[home]\nhome1-1=雁禾商贸\nhome2-1=送货单\n").toUtf8()))
        << bytes.toStdString();
    // No UTF-8 byte-order mark may be added.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    QWidget* again = open();
    EXPECT_EQ(box(again, 1), QStringLiteral("送货单"));
}

TEST_F(SettingsWindowTest, EachWindowReadsTheFileAsItIsWhenItOpens)
{
    // The file changes after the first window opens, yet that window keeps its texts. So each
    // window reads the file only when it opens.
    putFile("[home]\nhome2-1=first\n");
    QWidget* first = open();
    putFile("[home]\nhome2-1=second\n[xiaoshou]\nzijian=1\n");
    QWidget* second = open();
    EXPECT_EQ(box(first, 1), QStringLiteral("first"));
    EXPECT_EQ(box(second, 1), QStringLiteral("second"));
    EXPECT_TRUE(check(second)->isChecked());
}

TEST_F(SettingsWindowTest, OneOkWritesTheFileOnce)
{
    putFile("[home]\r\nhome1-1=old\r\n[other]\r\nanswer=42\r\n");
    QWidget* window = open();
    for (int i = 0; i < 5; ++i)
        clearAndType(control<QLineEdit>(window, Boxes[i]), QStringLiteral("文本%1").arg(i));
    click(check(window));
    // The watch starts after opening and typing, so only the write from OK is counted.
    FileWrites writes(folder.path());
    ok(window);
    expectSaved();
    // One write covers five texts and the tick, and the unrelated section other survives it.
    EXPECT_EQ(writes.of(QStringLiteral("config.ini")), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(setting("home", Keys[i]), QStringLiteral("文本%1").arg(i)) << Keys[i];
    EXPECT_EQ(setting("xiaoshou", "zijian"), QStringLiteral("1"));
    EXPECT_EQ(setting("other", "answer"), QStringLiteral("42"));
}

TEST_F(SettingsWindowTest, AFileThatCannotBeReadExactlyIsNotRewrittenAndTheSaveIsRefused)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    const Case cases[] = {
        {"a NUL byte in a key it does not know",
         QByteArray("[home]\r\nhome2-1=old\r\n[printer]\r\nna") + '\0' + "me=Bill-58\r\n[xiaoshou]\r\nzijian=1\r\n"},
        {"bytes that are no GB18030", "[home]\r\nhome2-1=old\r\nnote=\xff\xfe\x80\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(c.content);
        messages.boxes.clear();
        QWidget* window = open();
        // The home value still reads, so only the save is refused, not the opening.
        EXPECT_EQ(box(window, 1), QStringLiteral("old"));
        clearAndType(control<QLineEdit>(window, Boxes[1]), QStringLiteral("销售单"));
        ok(window);
        expectRefusedForTheFile();
        // The file must equal the exact bytes put in.
        EXPECT_EQ(fileBytes(), c.content) << "the file is left as it was";
        window->close();
    }
}

TEST_F(SettingsWindowTest, AFileThatCannotBeWrittenIsReportedInsteadOfSuccess)
{
    // Root ignores permissions, so the failures come from paths that cannot hold a file:
    // config.ini being a folder, and a program folder that is a plain file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));
    // A regular file is used as the program folder, so config.ini would have to go inside a file.
    const QString plainFile = folder.path() + QStringLiteral("/not-a-folder");
    QFile blocker(plainFile);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    data::AppContext elsewhere(plainFile);
    // The same typing and OK run against both contexts, and each must show the refusal box, never
    // the success box.
    for (data::AppContext* where : {&context, &elsewhere}) {
        SCOPED_TRACE(where->settingsPath().toStdString());
        messages.boxes.clear();
        auto* window = new app::SettingsWindow(*where, nullptr);
        window->show();
        typeInto(control<QLineEdit>(window, Boxes[1]), QStringLiteral("销售单"));
        ok(window);
        expectRefused();
    }
}

} // namespace
