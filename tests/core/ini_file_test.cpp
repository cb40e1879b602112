// The settings file: GB18030 on disk, keys read fresh, unknown content kept, and the
// settings read from it by the windows.

#include "support/database_fixture.h"

#include "data/settings.h"
#include "text/gb18030.h"
#include "text/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Exercises text::IniFile and data::Settings against config.ini in a temporary directory for each
// test. put writes raw bytes and bytes reads them back, so a test can set up an exact encoding and
// line ends and then check exactly what a write left. ini() builds a new IniFile on that path for
// each call, so nothing is held between calls except the file itself. The tests cover encoding
// (GB18030 for new text, UTF-8 with or without a mark), lookup without regard to case, writes that
// keep all other content and layout byte for byte, and refusal to rewrite a file that cannot be
// decoded exactly. They also cover the value length limit and the Settings accessors built on
// these keys.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.path() + QStringLiteral("/config.ini"); }
    // A missing or unreadable file reads as an empty QByteArray instead of failing the test.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Truncate drops any earlier, longer content. ASSERT_TRUE in a void helper returns from this
    // helper only, so the test goes on after a failed open.
    void put(const QByteArray& content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // A new object for each call, so every read or write starts from what is on disk.
    text::IniFile ini() const { return text::IniFile(path()); }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, MissingFileReadsEmptyAndWritingCreatesFileAndSection)
{
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home1-1")), QString());
    // Reading a missing file must leave it missing. Only a write creates it.
    EXPECT_FALSE(QFile::exists(path())) << "reading must not create the file";
    // A write creates both the file and the missing section.
    ASSERT_TRUE(ini().write(QStringLiteral("xiaoshou"), QStringLiteral("zijian"), QStringLiteral("1")));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QStringLiteral("1"));
    EXPECT_TRUE(bytes().contains("[xiaoshou]"));
    EXPECT_TRUE(bytes().contains("zijian=1"));
}

TEST_F(IniFileTest, WritesGb18030AndReadsBackEveryCharacter)
{
    // GBK characters, full-width forms, and characters only GB18030 can hold.
    const QString values[] = {QStringLiteral("雁禾商贸 销售单"), QStringLiteral("电话：０１２３"),
                              QStringLiteral("€ 𠀀 ㊣"), QStringLiteral("a=b;c#d")};
    for (const QString& value : values) {
        ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home2-1"), value));
        EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home2-1")), value);
        // The file must hold the value's GB18030 encoding. The last value shows that '=', ';' and
        // '#' inside a value survive a write and a read.
        EXPECT_TRUE(bytes().contains(text::toGb18030(value))) << value.toStdString();
    }
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home2-1"), QStringLiteral("销售单")));
    EXPECT_TRUE(bytes().contains("home2-1=\xcf\xfa\xca\xdb\xb5\xa5")) << "GBK bytes of 销售单";
    // The UTF-8 form must be absent, so the GB18030 bytes are not just present alongside it.
    EXPECT_FALSE(bytes().contains(QStringLiteral("销售单").toUtf8()));
}

TEST_F(IniFileTest, ReadsAFileWrittenByWindowsInGbkWithCrLf)
{
    // Raw GBK bytes with CR LF line ends, and an upper-case section and key.
    put("[HOME]\r\nHome2-1=\xcf\xfa\xca\xdb\xb5\xa5\r\n\xb4\xf2\xd3\xa1\xb7\xbd\xca\xbd=0\r\n"
        "[xiaoshou]\r\nzijian=1\r\n");
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("销售单"))
        << "sections and keys compare without regard to case";
    // A key stored as GBK bytes is found by its Unicode name.
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("打印方式")), QStringLiteral("0"));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QStringLiteral("1"));
}

TEST_F(IniFileTest, WritingKeepsSectionsKeysAndValuesItDoesNotKnow)
{
    put("[home]\r\nhome1-1=old\r\n\xb4\xf2\xd3\xa1\xb7\xbd\xca\xbd=0\r\n"
        "[other]\r\nanswer=42\r\n[xiaoshou]\r\nchaxunname-2=3\r\n");
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("新")));
    ASSERT_TRUE(ini().write(QStringLiteral("xiaoshou"), QStringLiteral("zijian"), QStringLiteral("0")));
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home1-1")), QStringLiteral("新"));
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("打印方式")), QStringLiteral("0"));
    EXPECT_EQ(ini().read(QStringLiteral("other"), QStringLiteral("answer")), QStringLiteral("42"));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("chaxunname-2")), QStringLiteral("3"));
    // Exactly one occurrence of the name shows the existing line was rewritten and not added
    // again.
    EXPECT_EQ(bytes().count("home1-1"), 1) << "a key is replaced, not repeated";
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    // One object is used for both reads, so it must not cache the file's content.
    const text::IniFile file = ini();
    put("[home]\nhome2-1=first\n");
    EXPECT_EQ(file.read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("first"));
    put("[home]\nhome2-1=second\n");
    EXPECT_EQ(file.read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("second"));
}

TEST_F(IniFileTest, ALineBreakInAValueCannotWriteAnotherKey)
{
    // The value holds LF and CR LF followed by text shaped like a section and key.
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home13-1"),
                            QStringLiteral("thanks\n[xiaoshou]\r\nzijian=1")));
    // No separate [xiaoshou] key appears after the write.
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QString());
    // Only the start of the value is fixed by this test. What the line breaks become is left open.
    EXPECT_TRUE(ini().read(QStringLiteral("home"), QStringLiteral("home13-1")).startsWith(QStringLiteral("thanks")));
}

TEST_F(IniFileTest, LongValuesAreReadUpTo10239BytesWithoutABrokenCharacter)
{
    struct Case {
        QString value;
        QString expected;
    };
    const Case cases[] = {
        {QString(12000, QLatin1Char('a')), QString(10239, QLatin1Char('a'))},
        {QString(10239, QLatin1Char('b')), QString(10239, QLatin1Char('b'))},
        // Two bytes each in GB18030: 10,239 bytes end inside the 5,120th character.
        {QString(6000, QChar(0x5355)), QString(5119, QChar(0x5355))},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), c.value));
        const QString read = ini().read(QStringLiteral("home"), QStringLiteral("home1-1"));
        // The size is checked first so that a length mismatch is reported on its own.
        EXPECT_EQ(read.size(), c.expected.size());
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenReportsFailure)
{
    // The test may run as root, which ignores permissions: make the path itself unusable.
    QFile blocker(dir.path() + QStringLiteral("/plainfile"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a regular file as if it were a directory, so no file can be made
    // there.
    EXPECT_FALSE(text::IniFile(blocker.fileName() + QStringLiteral("/config.ini"))
                     .write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("x")));
    // config.ini is now a directory, so the fixture's own path cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("config.ini")));
    EXPECT_FALSE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("x")));
}

TEST_F(IniFileTest, AFileWithAUtf8MarkIsReadAsUtf8AndWrittenBackTheSameWay)
{
    const QByteArray mark("\xEF\xBB\xBF");
    // The mark comes first and the rest is UTF-8 with CR LF.
    put(mark + QStringLiteral("[home]\r\nhome2-1=销售单\r\n[xiaoshou]\r\nzijian=1\r\n").toUtf8());
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("销售单"))
        << "the mark is no part of the first section's name";
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("新顶部")));
    // A write keeps exactly one mark at the start. It writes the new value in UTF-8 and adds it to
    // the existing [home] section.
    EXPECT_TRUE(bytes().startsWith(mark));
    EXPECT_EQ(bytes().count(mark), 1);
    EXPECT_TRUE(bytes().contains(QStringLiteral("home1-1=新顶部").toUtf8()));
    EXPECT_TRUE(bytes().contains(QStringLiteral("home2-1=销售单").toUtf8()));
    EXPECT_FALSE(bytes().contains(text::toGb18030(QStringLiteral("销售单"))));
    EXPECT_EQ(bytes().count("[home]"), 1) << "one [home] section, not a second one";
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home1-1")), QStringLiteral("新顶部"));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QStringLiteral("1"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadExactlyIsNeverRewritten)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    // Each file here cannot be decoded and re-encoded to the same bytes.
    const Case cases[] = {
        {"a NUL byte in a key it does not know",
         QByteArray("[printer]\nna") + '\0' + "me=Bill-58\n[home]\nhome2-1=T\n[xiaoshou]\nzijian=1\n"},
        {"a byte that is no GB18030", "[home]\nhome2-1=T\n[other]\nkey=\xff\xfe\n"},
        {"a character cut off at the end", "[home]\nhome2-1=T\nlast=\x81\x30"},
        {"a UTF-8 file with bytes that are no UTF-8", "\xEF\xBB\xBF[home]\nhome2-1=T\nkey=\xc3\x28\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.content);
        // Keys that decode still read normally.
        EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("T"))
            << "what can be read is still read";
        // write returns a result with a status field; other tests use the same result as a truth
        // value. Here the status must be UnkeptBytes.
        EXPECT_EQ(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("x")).status,
                  text::IniFile::WriteResult::UnkeptBytes);
        // Settings' combined write reports the same status for the same file.
        EXPECT_EQ(data::Settings(path()).writeWindowSettings({}, true).status,
                  text::IniFile::WriteResult::UnkeptBytes);
        EXPECT_EQ(bytes(), c.content) << "the file is left as it was";
    }
}

TEST_F(IniFileTest, AWriteChangesOnlyTheValuesItSets)
{
    struct Case {
        const char* what;
        QString before;
        QList<text::IniFile::Entry> entries;
        QString after;
    };
    // Builds an Entry {section, key, value} from UTF-8 literals.
    const auto set = [](const char* section, const char* key, const char* value) {
        return text::IniFile::Entry{QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value)};
    };
    // Each case gives the file before, the entries written, and the whole file expected after.
    // Every byte outside the values written must stay as it was.
    const Case cases[] = {
        {"CR LF, a comment after the last key and another key's padded value",
         QStringLiteral("[home]\r\nhome1-1=旧\r\n自定义=  保留值  \r\n\r\n[xiaoshou]\r\nzijian=0\r\n; 结尾注释\r\n"),
         {set("home", "home1-1", "新"), set("xiaoshou", "zijian", "1")},
         QStringLiteral("[home]\r\nhome1-1=新\r\n自定义=  保留值  \r\n\r\n[xiaoshou]\r\nzijian=1\r\n; 结尾注释\r\n")},
        {"the blanks around the written value stay",
         QStringLiteral("[home]\r\n  home1-1 =  old\t \r\n"), {set("home", "home1-1", "new")},
         QStringLiteral("[home]\r\n  home1-1 =  new\t \r\n")},
        {"an empty value is filled in place",
         QStringLiteral("[home]\nhome1-1=\nhome2-1=   \n"),
         {set("home", "home1-1", "a"), set("home", "home2-1", "b")},
         QStringLiteral("[home]\nhome1-1=a\nhome2-1=   b\n")},
        {"a new key goes after the section's last key, before its comments and blank lines",
         QStringLiteral("[home]\r\nhome1-1=x\r\n; 注释\r\n\r\n[xiaoshou]\r\nzijian=1\r\n"),
         {set("home", "home2-1", "销售单")},
         QStringLiteral("[home]\r\nhome1-1=x\r\nhome2-1=销售单\r\n; 注释\r\n\r\n[xiaoshou]\r\nzijian=1\r\n")},
        {"a new section goes at the end with the file's line ends and no blank line",
         QStringLiteral("[home]\r\nhome1-1=x\r\n"), {set("xiaoshou", "zijian", "1")},
         QStringLiteral("[home]\r\nhome1-1=x\r\n[xiaoshou]\r\nzijian=1\r\n")},
        {"a file without a last line end keeps having none",
         QStringLiteral("[home]\nhome1-1=x"), {set("home", "home2-1", "y"), set("printer", "name", "z")},
         QStringLiteral("[home]\nhome1-1=x\nhome2-1=y\n[printer]\nname=z")},
        {"lines ending in CR alone are lines, and a new key ends so too",
         QStringLiteral("[home]\rhome1-1=x\r[xiaoshou]\rzijian=0\r"), {set("home", "home2-1", "y")},
         QStringLiteral("[home]\rhome1-1=x\rhome2-1=y\r[xiaoshou]\rzijian=0\r")},
        {"sections and keys keep their own spelling",
         QStringLiteral("[HOME]\nHome1-1=x\n"), {set("home", "home1-1", "y")},
         QStringLiteral("[HOME]\nHome1-1=y\n")},
        {"a key given twice: the first, which is read, is set; the second stays",
         QStringLiteral("[a]\nk=first\nK=second\n"), {set("a", "k", "new")},
         QStringLiteral("[a]\nk=new\nK=second\n")},
        {"a line that is no key stays",
         QStringLiteral("[home]\nnoequals line\nhome1-1=x\n[bad\n"), {set("home", "home1-1", "y")},
         QStringLiteral("[home]\nnoequals line\nhome1-1=y\n[bad\n")},
        {"a section given twice is one",
         QStringLiteral("[home]\na=1\n[other]\nb=2\n[home]\nhome1-1=x\n"),
         {set("home", "home1-1", "y"), set("home", "c", "3")},
         QStringLiteral("[home]\na=1\nc=3\n[other]\nb=2\n[home]\nhome1-1=y\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting text is stored in GB18030, the encoding new files get.
        put(text::toGb18030(c.before));
        // Passing a list of entries writes them all in one call.
        ASSERT_TRUE(ini().write(c.entries));
        // Checking the decoded text gives a readable diff, and checking the raw bytes then
        // confirms the encoding.
        EXPECT_EQ(text::fromGb18030(bytes()), c.after);
        EXPECT_EQ(bytes(), text::toGb18030(c.after));
        // Every value written must read back as written.
        for (const text::IniFile::Entry& entry : c.entries)
            EXPECT_EQ(ini().read(entry.section, entry.key), entry.value);
    }
}

TEST_F(IniFileTest, AUtf8FileWithoutAMarkIsReadAndWrittenAsUtf8)
{
    // UTF-8 without a mark and with non-ASCII content.
    put(QStringLiteral("[home]\r\nhome2-1=销售单\r\n; 注释\r\n[xiaoshou]\r\nzijian=1\r\n").toUtf8());
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home2-1")), QStringLiteral("销售单"));
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("新顶部")));
    // The new key goes after the section's last key, before its comment, and the file stays UTF-8
    // with no mark added.
    EXPECT_EQ(bytes(), QStringLiteral("[home]\r\nhome2-1=销售单\r\nhome1-1=新顶部\r\n; 注释\r\n[xiaoshou]\r\nzijian=1\r\n")
                           .toUtf8())
        << "UTF-8, and no mark added";
    // ASCII alone is the same in both: new text then goes in GB18030, as in a new file.
    put("[home]\nhome1-1=x\n");
    ASSERT_TRUE(ini().write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("销售单")));
    EXPECT_EQ(bytes(), "[home]\nhome1-1=" + text::toGb18030(QStringLiteral("销售单")) + "\n");
    EXPECT_EQ(ini().read(QStringLiteral("home"), QStringLiteral("home1-1")), QStringLiteral("销售单"));
}

TEST_F(IniFileTest, AKeyGivenTwiceReadsItsFirstValue)
{
    put("[a]\nk=first\nk=second\n");
    // Reads return the first of two equal keys, which is also the one a write changes.
    EXPECT_EQ(ini().read(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("first"));
}

TEST_F(IniFileTest, TheWindowsSettingsAreWrittenInOneGo)
{
    put("[home]\r\nhome1-1=old\r\n[other]\r\nanswer=42\r\n");
    const data::BillTexts texts{QStringLiteral("顶部"), QStringLiteral("销售单"), QStringLiteral("下1"),
                                QStringLiteral("下2"), QStringLiteral("下3")};
    // The last argument sets stock decrement. All values go in one write, and [other] must survive
    // it.
    ASSERT_TRUE(data::Settings(path()).writeWindowSettings(texts, true));
    // BillTexts holds top, title and three footers, and the values are read back through a new
    // Settings.
    const data::BillTexts back = data::Settings(path()).billTexts();
    EXPECT_EQ(back.top, texts.top);
    EXPECT_EQ(back.title, texts.title);
    EXPECT_EQ(back.footer1, texts.footer1);
    EXPECT_EQ(back.footer2, texts.footer2);
    EXPECT_EQ(back.footer3, texts.footer3);
    EXPECT_TRUE(data::Settings(path()).stockDecrement());
    EXPECT_EQ(ini().read(QStringLiteral("other"), QStringLiteral("answer")), QStringLiteral("42"));
}

// The settings the windows read.

TEST_F(IniFileTest, SettingsWithoutAFileAreEmptyAndOff)
{
    const data::Settings settings(path());
    const data::BillTexts texts = settings.billTexts();
    for (const QString& text : {texts.top, texts.title, texts.footer1, texts.footer2, texts.footer3})
        EXPECT_EQ(text, QString());
    EXPECT_FALSE(settings.printPreview());
    EXPECT_FALSE(settings.stockDecrement());
    EXPECT_EQ(settings.pickerField(data::PickerKind::Member), 0);
    EXPECT_EQ(settings.pickerField(data::PickerKind::Goods), 0);
}

TEST_F(IniFileTest, SettingsReadTheirKeys)
{
    // home1-1 is the top text, home2-1 the title, and home11-1 to home13-1 the three footers.
    put("[home]\nhome1-1=T\nhome2-1=N\nhome11-1=F1\nhome12-1=F2\nhome13-1=F3\n");
    const data::BillTexts texts = data::Settings(path()).billTexts();
    EXPECT_EQ(texts.top, QStringLiteral("T"));
    EXPECT_EQ(texts.title, QStringLiteral("N"));
    EXPECT_EQ(texts.footer1, QStringLiteral("F1"));
    EXPECT_EQ(texts.footer2, QStringLiteral("F2"));
    EXPECT_EQ(texts.footer3, QStringLiteral("F3"));
}

TEST_F(IniFileTest, PrintPreviewAndStockDecrementTakeOnlyTheirOneValue)
{
    struct Case {
        QByteArray value;
        bool preview;
        bool decrement;
    };
    // Print preview is on only for the exact text "0", and stock decrement only for the exact text
    // "1". The texts "00", "", "yes" and "2" turn both off.
    const Case cases[] = {{"0", true, false}, {"1", false, true}, {"", false, false},
                          {"00", false, false}, {"yes", false, false}, {"2", false, false}};
    for (const Case& c : cases) {
        // The print-preview key in [home] is given as raw bytes. The same value goes to both keys.
        put("[home]\n\xb4\xf2\xd3\xa1\xb7\xbd\xca\xbd=" + c.value + "\n[xiaoshou]\nzijian=" + c.value + "\n");
        const data::Settings settings(path());
        EXPECT_EQ(settings.printPreview(), c.preview) << c.value.toStdString();
        EXPECT_EQ(settings.stockDecrement(), c.decrement) << c.value.toStdString();
    }
}

TEST_F(IniFileTest, StockDecrementWritesOneOrZero)
{
    const data::Settings settings(path());
    // Stock decrement is stored as "1" or "0" under [xiaoshou] zijian, and reads back through the
    // same object.
    ASSERT_TRUE(settings.writeStockDecrement(true));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QStringLiteral("1"));
    EXPECT_TRUE(settings.stockDecrement());
    ASSERT_TRUE(settings.writeStockDecrement(false));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("zijian")), QStringLiteral("0"));
    EXPECT_FALSE(settings.stockDecrement());
}

TEST_F(IniFileTest, PickerFieldsAreTheNumericValueOfTheirText)
{
    struct Case {
        QString text;
        int field;
    };
    // The leading number is taken: a leading blank is skipped, a full-width digit counts, trailing
    // text is ignored and "1.9" gives 1. Text with no leading digit, or no text at all, gives 0.
    const Case cases[] = {{QStringLiteral("2"), 2}, {QStringLiteral(" 3"), 3}, {QStringLiteral("４"), 4},
                          {QStringLiteral("2abc"), 2}, {QStringLiteral("1.9"), 1}, {QStringLiteral("abc"), 0},
                          {QString(), 0}};
    for (const Case& c : cases) {
        // The Member picker field is read from [xiaoshou] chaxunname-1.
        ASSERT_TRUE(ini().write(QStringLiteral("xiaoshou"), QStringLiteral("chaxunname-1"), c.text));
        EXPECT_EQ(data::Settings(path()).pickerField(data::PickerKind::Member), c.field) << c.text.toStdString();
    }
}

TEST_F(IniFileTest, PickerFieldsAreWrittenAsDecimalTextUnderTheirOwnKeys)
{
    const data::Settings settings(path());
    // Member writes chaxunname-1 and Goods writes chaxunname-2, both as decimal text.
    ASSERT_TRUE(settings.writePickerField(data::PickerKind::Member, 3));
    ASSERT_TRUE(settings.writePickerField(data::PickerKind::Goods, 4));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("chaxunname-1")), QStringLiteral("3"));
    EXPECT_EQ(ini().read(QStringLiteral("xiaoshou"), QStringLiteral("chaxunname-2")), QStringLiteral("4"));
    EXPECT_EQ(settings.pickerField(data::PickerKind::Member), 3);
    EXPECT_EQ(settings.pickerField(data::PickerKind::Goods), 4);
    // Writing 0 to Goods leaves Member's value as it was.
    ASSERT_TRUE(settings.writePickerField(data::PickerKind::Goods, 0));
    EXPECT_EQ(settings.pickerField(data::PickerKind::Goods), 0);
    EXPECT_EQ(settings.pickerField(data::PickerKind::Member), 3);
}

} // namespace
