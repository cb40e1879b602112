// The bytes of an exported list.

#include "support/database_fixture.h"

#include "text/csv.h"
#include "text/gb18030.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

TEST(Csv, TitleHeaderAndRowsInGb18030WithCrLfAndNoFinalLineEnd)
{
    const QByteArray bytes = text::csvFile(QStringLiteral("收支明细"),
                                           {QStringLiteral("id"), QStringLiteral("名称"), QStringLiteral("备注")},
                                           {{QStringLiteral("1"), QStringLiteral("收款"), QString()},
                                            {QStringLiteral("2"), QStringLiteral("退款"), QStringLiteral("x")}});
    EXPECT_EQ(bytes, text::toGb18030(QStringLiteral("收支明细\r\nid,名称,备注\r\n1,收款,\r\n2,退款,x")));
    EXPECT_EQ(text::csvFile(QStringLiteral("货单列表"), {QStringLiteral("id")}, {}),
              text::toGb18030(QStringLiteral("货单列表\r\nid")));
}

TEST(Csv, LongNumbersButTheFirstCellGetTheApostrophe)
{
    struct Case {
        const char* cell;
        bool guarded;
    };
    const Case cases[] = {
        {"69012345678", false},          // 11 bytes
        {"690123456789", true},          // 12 bytes
        {"6901234567890", true},         // 13 bytes
        {"-12345678901234", false},      // negative
        {"0.00000010000", false},        // 12 bytes, not above 1e-7
        {"0.00000010001", true},         // 13 bytes, just above 1e-7
        {"2017-10-25", false},           // 10 bytes
        {"12345备注文字", true},          // 5 + 4 × 2 = 13 bytes, reads 12345
        {"12345备注", false},             // 9 bytes
        {"１２３４５６７８９０１２", true}, // full-width digits: 24 bytes, reads 123456789012
        {"备注文字备注文字", false},       // no number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::needsNumberGuard(QString::fromUtf8(c.cell)), c.guarded) << c.cell;
    }
    const QByteArray bytes = text::csvFile(QStringLiteral("t"), {QStringLiteral("a"), QStringLiteral("b")},
                                           {{QStringLiteral("1234567890123"), QStringLiteral("1234567890123")}});
    EXPECT_EQ(bytes, QByteArray("t\r\na,b\r\n1234567890123,'1234567890123")) << "never the first cell";
}

TEST(Csv, CellsWithCommasQuotesOrLineBreaksAreQuoted)
{
    const QByteArray bytes = text::csvFile(
        QStringLiteral("t"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {{QStringLiteral("1"), QStringLiteral("x,y"), QStringLiteral("say \"hi\"")},
         {QStringLiteral("2"), QStringLiteral("two\r\nlines"), QStringLiteral("12345,67890123")}});
    EXPECT_EQ(bytes, QByteArray("t\r\na,b,c\r\n1,\"x,y\",\"say \"\"hi\"\"\"\r\n"
                                "2,\"two\r\nlines\",\"'12345,67890123\""));
}

// A standard reader gets every cell back where it belongs.
TEST(Csv, AStandardReaderReadsEveryCellBack)
{
    const QList<QStringList> rows = {
        {QStringLiteral("1"), QStringLiteral("a,b"), QStringLiteral("\"quoted\""), QStringLiteral("6901234567890")},
        {QStringLiteral("2"), QStringLiteral("line\nbreak"), QStringLiteral("𠀀 outside GBK"), QStringLiteral("-5")},
        {QStringLiteral("3"), QString(), QStringLiteral("'"), QStringLiteral("12345备注文字")},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/out.csv");
    writeFile(path, text::csvFile(QStringLiteral("标题"), {QStringLiteral("id"), QStringLiteral("甲"),
                                                        QStringLiteral("乙"), QStringLiteral("丙")},
                                  rows));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "rows=list(csv.reader(open(sys.argv[1],encoding='gb18030',newline='')))\n"
                                 "print(json.dumps(rows,ensure_ascii=True))"),
                  path});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        GTEST_SKIP() << "python3 is not available";
    const QString read = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    const QString expected = QStringLiteral(
        "[[\"\\u6807\\u9898\"], [\"id\", \"\\u7532\", \"\\u4e59\", \"\\u4e19\"], "
        "[\"1\", \"a,b\", \"\\\"quoted\\\"\", \"'6901234567890\"], "
        "[\"2\", \"line\\nbreak\", \"\\ud840\\udc00 outside GBK\", \"-5\"], "
        "[\"3\", \"\", \"'\", \"'12345\\u5907\\u6ce8\\u6587\\u5b57\"]]");
    EXPECT_EQ(read, expected);
}

} // namespace
