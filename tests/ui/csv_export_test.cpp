// Exporting a list to CSV: as shown, under its title, whole or not at all.

#include "support/fixtures.h"

#include "data/search/listing.h"
#include "text/gb18030.h"
#include "ui/csv_export.h"
#include "ui/list_fill.h"
#include "ui/multi_column_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QDate>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Every test starts with a three-column list of two rows: one cell holding a comma and one empty
// barcode cell.
class CsvExportTest : public AppTest {
protected:
    CsvExportTest()
    {
        list.setColumns({{QStringLiteral("id")}, {QStringLiteral("名称")}, {QStringLiteral("条形码")}});
        list.appendRow({QStringLiteral("1"), QStringLiteral("矿泉水, 大"), QStringLiteral("6901234567890")});
        list.appendRow({QStringLiteral("2"), QStringLiteral("饼干"), QString()});
    }
    // dialogs.answer is the path the file dialog hands back; an empty answer stands for Cancel.
    void exportAs(const QString& answer)
    {
        dialogs.answer = answer;
        ui::exportListToCsv(nullptr, QStringLiteral("货单列表"), &list);
    }

    ui::MultiColumnList list;
    // Each test gets its own temporary folder, deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(CsvExportTest, WritesTheListAsShownUnderItsTitleAndSaysSo)
{
    // After GB18030 decoding: title, header, then rows, joined by CRLF with no line break at the
    // end; the comma cell is quoted, the 13-digit barcode gets a leading apostrophe and the empty
    // cell stays empty.
    const QString expected = QStringLiteral("货单列表\r\nid,名称,条形码\r\n1,\"矿泉水, 大\",'6901234567890\r\n2,饼干,");
    struct Case {
        QString typed;
        QString written;
    };
    const Case cases[] = {{QStringLiteral("/abc"), QStringLiteral("/abc.csv")},
                          {QStringLiteral("/abc.csv"), QStringLiteral("/abc.csv")},
                          {QStringLiteral("/ABC.CSV"), QStringLiteral("/ABC.CSV")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Cleared each round so expectOnlyKitBox sees only this export's box.
        messages.boxes.clear();
        exportAs(dir.path() + c.typed);
        EXPECT_EQ(text::fromGb18030(contentOf(dir.path() + c.written)), expected);
        expectOnlyKitBox(messages, QStringLiteral("提醒 :YES"), QStringLiteral("导出货单列表成功！"),
                         QStringLiteral("关闭"));
    }
    // Confirms the name that already ended in .csv did not get a second suffix.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/abc.csv.csv")));
    EXPECT_EQ(dialogs.lastTitle, QStringLiteral("货单列表导出csv"));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("CSV文件|*.csv"));
    EXPECT_EQ(dialogs.lastSuffix, QStringLiteral("csv"));
    // The file offered: the list's name and the day, on the desktop.
    EXPECT_EQ(dialogs.lastFolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                      + QStringLiteral("/货单列表")
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".csv"));
}

TEST_F(CsvExportTest, CancelWritesNothingAndAFailureIsReported)
{
    exportAs(QString());
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A folder that does not exist makes the write fail, which is reported with the NO box.
    exportAs(dir.path() + QStringLiteral("/no such folder/abc"));
    expectOnlyKitBox(messages, QStringLiteral("提醒 :NO"), QStringLiteral("导出货单列表失败！"),
                     QStringLiteral("关闭"));

    // An empty list still writes its two heading lines.
    messages.boxes.clear();
    list.removeAllRows();
    exportAs(dir.path() + QStringLiteral("/empty"));
    EXPECT_EQ(text::fromGb18030(contentOf(dir.path() + QStringLiteral("/empty.csv"))),
              QStringLiteral("货单列表\r\nid,名称,条形码"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("提醒 :YES", "导出货单列表成功！")});
}

// A keyed list writes every row, read first; rows that cannot be read leave no file.
TEST_F(CsvExportTest, AKeyedListIsWrittenWholeOrNotAtAll)
{
    // 300 rows are more than one block of 256 in a keyed list, so the export must read past the
    // first block.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                        "insert into log(id,name,txt,time) select i, '名' || i, '行' || i, '' from n"));
    const QList<ui::ListField> fields{{QStringLiteral("id")}, {QStringLiteral("name")}, {QStringLiteral("txt")}};
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log order by id")),
        data::Sql(QStringLiteral("select id, name, txt from log where id in (select value from json_each(?))")));
    ui::fillList(&list, context.db, listing, fields);
    exportAs(dir.path() + QStringLiteral("/all"));
    const QStringList lines =
        text::fromGb18030(contentOf(dir.path() + QStringLiteral("/all.csv"))).split(QStringLiteral("\r\n"));
    // Two heading lines plus one line per row: 2 + 300 = 302.
    ASSERT_EQ(lines.size(), 2 + 300);
    EXPECT_EQ(lines[2], QStringLiteral("1,名1,行1"));
    EXPECT_EQ(lines.last(), QStringLiteral("300,名300,行300"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("提醒 :YES", "导出货单列表成功！")});

    messages.boxes.clear();
    // Refilled so that only the first block has been read; the rename then makes the row query
    // fail for the block still unread.
    ui::fillList(&list, context.db, listing, fields);
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("名1")) << "the first block read";
    exec(QStringLiteral("alter table log rename column txt to 内容"));
    exportAs(dir.path() + QStringLiteral("/part"));
    // The read-failure box is raised when events run, so they are processed before the boxes are
    // checked.
    QCoreApplication::processEvents();
    // No file is left when any row cannot be read, not even the part already read.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/part.csv")));
    EXPECT_EQ(messages.boxes, (QList<Box>{Box::kit("提醒 :NO", "导出货单列表失败！"),
                                          Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning)}));
}

} // namespace
