// Sale entry's 打印 and 打印预览: the checks in their order, the template loaded on every run,
// preview or print as the button and the settings say, the pages as the preview shows them,
// a failed print reported, and the bill read back from Qt's PDF and from a CUPS PDF printer.

#include "sale_fixture.h"

#include "data/sale.h"
#include "sales/bill_print.h"
#include "support/pdf_pages.h"
#include "text/ini_file.h"
#include "ui/multi_column_list.h"
#include "ui/print_grid.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace testing_support;

namespace {

// Rows of one page of the delivered template; cellOf maps page p, row r to filled row (p - 1) * 13
// + r.
constexpr int TemplateRows = 13;
// About 2.835 points per millimetre. Template margins, widths and heights are taken as
// millimetres, and PDF word boxes are in points.
constexpr double PointsPerMm = 72 / 25.4;

// Every print preview that opens: its page count as shown, then it is closed as the operator
// closes it, or its print button pressed. Any other dialog it opens is recorded and closed.
class PreviewWatch {
public:
    enum class Then { Close, Print };
    // Polls the top-level widgets every 10 ms. A preview is handled only while it is the active
    // modal widget, so the timer does its work inside the preview's modal loop. With Then::Print
    // but no print action found, it still rejects the preview.
    explicit PreviewWatch(Then then = Then::Close)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, then] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible()) {
                    // Skipping keeps the preview from being counted again, or pressed twice, while
                    // its print runs.
                    if (QApplication::activeModalWidget() != preview)
                        continue; // the print under way shows its progress
                    auto* pages = preview->findChild<QPrintPreviewWidget*>();
                    // Records -1 when the dialog holds no preview widget; the tests expect one
                    // entry per preview.
                    shownPages << (pages ? pages->pageCount() : -1);
                    QAction* print = ui::previewPrintAction(*preview);
                    if (then == Then::Print && print)
                        print->trigger();
                    else
                        preview->reject();
                } else if (auto* dialog = qobject_cast<QDialog*>(widget);
                           dialog && dialog->isVisible() && !qobject_cast<QProgressDialog*>(dialog)
                           && dialog->parentWidget() && qobject_cast<QPrintPreviewDialog*>(dialog->parentWidget())) {
                    // Only visible dialogs whose parent is a print preview, progress dialogs left
                    // out, are recorded by class name and rejected. So a dialog opened by the
                    // print action cannot hold the test up, and the tests can expect none.
                    otherDialogs << QString::fromLatin1(dialog->metaObject()->className());
                    dialog->reject();
                }
            }
        });
        // Polling starts at construction and ends when the watch is destroyed with its timer. That
        // is why tests put a watch in braces before the next run.
        timer_.start();
    }
    // One entry per handled preview, in order; an empty list means no preview opened.
    QList<int> shownPages;
    QStringList otherDialogs;

private:
    QTimer timer_;
};

// A plain message box as the program should show it: caption, text, icon and buttons.
struct ExpectedBox {
    const char* caption;
    const char* text;
    ui::Icon icon;
    ui::PlainButtons buttons;
};

void expectPlainBoxes(const ScriptedMessages& messages, const QList<ExpectedBox>& expected)
{
    // The count is asserted first, with every box text joined by '|' in the message. A missing or
    // extra box therefore stops the test before the loop indexes past either list.
    ASSERT_EQ(messages.boxes.size(), expected.size()) << messages.texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < expected.size(); ++i) {
        const Box& box = messages.boxes[i];
        EXPECT_EQ(box.kind, Box::Kind::Plain);
        EXPECT_EQ(box.title, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(box.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(box.icon, expected[i].icon) << box.text.toStdString();
        EXPECT_EQ(box.plainButtons, expected[i].buttons) << box.text.toStdString();
    }
}

// The question asked before every preview or print; Cancel at this question stops the run.
const ExpectedBox Ready = {"准备", "是否准备打印账单！", ui::Icon::Information, ui::PlainButtons::OkCancel};

// The delivered bill template, as the program folder receives it.
QByteArray deliveredTemplate()
{
    // Read from the source tree; the fixture writes it to the program's template path before every
    // test.
    return contentOf(QStringLiteral(SOURCE_DIR "/assets/dyjz.grd"));
}

// Where cell (row, column) of a printed page stands on the page, in points: its block at the
// table's margins (the delivered template fits its paper, so nothing is scaled).
QRectF cellBox(const text::GridTable& table, int row, int column)
{
    // Uses the merged block at the cell, so any cell of a merge maps to the whole block. Left is
    // the left margin plus the widths of the columns before the block; top is the top margin plus
    // the heights of rows 1 to row - 1. Both are then turned from millimetres into points. For
    // example, a 5 mm margin and columns of 20 and 30 mm put column 3 at 55 mm, about 155.9
    // points. Rows are page-local, so every page is measured with page 1's geometry.
    const text::CellRange range = table.rangeAt(row, column);
    const QMarginsF margins = table.getTablePrintSettings().margins;
    double left = margins.left();
    for (int c = 1; c < range.column; ++c)
        left += table.getTableColumnWidth(c);
    double right = left;
    for (int c = range.column; c <= range.lastColumn(); ++c)
        right += table.getTableColumnWidth(c);
    const double top = margins.top() + table.height(1, range.row - 1);
    const double bottom = top + table.height(range.row, range.rows);
    return QRectF(QPointF(left, top) * PointsPerMm, QPointF(right, bottom) * PointsPerMm);
}

// Whether a word with this text stands inside the cell on that page.
bool wordInCell(const PdfPage& page, const text::GridTable& table, const QString& word, int row, int column)
{
    // A word matches only if its whole text equals the given text and the centre of its box falls
    // inside the cell's block.
    const QRectF box = cellBox(table, row, column);
    for (const PdfWord& w : page.words)
        if (w.text == word && box.contains(w.box.center()))
            return true;
    return false;
}

class BillPrintTest : public SaleTest {
protected:
    // Writes the delivered template before every test to the path the program loads it from, so a
    // test that changes or removes it cannot affect the next.
    BillPrintTest() { writeFile(context.billTemplatePath(), deliveredTemplate()); }

    // A goods line as the line item editor appends it.
    static QStringList line(int n, const QString& quantity, const QString& amount)
    {
        // Eleven cells in the order the line item editor uses: 0 number, 1 barcode (690000000 then
        // n padded to four digits), 2 name, 3 size, 4 unit, 5 quantity, 6 to 8 fixed figures, 9
        // amount, 10 an empty remark. The tests read cells 1, 2, 5, 9 and 10.
        return {QString::number(n), QStringLiteral("690000000%1").arg(n, 4, 10, QLatin1Char('0')),
                QStringLiteral("商品%1").arg(n), QStringLiteral("大号"), QStringLiteral("箱"), quantity,
                QStringLiteral("9.9"), QStringLiteral("100"), QStringLiteral("9.9"), amount, QString()};
    }
    // Six lines: page sums 8 and 18.75 on the first page, the sale's 15 and 88.85 on the second.
    static QList<QStringList> sixLines()
    {
        const char* const figures[][2] = {{"2", "12.5"}, {"3", "3.25"}, {"1", "1"},
                                          {"1", "1"},    {"1", "1"},    {"7", "70.1"}};
        QList<QStringList> lines;
        for (int n = 0; n < 6; ++n)
            lines << line(n + 1, QString::fromUtf8(figures[n][0]), QString::fromUtf8(figures[n][1]));
        return lines;
    }
    sales::SaleEntryWindow* saleWith(const QList<QStringList>& lines, const QString& customer = QStringLiteral("李明"))
    {
        // A new sale entry window with the customer, phone and address set, then one appended
        // goods line per cell list.
        sales::SaleEntryWindow* entry = openSaleEntry();
        entry->setCustomer(customer, 1, QStringLiteral("13800138000"), QStringLiteral("文三路90号"));
        for (const QStringList& cells : lines)
            entry->appendLine(goodsLine(cells));
        return entry;
    }
    void setHome(const QString& key, const QString& value)
    {
        // Writes key = value into the home section of the program's settings file, where the bill
        // texts and 打印方式 are read from.
        text::IniFile(context.settingsPath()).write(QStringLiteral("home"), key, value);
    }
    void print(QWidget* entry) { click(control<QPushButton>(entry, "按钮_打印")); }
    void preview(QWidget* entry) { click(control<QPushButton>(entry, "按钮_打印预览")); }
    // The filled pages the grid prints, and one page's cell.
    static const text::GridTable& pages(QWidget* entry)
    {
        // The table of the data source named 数据源1, which grid 表格1 prints. The find result is used
        // without a null check, so the window must own that source.
        return entry->findChild<ui::GridDataSource*>(QStringLiteral("数据源1"))->table;
    }
    static QString cellOf(QWidget* entry, int page, int row, int column)
    {
        // Page and row are 1-based, and the row is counted within the page.
        return pages(entry).cellText((page - 1) * TemplateRows + row, column);
    }
    // Today's bill number prefix followed by 1: the number the tests expect on a bill that is not
    // stored.
    static QString proposedNumber() { return data::billNumberPrefix(QDate::currentDate()) + QStringLiteral("1"); }
};

TEST_F(BillPrintTest, PreviewOfSixLinesAsksFirstThenShowsTwoPagesOfTheUnstoredBill)
{
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    PreviewWatch watch;
    preview(entry);
    expectPlainBoxes(messages, {Ready});
    // One preview, showing two pages for six lines.
    EXPECT_EQ(watch.shownPages, QList<int>{2});
    EXPECT_EQ(entry->findChild<ui::Grid*>(QStringLiteral("表格1"))->dataSourceName(), QStringLiteral("数据源1"));
    ASSERT_EQ(pages(entry).getTableRowCount(), 2 * TemplateRows);
    EXPECT_EQ(pages(entry).getTablePrintSettings().paper, text::paper::Chou4Rotated);

    const QDate today = QDate::currentDate();
    // Year, month and day without padding, joined by hyphens, as row 3 shows the sale date.
    const QString date = QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(cellOf(entry, page, 3, 1), QStringLiteral("客户名称：李明"));
        EXPECT_EQ(cellOf(entry, page, 3, 5), QStringLiteral("时间：") + date + QStringLiteral("   仓库：总仓库"));
        EXPECT_EQ(cellOf(entry, page, 3, 9), QStringLiteral("NO.") + proposedNumber()) << "the proposed number";
        EXPECT_EQ(cellOf(entry, page, 11, 8), QStringLiteral("制单：") + context.user.name + QStringLiteral("  打印：")
                                                   + sales::billPrintDate(today));
    }
    EXPECT_EQ(cellOf(entry, 1, 5, 1), sixLines()[0][1]);
    EXPECT_EQ(cellOf(entry, 1, 9, 10), sixLines()[4][10]);
    EXPECT_EQ(cellOf(entry, 1, 10, 1), QStringLiteral("本页小计"));
    EXPECT_EQ(cellOf(entry, 1, 10, 5), QStringLiteral("8"));
    EXPECT_EQ(cellOf(entry, 1, 10, 9), QStringLiteral("18.75"));
    EXPECT_EQ(cellOf(entry, 2, 5, 2), QStringLiteral("商品6"));
    EXPECT_EQ(cellOf(entry, 2, 6, 2), QString());
    EXPECT_EQ(cellOf(entry, 2, 10, 1), QStringLiteral("总 合 计"));
    EXPECT_EQ(cellOf(entry, 2, 10, 5), QStringLiteral("15"));
    EXPECT_EQ(cellOf(entry, 2, 10, 9), QStringLiteral("88.85"));
    EXPECT_EQ(cellOf(entry, 2, 10, 2), QStringLiteral("捌拾捌点捌伍"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售单")), QStringLiteral("0")) << "printing stores nothing";
}

TEST_F(BillPrintTest, OneToFiveLinesPreviewAsOnePageWithTheSalesTotals)
{
    // Each count gets a fresh window. The page totals must equal cells (1, 3) and (1, 5) of the
    // window's totals strip, so the bill and the window agree. The window is closed and events are
    // settled before the next count.
    for (int lines = 1; lines <= 5; ++lines) {
        QList<QStringList> sale = sixLines().mid(0, lines);
        sales::SaleEntryWindow* entry = saleWith(sale);
        PreviewWatch watch;
        preview(entry);
        EXPECT_EQ(watch.shownPages, QList<int>{1}) << lines << " lines";
        EXPECT_EQ(cellOf(entry, 1, 10, 1), QStringLiteral("总 合 计"));
        EXPECT_EQ(cellOf(entry, 1, 10, 5), totalsStrip(entry)->cell(1, 3));
        EXPECT_EQ(cellOf(entry, 1, 10, 9), totalsStrip(entry)->cell(1, 5));
        entry->close();
        settle();
    }
}

TEST_F(BillPrintTest, TheLastPageTakesTheStripsExactTotals)
{
    // 2.5 + 1.5 = 4 and 29.7 + 25.9 = 55.6, written without trailing digits, with 55.6 in
    // capitals.
    sales::SaleEntryWindow* entry =
        saleWith({line(1, QStringLiteral("2.5"), QStringLiteral("29.7")), line(2, QStringLiteral("1.5"), QStringLiteral("25.9"))});
    PreviewWatch watch;
    preview(entry);
    EXPECT_EQ(cellOf(entry, 1, 10, 5), QStringLiteral("4"));
    EXPECT_EQ(cellOf(entry, 1, 10, 9), QStringLiteral("55.6"));
    EXPECT_EQ(cellOf(entry, 1, 10, 2), QStringLiteral("伍拾伍点陆"));
}

TEST_F(BillPrintTest, TheTemplateIsCheckedFirstThenTheLinesThenTheOperatorIsAsked)
{
    const ExpectedBox noTemplate = {"NO", "打印配置失败", ui::Icon::Information, ui::PlainButtons::Ok};
    const ExpectedBox noLines = {"NO", "没有商品如何打印！", ui::Icon::Information, ui::PlainButtons::Ok};
    enum class File { Delivered, Missing, NotJson, NotATable, Folder };
    // A broken template is reported whether or not there are lines, so the template is checked
    // before the lines. Only with the delivered template and no lines does the lines' message come
    // instead. NotJson is the template cut to 200 bytes; NotATable is JSON without the gridTable
    // key; Folder is a directory at the template path.
    const struct {
        File file;
        int lines;
        ExpectedBox box;
    } cases[] = {
        {File::Missing, 0, noTemplate},   {File::Missing, 6, noTemplate},   {File::NotJson, 0, noTemplate},
        {File::NotJson, 6, noTemplate},   {File::NotATable, 6, noTemplate}, {File::Folder, 0, noTemplate},
        {File::Delivered, 0, noLines},
    };
    for (const auto& c : cases) {
        // Together the two calls clear whatever the previous case left at the path, whether file
        // or folder.
        QFile::remove(context.billTemplatePath());
        QDir(context.billTemplatePath()).removeRecursively();
        switch (c.file) {
        case File::Delivered: writeFile(context.billTemplatePath(), deliveredTemplate()); break;
        case File::Missing: break;
        case File::NotJson: writeFile(context.billTemplatePath(), deliveredTemplate().left(200)); break;
        case File::NotATable: writeFile(context.billTemplatePath(), R"({"rows": [], "columns": [20]})"); break;
        case File::Folder: QDir().mkpath(context.billTemplatePath()); break;
        }
        for (const char* button : {"按钮_打印", "按钮_打印预览"}) {
            // A fresh window per case and per button, with 0 or 6 lines.
            sales::SaleEntryWindow* entry = saleWith(sixLines().mid(0, c.lines));
            messages.boxes.clear();
            PreviewWatch watch;
            click(control<QPushButton>(entry, button));
            SCOPED_TRACE(QStringLiteral("%1, %2 lines, %3").arg(int(c.file)).arg(c.lines).arg(QString::fromUtf8(button)).toStdString());
            expectPlainBoxes(messages, {c.box});
            EXPECT_TRUE(watch.shownPages.isEmpty());
            // Nothing is filled when a check fails.
            EXPECT_EQ(pages(entry).getTableRowCount(), 0) << "nothing filled";
            entry->close();
            settle();
        }
    }
}

TEST_F(BillPrintTest, CancelAtTheQuestionPrintsNothing)
{
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    // No default printer, so a print that went ahead despite Cancel would fail and show a second
    // box, which the box count would catch.
    NoDefaultPrinter none;
    for (const char* button : {"按钮_打印", "按钮_打印预览"}) {
        messages.boxes.clear();
        // The scripted answer to the question is Cancel.
        messages.plainAnswers = {ui::PlainAnswer::Cancel};
        PreviewWatch watch;
        click(control<QPushButton>(entry, button));
        expectPlainBoxes(messages, {Ready});
        EXPECT_TRUE(watch.shownPages.isEmpty());
        EXPECT_EQ(pages(entry).getTableRowCount(), 0);
    }
}

TEST_F(BillPrintTest, TheTemplateIsLoadedAfreshOnEveryRun)
{
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    {
        PreviewWatch watch;
        preview(entry);
    }
    EXPECT_EQ(cellOf(entry, 1, 10, 1), QStringLiteral("本页小计"));

    // Changes the label in the file's bytes between runs. The second preview must show the new
    // label, which a template kept from the first run would not.
    writeFile(context.billTemplatePath(), deliveredTemplate().replace("本页小计", "承上页"));
    {
        PreviewWatch watch;
        preview(entry);
        EXPECT_EQ(watch.shownPages, QList<int>{2});
    }
    EXPECT_EQ(cellOf(entry, 1, 10, 1), QStringLiteral("承上页"));
    EXPECT_EQ(pages(entry).getTableRowCount(), 2 * TemplateRows) << "the pages are rebuilt, not added to";

    // With the file gone, the third run reports the template error and opens no preview.
    QFile::remove(context.billTemplatePath());
    messages.boxes.clear();
    PreviewWatch watch;
    preview(entry);
    expectPlainBoxes(messages, {{"NO", "打印配置失败", ui::Icon::Information, ui::PlainButtons::Ok}});
    EXPECT_TRUE(watch.shownPages.isEmpty());
}

TEST_F(BillPrintTest, TheButtonAndThePrintSettingChoosePreviewOrPrint)
{
    // Without a default printer a print fails, and says so: that shows it printed.
    NoDefaultPrinter none;
    const ExpectedBox failed = {"NO", "打印失败：没有默认打印机", ui::Icon::Warning, ui::PlainButtons::Ok};
    // Only a 打印方式 of exactly 0 turns 打印 into a preview; no key, 1, an empty value and 00 all
    // print. 打印预览 previews whatever the setting.
    const struct {
        const char* setting; // nullptr: no key
        const char* button;
        bool previews;
    } cases[] = {
        {nullptr, "按钮_打印", false}, {"0", "按钮_打印", true},  {"1", "按钮_打印", false},
        {"", "按钮_打印", false},      {"00", "按钮_打印", false}, {nullptr, "按钮_打印预览", true},
        {"1", "按钮_打印预览", true},  {"0", "按钮_打印预览", true},
    };
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    for (const auto& c : cases) {
        // Removing the settings file makes the nullptr cases mean no key at all.
        QFile::remove(context.settingsPath());
        if (c.setting)
            setHome(QStringLiteral("打印方式"), QString::fromUtf8(c.setting));
        messages.boxes.clear();
        PreviewWatch watch;
        click(control<QPushButton>(entry, c.button));
        SCOPED_TRACE(QStringLiteral("打印方式 %1, %2").arg(c.setting ? c.setting : "missing", c.button).toStdString());
        if (c.previews) {
            expectPlainBoxes(messages, {Ready});
            EXPECT_EQ(watch.shownPages, QList<int>{2});
        } else {
            // A print shows the question, then the failure box for the missing default printer.
            expectPlainBoxes(messages, {Ready, failed});
            EXPECT_TRUE(watch.shownPages.isEmpty());
        }
    }
}

TEST_F(BillPrintTest, ThePreviewsPrintButtonPrintsAsPrintDoesAndSaysWhyItFailed)
{
    // Without a default printer the print fails as 打印 fails: no dialog asks for a printer or
    // a file, and the reason follows the preview.
    NoDefaultPrinter none;
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    // Presses the preview's print action instead of closing the preview.
    PreviewWatch watch(PreviewWatch::Then::Print);
    preview(entry);
    EXPECT_EQ(watch.shownPages, QList<int>{2});
    EXPECT_TRUE(watch.otherDialogs.isEmpty()) << watch.otherDialogs.join(QLatin1Char(',')).toStdString();
    expectPlainBoxes(messages, {Ready, {"NO", "打印失败：没有默认打印机", ui::Icon::Warning, ui::PlainButtons::Ok}});
    // The failure closes the preview: no modal widget is left once the click returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the preview closed";
}

TEST_F(BillPrintTest, TheBillTextsAreReadFromTheSettingsOnEveryRun)
{
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    control<QLineEdit>(entry, "编辑框_备注")->setText(QStringLiteral("周五前送达"));
    // Without a settings file, every bill text reads as empty.
    QFile::remove(context.settingsPath());
    {
        PreviewWatch watch;
        preview(entry);
    }
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(cellOf(entry, page, 1, 1), QString());
        EXPECT_EQ(cellOf(entry, page, 11, 1), QStringLiteral("客户地址：文三路90号 电话：13800138000"));
        EXPECT_EQ(cellOf(entry, page, 13, 1), QStringLiteral("  周五前送达")) << "two blanks even without home13-1";
    }

    // Keys home1-1, home2-1, home11-1, home12-1 and home13-1 hold the top, the title and the three
    // footer texts. They are written after the first preview and must show in the second.
    setHome(QStringLiteral("home1-1"), QStringLiteral("雁禾商贸"));
    setHome(QStringLiteral("home2-1"), QStringLiteral("销售单"));
    setHome(QStringLiteral("home11-1"), QStringLiteral("服务电话：0571"));
    setHome(QStringLiteral("home12-1"), QStringLiteral("请当面核对"));
    setHome(QStringLiteral("home13-1"), QStringLiteral("备注："));
    {
        PreviewWatch watch;
        preview(entry);
    }
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(cellOf(entry, page, 1, 1), QStringLiteral("雁禾商贸"));
        EXPECT_EQ(cellOf(entry, page, 2, 1), QStringLiteral("销售单"));
        EXPECT_EQ(cellOf(entry, page, 11, 1), QStringLiteral("服务电话：0571  客户地址：文三路90号 电话：13800138000"));
        EXPECT_EQ(cellOf(entry, page, 12, 1), QStringLiteral("请当面核对"));
        EXPECT_EQ(cellOf(entry, page, 13, 1), QStringLiteral("备注：  周五前送达"));
    }
}

// Two pages of paper 87 as the printer gives it: 205 mm wide and 90 mm high.
void expectTwoBillPages(const QList<PdfPage>& pages)
{
    // 205 mm by 90 mm is about 581.1 by 255.1 points; the 1.5-point tolerance allows for rounding
    // in the page size.
    ASSERT_EQ(pages.size(), 2);
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.size.width(), 205 * PointsPerMm, 1.5);
        EXPECT_NEAR(page.size.height(), 90 * PointsPerMm, 1.5);
    }
}

// The bill as Qt writes it to a PDF file; empty when every page was painted.
QString writeQtPdf(const text::GridTable& bill, const QString& path)
{
    // A high-resolution printer writing a PDF file. The bill's print settings must apply, and
    // paintGridPages returns empty text when every page was painted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(ui::applyPrintSettings(printer, bill.getTablePrintSettings()));
    return ui::paintGridPages(printer, bill);
}

TEST_F(BillPrintTest, TheBillInQtsPdfOutputHasTwoPagesWithEveryCellInPlace)
{
    if (!canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    sales::SaleEntryWindow* entry = saleWith(sixLines());
    {
        PreviewWatch watch;
        preview(entry);
    }
    // The pages the preview filled, still held by the window after the preview closed.
    const text::GridTable& bill = pages(entry);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    ASSERT_EQ(writeQtPdf(bill, pdf), QString());
    QString error;
    const QList<PdfPage> read = readPdfPages(pdf, &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();
    expectTwoBillPages(read);

    const auto onPage = [&](int page, const QString& word, int row, int column) {
        EXPECT_TRUE(wordInCell(read[page - 1], bill, word, row, column))
            << word.toStdString() << " in cell " << row << "," << column << " of page " << page;
    };
    for (int page = 1; page <= 2; ++page) {
        onPage(page, QStringLiteral("NO.") + proposedNumber(), 3, 9);
        onPage(page, QStringLiteral("客户名称：李明"), 3, 1);
        onPage(page, QStringLiteral("仓库：总仓库"), 3, 5);
        onPage(page, QStringLiteral("制单：") + context.user.name, 11, 8);
        onPage(page, QStringLiteral("打印：") + sales::billPrintDate(QDate::currentDate()), 11, 8);
    }
    for (int n = 1; n <= 6; ++n) {
        const int page = (n - 1) / 5 + 1;
        const int row = 5 + (n - 1) % 5;
        const QStringList line = sixLines()[n - 1];
        onPage(page, line[1], row, 1);
        onPage(page, line[2], row, 2);
        onPage(page, line[5], row, 5);
        onPage(page, line[9], row, 9);
        EXPECT_EQ(read[2 - page].find(line[1]), nullptr) << "line " << n << " on one page only";
    }
    onPage(1, QStringLiteral("本页小计"), 10, 1);
    onPage(1, QStringLiteral("壹拾捌点柒伍"), 10, 2);
    onPage(1, QStringLiteral("8"), 10, 5);
    onPage(1, QStringLiteral("18.75"), 10, 9);
    // Page 1 carries the template's label, so the final label's first character must not appear
    // there.
    EXPECT_EQ(read[0].find(QStringLiteral("总")), nullptr);
    // The label's characters are separated by blanks, so they are read as separate words, each
    // inside the block.
    for (const char* word : {"总", "合", "计"})
        onPage(2, QString::fromUtf8(word), 10, 1);
    onPage(2, QStringLiteral("捌拾捌点捌伍"), 10, 2);
    onPage(2, QStringLiteral("15"), 10, 5);
    onPage(2, QStringLiteral("88.85"), 10, 9);
    EXPECT_EQ(read[1].find(QStringLiteral("本页小计")), nullptr);
    // No word's centre may fall in rows 6 to 9, across columns 1 to 10, of page 2: the goods rows
    // that have no line.
    for (const PdfWord& word : read[1].words)
        for (int row = 6; row <= 9; ++row)
            EXPECT_FALSE(cellBox(bill, row, 1).united(cellBox(bill, row, 10)).contains(word.box.center()))
                << word.text.toStdString() << " in emptied row " << row << " of page 2";
}

// The ink inside a cell's block, its lines and its light fill left out: the darkness summed, in
// whole black pixels, so that glyphs drawn a little differently weigh the same.
double inkInCell(const QImage& page, const text::GridTable& bill, int row, int column, int dpi)
{
    // 0.6 mm is cut from each side of the block so that its grid lines are not counted.
    constexpr double LinesMm = 0.6;
    const double dotsPerPoint = dpi / 72.0;
    const QRectF box = cellBox(bill, row, column);
    // The block in points times dots per point gives pixels. At 100 dpi a point is about 1.39
    // pixels and 0.6 mm about 2.4 pixels.
    const QRect inner = QRectF(box.topLeft() * dotsPerPoint, box.bottomRight() * dotsPerPoint)
                            .adjusted(LinesMm * dpi / 25.4, LinesMm * dpi / 25.4, -LinesMm * dpi / 25.4,
                                      -LinesMm * dpi / 25.4)
                            .toAlignedRect()
                            .intersected(page.rect());
    constexpr int Paper = 220; // lighter than this is paper or a cell's fill
    double ink = 0;
    // Reads one byte per pixel. A pixel of value 0 adds 220 and one of 110 adds 110, so after
    // dividing by 220 they count as 1 and 0.5 black pixels; anything at 220 or lighter adds
    // nothing.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = inner.left(); x <= inner.right(); ++x)
            ink += std::max(0, Paper - line[x]);
    }
    return ink / Paper;
}

// Printing for real through CUPS to a cups-pdf queue made the default printer.
class CupsBillPrint : public BillPrintTest {
protected:
    // prepare returns empty text when the queue is ready and the reason otherwise; without a ready
    // queue every test of this class is skipped.
    void SetUp() override
    {
        const QString why = printer.prepare();
        if (!why.isEmpty())
            GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    }
    // A customer name that no earlier job used; cups-pdf names its file after the document.
    static QString uniqueCustomer()
    {
        // Milliseconds since the epoch modulo 10^8, so at most eight digits follow yhbill; two
        // calls in the same millisecond would give the same name.
        return QStringLiteral("yhbill%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    }

    // The pages of the customer's bill as the queue printed them (cups-pdf names its file after
    // the document, which names the customer); the file in `path`. Empty, with a failure, when none came.
    QList<PdfPage> printedBill(const QString& customer, QString* path = nullptr)
    {
        QString log;
        // Waits for the queue's PDF whose name carries the customer; when none arrives, the wait's
        // log goes into the failure message.
        const QString printed = printer.waitForPdf(customer, &log);
        if (printed.isEmpty()) {
            ADD_FAILURE() << "no PDF from the queue: " << log.toStdString();
            return {};
        }
        // path is optional and is set only when a PDF came.
        if (path)
            *path = printed;
        QString error;
        const QList<PdfPage> read = readPdfPages(printed, &error);
        if (read.isEmpty())
            ADD_FAILURE() << error.toStdString();
        return read;
    }

    // Made for each test; SetUp skips the test when it cannot be prepared.
    CupsPdfPrinter printer;
};

TEST_F(CupsBillPrint, PrintingSixLinesGivesTwoPagesUnderTheCustomersDocumentName)
{
    const QString customer = uniqueCustomer();
    sales::SaleEntryWindow* entry = saleWith(sixLines(), customer);
    PreviewWatch watch;
    QString progressLabel;
    // Polls every millisecond while the print runs and keeps the last label of any visible
    // progress dialog, so the label is caught while the dialog is up.
    QTimer progressWatch;
    progressWatch.setInterval(1);
    QObject::connect(&progressWatch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
                progressLabel = progress->labelText();
    });
    progressWatch.start();
    print(entry);
    expectPlainBoxes(messages, {Ready});
    // 打印 prints without opening a preview.
    EXPECT_TRUE(watch.shownPages.isEmpty());
    EXPECT_TRUE(progressLabel.contains(QStringLiteral("“") + customer + QStringLiteral("的销售账单”")))
        << "the document name in the progress: " << progressLabel.toStdString();

    QString printed;
    const QList<PdfPage> read = printedBill(customer, &printed);
    ASSERT_FALSE(read.isEmpty());
    expectTwoBillPages(read);

    // cups-pdf's round trip through PostScript keeps every glyph's shape but, with Chinese and
    // Latin text in one font, not always which character it is (ghostscript merges cairo's
    // two same-named font subsets into unreadable Type 3 glyphs). So the printed pages are
    // compared with the bill's own pages in Qt's PDF, whose words the test above reads, cell
    // by cell: as much ink in each, none in an empty one.
    const text::GridTable& bill = pages(entry);
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.pdf"));
    ASSERT_EQ(writeQtPdf(bill, own), QString());
    // Both PDFs are rendered at 100 dpi, so their sizes must agree within 2 pixels and the same
    // cell blocks apply to both images.
    constexpr int Dpi = 100;
    QString error;
    for (int page = 1; page <= 2; ++page) {
        const QImage paper = pdfPageImage(printed, page, Dpi, &error);
        ASSERT_FALSE(paper.isNull()) << error.toStdString();
        const QImage expected = pdfPageImage(own, page, Dpi, &error);
        ASSERT_FALSE(expected.isNull()) << error.toStdString();
        EXPECT_LE(std::abs(paper.width() - expected.width()), 2);
        EXPECT_LE(std::abs(paper.height() - expected.height()), 2);
        for (int row = 1; row <= TemplateRows; ++row)
            for (int column = 1; column <= bill.getTableColumnCount(); ++column) {
                // r is the filled row, used for texts and merges; row stays page-local for the
                // geometry.
                const int r = (page - 1) * TemplateRows + row;
                // Only the first column of a merged block is measured, so a block is not measured
                // once per column.
                if (bill.rangeAt(r, column).column != column)
                    continue;
                const double want = inkInCell(expected, bill, row, column, Dpi);
                const double got = inkInCell(paper, bill, row, column, Dpi);
                // Under one black pixel of ink on the reference must match exactly the cells whose
                // text is blank, which also checks the measure itself.
                EXPECT_EQ(want < 1, bill.cellText(r, column).trimmed().isEmpty())
                    << "cell " << row << "," << column << " of page " << page;
                // The tolerance is 15% of the reference ink, never less than 3: a cell with 40
                // units may read 34 to 46, and one with 10 units may read 7 to 13.
                EXPECT_NEAR(got, want, std::max(3.0, want * 0.15))
                    << "cell " << row << "," << column << " of page " << page << ": "
                    << bill.cellText(r, column).toStdString();
            }
    }
}

TEST_F(CupsBillPrint, ThePreviewsPrintButtonPrintsTheBillsPaperUnderTheCustomersDocumentName)
{
    const QString customer = uniqueCustomer();
    sales::SaleEntryWindow* entry = saleWith(sixLines(), customer);
    PreviewWatch watch(PreviewWatch::Then::Print);
    preview(entry);
    // The preview's print button sends the bill to the same queue; the page check below shows it
    // kept the bill's paper and both pages.
    EXPECT_EQ(watch.shownPages, QList<int>{2});
    EXPECT_TRUE(watch.otherDialogs.isEmpty()) << watch.otherDialogs.join(QLatin1Char(',')).toStdString();
    expectPlainBoxes(messages, {Ready});

    const QList<PdfPage> read = printedBill(customer);
    ASSERT_FALSE(read.isEmpty());
    expectTwoBillPages(read);
}

TEST_F(CupsBillPrint, AJobThePrintServiceRefusesIsReportedAfterThePrintFailedText)
{
    // Skipped when the queue cannot be set to refuse jobs.
    if (!printer.acceptJobs(false))
        GTEST_SKIP() << "the queue cannot be made to refuse jobs here";
    sales::SaleEntryWindow* entry = saleWith(sixLines(), uniqueCustomer());
    print(entry);
    // Accepting is restored before any assertion, so a failure below still leaves the queue taking
    // jobs for later tests.
    printer.acceptJobs(true);
    // Two boxes: the question first, then the failure.
    ASSERT_EQ(messages.boxes.size(), 2) << messages.texts().join(QLatin1Char('|')).toStdString();
    const Box& failure = messages.boxes[1];
    EXPECT_EQ(failure.kind, Box::Kind::Plain);
    EXPECT_EQ(failure.title, QStringLiteral("NO"));
    // Only the start of the text is fixed; what follows it is not checked.
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("打印失败：打印服务拒绝了打印任务"))) << failure.text.toStdString();
}

} // namespace
