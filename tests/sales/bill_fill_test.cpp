// Filling the bill template: pages of five lines, emptied rows, exact page sums under the
// template's own label, the sale's totals on the last page, and the header and footer cells
// with their exact blanks, read afresh for every page.

#include "support/database_fixture.h"

#include "sales/bill_print.h"
#include "ui/print_grid.h"

#include <gtest/gtest.h>

using sales::SaleBill;

namespace {

// Rows of one page of the delivered template. Every fill output is a whole number of these, and a
// cell of page p, row r sits at output row (p - 1) * 13 + r, so row 10 of page 2 is output row 23.
constexpr int TemplateRows = 13;

// Loads the shipped template from the source tree on every call. A failed load records a failure
// with the loader's message but still returns the sheet, so the test goes on and fails again on
// its content.
text::GridTable deliveredTemplate()
{
    text::GridTable sheet;
    QString error;
    EXPECT_TRUE(sheet.loadTableFile(QStringLiteral(SOURCE_DIR "/assets/dyjz.grd"), &error))
        << error.toStdString();
    return sheet;
}

// A goods line of the sale.
data::SaleLine line(int n, const QString& quantity, const QString& amount)
{
    // Dereferences the parse result without a check, so every text passed to line must parse as a
    // decimal.
    const auto figure = [](const QString& text) { return *text::Decimal::parse(text); };
    return {n,
            QStringLiteral("商品%1").arg(n),
            figure(quantity),
            figure(QStringLiteral("1.50")),
            100,
            figure(QStringLiteral("1.5")),
            figure(amount),
            QStringLiteral("备注%1").arg(n),
            QStringLiteral("69000000000%1").arg(n, 2, 10, QLatin1Char('0')),
            QStringLiteral("大号"),
            QStringLiteral("箱")};
}

// Line n gets quantity n and amount 10n, so the first five lines sum to 15 and 150. The header and
// footer fields are fixed so that whole cell texts can be compared.
SaleBill billOf(int lines)
{
    SaleBill bill;
    bill.customer = QStringLiteral("李明");
    bill.sale.saleDate = QStringLiteral("2026-3-5");
    bill.warehouse = QStringLiteral("总仓库");
    bill.sale.billNumber = QStringLiteral("YH-202635-1");
    bill.phone = QStringLiteral("13800138000");
    bill.address = QStringLiteral("文三路90号");
    bill.sale.remark = QStringLiteral("周五前送达");
    for (int n = 1; n <= lines; ++n)
        bill.sale.lines.append(line(n, QString::number(n), QString::number(n * 10)));
    bill.author = QStringLiteral("王小丽");
    bill.printDate = QStringLiteral("2026/3/5");
    return bill;
}

// The texts in the order the tests use them: top, title, the text before the address in footer row
// 11, footer row 12, and the text before the remark in footer row 13.
data::BillTexts someTexts()
{
    return {QStringLiteral("雁禾商贸"), QStringLiteral("销售单"), QStringLiteral("服务电话：0571"),
            QStringLiteral("请当面核对"), QStringLiteral("备注：")};
}

// The filled pages, and how often the fill asked for the bill texts.
struct Filled {
    text::GridTable output;
    int textReads = 0;

    // A cell of one printed page.
    QString at(int page, int row, int column) const
    {
        // Page and row are 1-based, and the row is counted within the page (1 to 13).
        return output.cellText((page - 1) * TemplateRows + row, column);
    }
    // Integer division, so an output whose row count is not a multiple of 13 counts only its whole
    // pages.
    int pages() const { return output.getTableRowCount() / TemplateRows; }
};

// Takes the sheet by value, so each fill starts from an untouched template. The texts callback
// counts every call before returning the same texts.
Filled fill(text::GridTable sheet, const SaleBill& bill, const data::BillTexts& texts = someTexts())
{
    Filled filled;
    sales::fillSaleBill(sheet, bill, [&] { ++filled.textReads; return texts; }, filled.output);
    return filled;
}

// The cells of goods row `row` of a page: ten texts.
QStringList goodsRow(const Filled& filled, int page, int row)
{
    QStringList cells;
    for (int c = 1; c <= 10; ++c)
        cells << filled.at(page, row, c);
    return cells;
}

// What a goods row prints of a line: everything sale entry shows but the id, figures as exact
// decimals write them.
QStringList printedColumns(const data::SaleLine& line)
{
    // Ten entries in the order of template columns 1 to 10: barcode, name, size, unit, quantity,
    // the three fixed figures, amount and remark.
    return {line.barcode,
            line.goodsName,
            line.size,
            line.unit,
            line.quantity.toString(),
            QStringLiteral("1.5"),
            QStringLiteral("100"),
            QStringLiteral("1.5"),
            line.amount.toString(),
            line.remark};
}

// Row 10 of a page: label, capitals, quantity and amount.
void expectTotalRow(const Filled& filled, int page, const QString& label, const char* capitals,
                    const char* quantity, const char* amount)
{
    // Checks only columns 1, 2, 5 and 9 of row 10; the other cells of that row are not checked.
    EXPECT_EQ(filled.at(page, 10, 1), label) << "page " << page;
    EXPECT_EQ(filled.at(page, 10, 2), QString::fromUtf8(capitals)) << "page " << page;
    EXPECT_EQ(filled.at(page, 10, 5), QString::fromUtf8(quantity)) << "page " << page;
    EXPECT_EQ(filled.at(page, 10, 9), QString::fromUtf8(amount)) << "page " << page;
}

TEST(BillFill, FiveLinesAPageOnPaperEightySevenWithABreakAfterEveryCopy)
{
    const text::GridTable sheet = deliveredTemplate();
    // Pages are the lines divided by five and rounded up: 5 lines make 1 page, 6 make 2 and 11
    // make 3. The output rows, the grid's own page count and the number of text reads must all
    // agree with that.
    const struct {
        int lines, pages;
    } cases[] = {{1, 1}, {4, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}};
    for (const auto& c : cases) {
        const Filled filled = fill(sheet, billOf(c.lines));
        EXPECT_EQ(sales::billPageCount(c.lines), c.pages);
        EXPECT_EQ(filled.output.getTableRowCount(), c.pages * TemplateRows) << c.lines << " lines";
        EXPECT_EQ(ui::gridPageCount(filled.output), c.pages) << c.lines << " lines";
        EXPECT_EQ(filled.textReads, c.pages) << "the settings are read once a page";
    }
}

TEST(BillFill, TheOutputTakesTheTemplatesSettingsWithPaperEightySevenAndItsColumnWidths)
{
    text::GridTable sheet = deliveredTemplate();
    text::PrintInf own = sheet.getTablePrintSettings();
    own.paper = text::paper::A4;
    own.orientation = text::PageOrientation::Landscape;
    own.margins = QMarginsF(3, 4, 5, 6);
    own.copies = 2;
    // Set to 0 so that the expected 13 proves the fill writes its own rows per page over the
    // template's.
    own.rowsPerPage = 0;
    sheet.setTablePrintSettings(own);
    // Changed here so the check below shows that the sheet's widths reach the output, not the
    // file's.
    sheet.setTableColumnWidth(2, 33.5);

    const Filled filled = fill(sheet, billOf(6));
    // Margins, orientation and copies stay the template's; only the paper and the rows per page
    // are replaced.
    text::PrintInf expected = own;
    expected.paper = text::paper::Chou4Rotated;
    expected.rowsPerPage = TemplateRows;
    EXPECT_EQ(filled.output.getTablePrintSettings(), expected);
    ASSERT_EQ(filled.output.getTableColumnCount(), sheet.getTableColumnCount());
    for (int c = 1; c <= sheet.getTableColumnCount(); ++c)
        EXPECT_EQ(filled.output.getTableColumnWidth(c), sheet.getTableColumnWidth(c)) << "column " << c;
    for (int r = 1; r <= TemplateRows; ++r)
        EXPECT_EQ(filled.output.rowHeight(TemplateRows + r), sheet.rowHeight(r)) << "row " << r;
    // Compares the whole cell, not just its text.
    EXPECT_EQ(filled.output.cell(TemplateRows + 4, 3), sheet.cell(4, 3)) << "template cells come whole";
}

TEST(BillFill, OneToFiveLinesMakeOnePageWithTheSalesTotalsAndEmptiedRows)
{
    // Template rows that hold text show that a row without a line is emptied, not left alone.
    text::GridTable sheet = deliveredTemplate();
    // Marks rows 5 to 9 so that an unused goods row shows whether it was emptied or left as the
    // template had it.
    for (int r = 5; r <= 9; ++r)
        for (int c = 1; c <= 10; ++c)
            sheet.setTableCellText(r, c, QStringLiteral("样"));
    // Line n has quantity n and amount 10n.
    const struct {
        const char* capitals;
        const char* quantity;
        const char* amount;
    } totals[] = {{"壹拾", "1", "10"}, {"叁拾", "3", "30"}, {"陆拾", "6", "60"}, {"壹佰", "10", "100"}, {"壹佰伍拾", "15", "150"}};
    for (int lines = 1; lines <= 5; ++lines) {
        const SaleBill bill = billOf(lines);
        const Filled filled = fill(sheet, bill);
        ASSERT_EQ(filled.pages(), 1);
        for (int r = 5; r <= 9; ++r)
            EXPECT_EQ(goodsRow(filled, 1, r),
                      r - 4 <= lines ? printedColumns(bill.sale.lines[r - 5]) : QStringList(10, QString()))
                << lines << " lines, row " << r;
        const auto& total = totals[lines - 1];
        // The only page is also the last, so its label is the fixed text, whatever the template's
        // row 10 says.
        expectTotalRow(filled, 1, QStringLiteral("总 合 计"), total.capitals, total.quantity, total.amount);
    }
}

TEST(BillFill, SixLinesPutThePageSumsUnderTheTemplatesLabelAndTheTotalsOnThePageAfter)
{
    const text::GridTable sheet = deliveredTemplate();
    // Read from the template rather than written out, so page 1 is checked against whatever label
    // the shipped file carries.
    const QString label = sheet.cellText(10, 1);
    ASSERT_FALSE(label.isEmpty());
    SaleBill bill = billOf(0);
    const char* const figures[][2] = {{"2", "12.5"}, {"3", "3.25"}, {"1", "1"}, {"1", "1"}, {"1", "1"}, {"7", "70.1"}};
    for (int n = 0; n < 6; ++n)
        bill.sale.lines.append(line(n + 1, QString::fromUtf8(figures[n][0]), QString::fromUtf8(figures[n][1])));
    const Filled filled = fill(sheet, bill);
    ASSERT_EQ(filled.pages(), 2);

    for (int r = 5; r <= 9; ++r)
        EXPECT_EQ(goodsRow(filled, 1, r), printedColumns(bill.sale.lines[r - 5]));
    // The template's own label on the pages before the last.
    expectTotalRow(filled, 1, label, "壹拾捌点柒伍", "8", "18.75");

    EXPECT_EQ(goodsRow(filled, 2, 5), printedColumns(bill.sale.lines[5]));
    for (int r = 6; r <= 9; ++r)
        EXPECT_EQ(goodsRow(filled, 2, r), QStringList(10, QString())) << "row " << r << " of page 2";
    expectTotalRow(filled, 2, QStringLiteral("总 合 计"), "捌拾捌点捌伍", "15", "88.85");
}

TEST(BillFill, PageSumsAndCapitalsAreExact)
{
    const text::GridTable sheet = deliveredTemplate();
    // Each case gives five lines for page 1 with the page sums and capitals they must print. For
    // example, 2.5+1.5+0.25+0.75+1 = 6 and 29.7+25.9+0.1+0.2+0.3 = 56.2, both printed without
    // stray digits.
    const struct {
        const char* quantities[5];
        const char* amounts[5];
        const char* quantity;
        const char* amount;
        const char* capitals;
    } cases[] = {
        {{"2", "3", "1", "1", "1"}, {"12.5", "3.25", "1", "1", "1"}, "8", "18.75", "壹拾捌点柒伍"},
        // One amount that a single-precision copy would print as 点零陆.
        {{"1", "1", "1", "1", "1"}, {"131072.07", "0", "0", "0", "0"}, "5", "131072.07", "壹拾叁万壹仟零柒拾贰点零柒"},
        {{"1", "1", "1", "1", "1"}, {"1234567.89", "0", "0", "0", "0"}, "5", "1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒点捌玖"},
        {{"2.5", "1.5", "0.25", "0.75", "1"}, {"29.7", "25.9", "0.1", "0.2", "0.3"}, "6", "56.2", "伍拾陆点贰"},
        {{"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}, "0", "0", "零"},
    };
    for (const auto& c : cases) {
        SaleBill bill = billOf(0);
        for (int n = 0; n < 5; ++n)
            bill.sale.lines.append(line(n + 1, QString::fromUtf8(c.quantities[n]), QString::fromUtf8(c.amounts[n])));
        // A sixth line forces a second page, so row 10 of page 1 holds the page sum of the five
        // lines above it, not the sale's total.
        bill.sale.lines.append(line(6, QStringLiteral("1"), QStringLiteral("1")));
        const Filled filled = fill(sheet, bill);
        EXPECT_EQ(filled.at(1, 10, 5), QString::fromUtf8(c.quantity)) << c.amount;
        EXPECT_EQ(filled.at(1, 10, 9), QString::fromUtf8(c.amount));
        EXPECT_EQ(filled.at(1, 10, 2), QString::fromUtf8(c.capitals));
    }
}

TEST(BillFill, TheLastPagesCapitalsComeFromTheExactTotal)
{
    const struct {
        const char* total;
        const char* capitals;
    } cases[] = {
        {"131072.07", "壹拾叁万壹仟零柒拾贰点零柒"},
        {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒点捌玖"},
        {"55.6", "伍拾伍点陆"},
        {"105", "壹佰零伍"},
        {"0", "零"},
    };
    for (const auto& c : cases) {
        // Seven lines, the last holding the whole amount.
        SaleBill bill = billOf(0);
        for (int n = 1; n <= 6; ++n)
            bill.sale.lines.append(line(n, QStringLiteral("1"), QStringLiteral("0")));
        bill.sale.lines.append(line(7, QStringLiteral("1"), QString::fromUtf8(c.total)));
        const Filled filled = fill(deliveredTemplate(), bill);
        EXPECT_EQ(filled.at(2, 10, 9), QString::fromUtf8(c.total));
        EXPECT_EQ(filled.at(2, 10, 2), QString::fromUtf8(c.capitals)) << "no 整, no currency unit";
    }
}

TEST(BillFill, HeaderAndFooterCellsWithTheirExactBlanksOnEveryPage)
{
    // footer1 is the footer1 text, two blanks, then the customer's address and phone. With an
    // empty footer1 neither the text nor the blanks appear, while a single blank keeps both.
    // footer3 always gets its two blanks before the remark, even when its text is empty.
    const struct {
        data::BillTexts texts;
        const char* footer1;
        const char* footer3;
    } cases[] = {
        {someTexts(), "服务电话：0571  客户地址：文三路90号 电话：13800138000", "备注：  周五前送达"},
        {{"雁禾商贸", "销售单", "", "请当面核对", ""}, "客户地址：文三路90号 电话：13800138000", "  周五前送达"},
        {{"", "", " ", "", " "}, " " "  客户地址：文三路90号 电话：13800138000", "   周五前送达"},
    };
    for (const auto& c : cases) {
        const Filled filled = fill(deliveredTemplate(), billOf(6), c.texts);
        // The same header and footer cells are expected on both pages of a six-line bill.
        for (int page = 1; page <= 2; ++page) {
            EXPECT_EQ(filled.at(page, 1, 1), c.texts.top);
            EXPECT_EQ(filled.at(page, 2, 1), c.texts.title);
            EXPECT_EQ(filled.at(page, 3, 1), QStringLiteral("客户名称：李明"));
            // Column 5 of row 3 holds the sale date and the warehouse, three blanks apart; column
            // 9 holds the bill number after NO.
            EXPECT_EQ(filled.at(page, 3, 5), QStringLiteral("时间：2026-3-5   仓库：总仓库"));
            EXPECT_EQ(filled.at(page, 3, 9), QStringLiteral("NO.YH-202635-1"));
            EXPECT_EQ(filled.at(page, 11, 1), QString::fromUtf8(c.footer1)) << "page " << page;
            EXPECT_EQ(filled.at(page, 11, 8), QStringLiteral("制单：王小丽  打印：2026/3/5"));
            EXPECT_EQ(filled.at(page, 12, 1), c.texts.footer2);
            EXPECT_EQ(filled.at(page, 13, 1), QString::fromUtf8(c.footer3)) << "page " << page;
        }
    }
}

TEST(BillFill, EachPageCarriesTheSettingsAsTheyAreWhenItIsFilled)
{
    text::GridTable sheet = deliveredTemplate();
    text::GridTable output;
    int reads = 0;
    // Each read returns texts numbered by that read. Page k showing read k proves the texts are
    // read once per page, in page order, and not once for the whole bill.
    sales::fillSaleBill(sheet, billOf(11),
                        [&] {
                            ++reads;
                            const QString n = QString::number(reads);
                            return data::BillTexts{QStringLiteral("顶") + n, QStringLiteral("名") + n,
                                                   QStringLiteral("下1-") + n, QStringLiteral("下2-") + n,
                                                   QStringLiteral("下3-") + n};
                        },
                        output);
    // Eleven lines make three pages, hence three reads.
    ASSERT_EQ(reads, 3);
    for (int page = 1; page <= 3; ++page) {
        const int top = (page - 1) * TemplateRows;
        const QString n = QString::number(page);
        EXPECT_EQ(output.cellText(top + 1, 1), QStringLiteral("顶") + n);
        EXPECT_EQ(output.cellText(top + 2, 1), QStringLiteral("名") + n);
        // Only the start is fixed: footer1's text and the two blanks before the address.
        EXPECT_TRUE(output.cellText(top + 11, 1).startsWith(QStringLiteral("下1-") + n + QStringLiteral("  客户地址：")));
        EXPECT_EQ(output.cellText(top + 12, 1), QStringLiteral("下2-") + n);
        EXPECT_EQ(output.cellText(top + 13, 1), QStringLiteral("下3-") + n + QStringLiteral("  周五前送达"));
    }
}

TEST(BillFill, ATemplateSmallerThanTheBillLosesTheCellsOutsideIt)
{
    text::GridTable sheet;
    ASSERT_TRUE(sheet.loadTableText(R"({"gridTable": 1, "columns": [20, 20, 20, 20],
        "rows": [{}, {}, {}, {}, {}, {}, {}, {"cells": ["页脚"]}]})"));
    text::GridTable output;
    const SaleBill bill = billOf(6);
    sales::fillSaleBill(sheet, bill, someTexts, output);
    // Six lines still make two copies of eight rows each, so page 2 starts at output row 9.
    EXPECT_EQ(output.getTableRowCount(), 16) << "two copies of eight rows";
    EXPECT_EQ(output.getTableColumnCount(), 4);
    EXPECT_EQ(output.getTablePrintSettings().rowsPerPage, 8);
    EXPECT_EQ(output.cellText(5, 1), bill.sale.lines[0].barcode);
    EXPECT_EQ(output.cellText(5, 4), bill.sale.lines[0].unit);
    EXPECT_EQ(output.cellText(3, 1), QStringLiteral("客户名称：李明"));
    EXPECT_EQ(output.cellText(8, 1), bill.sale.lines[3].barcode);
    EXPECT_EQ(output.cellText(13, 1), bill.sale.lines[5].barcode);
    EXPECT_EQ(output.cellText(14, 1), QString()) << "line 7 does not exist: its row is emptied";
}

TEST(BillFill, ThePrintDateIsUnpaddedWithSlashes)
{
    // The year, month and day are joined by slashes, with month and day unpadded, so month 1 and
    // day 5 print as 1/5 after the year.
    EXPECT_EQ(sales::billPrintDate(QDate(2017, 1, 5)), QStringLiteral("2017/1/5"));
    EXPECT_EQ(sales::billPrintDate(QDate(2024, 12, 25)), QStringLiteral("2024/12/25"));
    EXPECT_EQ(sales::billPrintDate(QDate(2026, 10, 1)), QStringLiteral("2026/10/1"));
}

} // namespace
