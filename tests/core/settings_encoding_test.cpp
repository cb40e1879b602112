// Which encoding a settings file is read in. The program writes GB18030, and what it writes must
// read back as written, whatever the characters; a file an editor saved as UTF-8 still reads as
// UTF-8. The rule: a UTF-8 mark decides; otherwise bytes that read both ways are read the way
// that gives the likelier text, each character costing 1 for GB2312's common hanzi and
// punctuation, 2 for its other characters and 4 for any other beyond ASCII, but a marked Latin
// letter in a word of two or more ASCII letters nothing, and in the UTF-8 reading a character of
// U+0250-U+07FF (what GB18030's hanzi read as) 4; a tie goes to GB18030. A save keeps the
// encoding the file came in.

#include "support/database_fixture.h"

#include "data/settings.h"
#include "text/gb18030.h"
#include "text/ini_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Every character of GB2312's area: rows A1-F7, places A1-FE, without the empty places (GB18030
// fills 36 of GB2312's empty places, which are kept).
QStringList gb2312Characters()
{
    QStringList characters;
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            QByteArray bytes;
            bytes.append(char(lead)).append(char(trail));
            const QString c = text::fromGb18030(bytes);
            if (c.size() == 1 && !(c[0].unicode() >= 0xE000 && c[0].unicode() <= 0xF8FF)
                && text::toGb18030(c) == bytes)
                characters << c;
        }
    }
    return characters;
}

// A folder in memory where there is one: thousands of saves, each synced to the disk.
QString scratchFolder()
{
    return QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/yh-encoding-XXXXXX")
                                                       : QString();
}

class SettingsEncodingTest : public ::testing::Test {
protected:
    QString path() const { return dir.path() + QStringLiteral("/config.ini"); }
    void put(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString title() const { return data::Settings(path()).billTexts().title; }

    QTemporaryDir dir{scratchFolder().isEmpty() ? QDir::tempPath() + QStringLiteral("/yh-XXXXXX") : scratchFolder()};
};

TEST_F(SettingsEncodingTest, EveryGb2312CharacterTheProgramWritesReadsBackAsWritten)
{
    const QStringList characters = gb2312Characters();
    ASSERT_GE(characters.size(), 7445); // GB2312's 6,763 hanzi and 682 other signs
    const data::Settings settings(path());
    int wrong = 0;
    for (const QString& c : characters) {
        for (const QString& value : {c, c + c, QStringLiteral("谢谢惠顾") + c + QStringLiteral("欢迎再次光临！")}) {
            QFile::remove(path());
            ASSERT_TRUE(settings.writeWindowSettings({{}, value, {}, {}, {}}, true));
            if (title() != value && ++wrong <= 5)
                ADD_FAILURE() << "read back " << title().toStdString() << " for " << value.toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SettingsEncodingTest, BytesThatReadBothWaysReadAsTheLikelierText)
{
    struct Case {
        const char* bytes;
        bool bothWays; // the bytes are also whole GB18030 text
        const char* read;
    };
    const Case cases[] = {
        {"\xd0\xbb\xd0\xbb", true, "谢谢"},              // лл in UTF-8: Cyrillic costs 8, 谢谢 2
        {"\xe8\xb0\xa2\xe8\xb0\xa2", true, "谢谢"},    // 谢谢 in UTF-8 costs 2, 璋㈣阿 5
        {"\xe4\xb8\xad\xe6\x96\x87", true, "中文"},    // 2 against 10: 涓, and two GBK signs
        {"\xc2\xb7\xc2\xb7", true, "路路"},              // ·· in UTF-8: GB2312 signs, 2 against 2
        {"\xe4\xb8\xb0\xe4\xb8\xb0", true, "丰丰"},    // 2 against 4: three GB18030 characters
                                                     // that read as two common ones
        // Every non-ASCII character ambiguous: a single character, traditional ones, marked
        // Latin letters.
        {"\xcb\x87", true, "藝"},                       // ˇ in UTF-8: a tone mark 4, 藝 4, a tie
        {"\xce\x9b\xcf\x81", true, "螞蟻"},             // Λρ in UTF-8: 8 against 8
        {"\xcf\x81", true, "蟻"},                       // ρ: 4 against 4
        {"Caf\xc3\xa9", true, "Café"},                  // é in a Latin word 0, Caf茅 1
        {"M\xc3\xbcller", true, "Müller"},              // ü 0, M眉ller 1
        {"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e", true, "Crème brûlée"}, // 0 against 3
        {"\xc3\xa9", true, "茅"},                       // é alone is no word: 2 against 1
        {"A\xc3\xa9", true, "A茅"},                     // nor after one letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        const QByteArray value(c.bytes);
        EXPECT_EQ(text::toGb18030(text::fromGb18030(value)) == value, c.bothWays);
        put("[home]\r\nhome2-1=" + value + "\r\n");
        EXPECT_EQ(title(), QString::fromUtf8(c.read));
    }
}

TEST_F(SettingsEncodingTest, AFileAnEditorSavedAsUtf8ReadsAsUtf8AndASaveKeepsIt)
{
    const QString texts[] = {QStringLiteral("谢谢"), QStringLiteral("路"), QStringLiteral("谢谢惠顾，欢迎再次光临！"),
                             QStringLiteral("雁禾商贸 销售单 电话：0571-12345678"), QStringLiteral("中文")};
    const QByteArray mark("\xEF\xBB\xBF");
    for (const QString& text : texts) {
        for (const bool withMark : {false, true}) {
            SCOPED_TRACE(text.toStdString() + (withMark ? " with a mark" : " without a mark"));
            const QByteArray head = withMark ? mark : QByteArray();
            put(head + (QStringLiteral("[home]\r\nhome2-1=") + text + QStringLiteral("\r\n")).toUtf8());
            EXPECT_EQ(title(), text);
            ASSERT_TRUE(text::IniFile(path()).write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("顶部")));
            EXPECT_EQ(bytes(), head + (QStringLiteral("[home]\r\nhome2-1=") + text + QStringLiteral("\r\nhome1-1=顶部\r\n")).toUtf8());
        }
    }
}

TEST_F(SettingsEncodingTest, AGb18030FileStaysGb18030WhenSaved)
{
    // 谢谢 in GB18030 is d0 bb d0 bb, valid UTF-8 for лл.
    put(text::toGb18030(QStringLiteral("[home]\r\nhome13-1=谢谢\r\n")));
    EXPECT_EQ(data::Settings(path()).billTexts().footer3, QStringLiteral("谢谢"));
    ASSERT_TRUE(text::IniFile(path()).write(QStringLiteral("home"), QStringLiteral("home2-1"), QStringLiteral("路")));
    EXPECT_EQ(bytes(), text::toGb18030(QStringLiteral("[home]\r\nhome13-1=谢谢\r\nhome2-1=路\r\n")));
}

} // namespace
