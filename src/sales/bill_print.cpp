/*
 * Fills and prints the sales bill. fillSaleBill copies the template's print settings and column
 * widths to the output. For each page of five goods lines, it rewrites the template sheet's goods
 * rows, total row, header and footer, then appends a copy of the sheet to the output.
 * printSaleBill loads the template afresh, refuses an empty sale and asks for confirmation. It
 * then sets the author and date, fills the pages while the grid has no data source, and previews
 * or prints them.
 */
#include "sales/bill_print.h"

#include "data/app_context.h"
#include "text/chinese_capitals.h"
#include "text/decimal.h"
#include "ui/message_service.h"
#include "ui/print_grid.h"

namespace sales {
namespace {

using namespace bill_cell;

// Rows 1, 2, 3, 11, 12 and 13: the header and footer of every page.
void writeHeaderAndFooter(text::GridTable& sheet, const SaleBill& bill, const data::BillTexts& texts)
{
    sheet.setTableCellText(1, 1, texts.top);
    sheet.setTableCellText(2, 1, texts.title);
    sheet.setTableCellText(3, 1, QStringLiteral("客户名称：") + bill.customer);
    sheet.setTableCellText(3, 5, QStringLiteral("时间：") + bill.sale.saleDate + QStringLiteral("   仓库：") + bill.warehouse);
    sheet.setTableCellText(3, 9, QStringLiteral("NO.") + bill.sale.billNumber);
    // The first footer line stands apart from the address only when there is one.
    const QString footer1 = texts.footer1.isEmpty() ? QString() : texts.footer1 + QStringLiteral("  ");
    sheet.setTableCellText(11, 1, footer1 + QStringLiteral("客户地址：") + bill.address
                                      + QStringLiteral(" 电话：") + bill.phone);
    sheet.setTableCellText(11, 8, QStringLiteral("制单：") + bill.author + QStringLiteral("  打印：") + bill.printDate);
    sheet.setTableCellText(12, 1, texts.footer2);
    sheet.setTableCellText(13, 1, texts.footer3 + QStringLiteral("  ") + bill.sale.remark);
}

} // namespace

QString billPrintDate(const QDate& day)
{
    // Each part is written without padding, so 5 March 2017 gives "2017/3/5".
    return QStringLiteral("%1/%2/%3").arg(day.year()).arg(day.month()).arg(day.day());
}

int billPageCount(int lines)
{
    // Rounds up: 11 lines give (11 + 4) / 5 = 3 pages. Zero or a negative count gives 0, and
    // fillSaleBill then appends nothing.
    return lines <= 0 ? 0 : (lines + BillLinesPerPage - 1) / BillLinesPerPage;
}

void fillSaleBill(text::GridTable& sheet, const SaleBill& bill,
                  const std::function<data::BillTexts()>& billTexts, text::GridTable& output)
{
    text::PrintInf settings = sheet.getTablePrintSettings();
    settings.paper = text::paper::Chou4Rotated;
    // Rows per page equal the template's row count, the size of one appended copy of the sheet.
    settings.rowsPerPage = sheet.getTableRowCount();
    output.setTablePrintSettings(settings);
    // The output starts with no rows; rows reach it only through appendTableRows.
    output.initTableSize(0, sheet.getTableColumnCount());
    for (int c = 1; c <= sheet.getTableColumnCount(); ++c)
        output.setTableColumnWidth(c, sheet.getTableColumnWidth(c));

    const QList<data::SaleLine>& lines = bill.sale.lines;
    // The sale's totals, exact, as sale entry's totals strip sums them.
    text::Decimal totalQuantity;
    text::Decimal totalAmount;
    for (const data::SaleLine& line : lines) {
        totalQuantity += line.quantity;
        totalAmount += line.amount;
    }
    const int pages = billPageCount(int(lines.size()));
    qsizetype next = 0; // the line the next goods row takes
    for (int page = 1; page <= pages; ++page) {
        // The page's sums, exact.
        text::Decimal quantity;
        text::Decimal amount;
        for (int row = FirstLineRow; row < FirstLineRow + BillLinesPerPage; ++row, ++next) {
            // A row past the last line is emptied.
            const bool filled = next < lines.size();
            int c = 1;
            for (LineColumn column : BillLineColumns)
                sheet.setTableCellText(row, c++, filled ? lineText(lines[next], column) : QString());
            if (filled) {
                quantity += lines[next].quantity;
                amount += lines[next].amount;
            }
        }
        // Earlier pages show that page's own sums and leave the template's label cell as it is.
        // Only the last page writes the 总 合 计 label and the whole sale's totals.
        if (page < pages) {
            sheet.setTableCellText(TotalRow, TotalQuantityColumn, quantity.toString());
            sheet.setTableCellText(TotalRow, TotalAmountColumn, amount.toString());
            sheet.setTableCellText(TotalRow, TotalCapitalsColumn, text::numberToChineseCapitals(amount));
        } else {
            sheet.setTableCellText(TotalRow, TotalLabelColumn, QStringLiteral("总 合 计"));
            sheet.setTableCellText(TotalRow, TotalQuantityColumn, totalQuantity.toString());
            sheet.setTableCellText(TotalRow, TotalAmountColumn, totalAmount.toString());
            sheet.setTableCellText(TotalRow, TotalCapitalsColumn, text::numberToChineseCapitals(totalAmount));
        }
        writeHeaderAndFooter(sheet, bill, billTexts());
        // The sheet's current contents are copied out here, before the next page overwrites the
        // same cells.
        output.appendTableRows(sheet);
    }
}

void printSaleBill(data::AppContext& context, SaleBill bill, const BillGrid& units, QWidget* owner, PrintMode mode)
{
    // Loaded afresh on every run, so a template changed while the program runs is printed.
    if (!units.sheet->table.loadTableFile(context.billTemplatePath())) {
        ui::plainBox(owner, QStringLiteral("NO"), QStringLiteral("打印配置失败"), ui::Icon::Information);
        return;
    }
    // This check comes after the template load, so a template that fails to load is reported
    // first.
    if (bill.sale.lines.isEmpty()) {
        ui::plainBox(owner, QStringLiteral("NO"), QStringLiteral("没有商品如何打印！"), ui::Icon::Information);
        return;
    }
    // Anything but Ok returns before the bill, grid or pages are touched.
    if (ui::plainBox(owner, QStringLiteral("准备"), QStringLiteral("是否准备打印账单！"), ui::Icon::Information,
                     ui::PlainButtons::OkCancel)
        != ui::PlainAnswer::Ok)
        return;
    bill.author = context.user.name;
    bill.printDate = billPrintDate(QDate::currentDate());

    // The grid has no data source while the pages are written, and is pointed at the filled pages
    // only once they are complete.
    units.grid->setDataSourceName(QString());
    fillSaleBill(units.sheet->table, bill, [&context] { return data::Settings(context).billTexts(); },
                 units.pages->table);
    units.grid->setDataSourceName(units.pages->objectName());

    // 打印 and the preview's print button give the same paper and document name.
    const QString documentName = bill.customer + QStringLiteral("的销售账单");
    // An empty failure text means the print went through, so nothing is shown.
    const auto reportFailure = [owner](const QString& failure) {
        if (!failure.isEmpty())
            ui::plainBox(owner, QStringLiteral("NO"), QStringLiteral("打印失败：") + failure, ui::Icon::Warning);
    };
    // Either the settings' preview choice or Preview mode is enough to preview. The preview is
    // handed reportFailure so that its own print button's failure is reported the same way.
    if (data::Settings(context).printPreview() || mode == PrintMode::Preview) {
        ui::showGridPrintPreview(*units.grid, documentName, reportFailure);
        return;
    }
    reportFailure(ui::printGrid(*units.grid, true, documentName));
}

} // namespace sales
