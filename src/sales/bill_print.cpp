#include "sales/bill_print.h"

#include "data/app_context.h"
#include "sales/sale_entry_window.h"
#include "text/chinese_capitals.h"
#include "text/decimal.h"
#include "ui/message_service.h"
#include "ui/print_grid.h"

namespace sales {
namespace {

using namespace bill_cell;

// A column's text; a line past the last reads empty, so its row is emptied.
QString lineCell(const BillLine& line, int column)
{
    return line.cells.value(column - 1);
}

// Rows 1, 2, 3, 11, 12 and 13: the header and footer of every page.
void writeHeaderAndFooter(text::GridTable& sheet, const SaleBill& bill, const data::BillTexts& texts)
{
    sheet.setTableCellText(1, 1, texts.top);
    sheet.setTableCellText(2, 1, texts.title);
    sheet.setTableCellText(3, 1, QStringLiteral("客户名称：") + bill.customer);
    sheet.setTableCellText(3, 5, QStringLiteral("时间：") + bill.saleDate + QStringLiteral("   仓库：") + bill.warehouse);
    sheet.setTableCellText(3, 9, QStringLiteral("NO.") + bill.billNumber);
    // The first footer line stands apart from the address only when there is one.
    const QString footer1 = texts.footer1.isEmpty() ? QString() : texts.footer1 + QStringLiteral("  ");
    sheet.setTableCellText(11, 1, footer1 + QStringLiteral("客户地址：") + bill.address
                                      + QStringLiteral(" 电话：") + bill.phone);
    sheet.setTableCellText(11, 8, QStringLiteral("制单：") + bill.author + QStringLiteral("  打印：") + bill.printDate);
    sheet.setTableCellText(12, 1, texts.footer2);
    sheet.setTableCellText(13, 1, texts.footer3 + QStringLiteral("  ") + bill.remark);
}

} // namespace

QString billPrintDate(const QDate& day)
{
    return QStringLiteral("%1/%2/%3").arg(day.year()).arg(day.month()).arg(day.day());
}

int billPageCount(int lines)
{
    return lines <= 0 ? 0 : (lines + BillLinesPerPage - 1) / BillLinesPerPage;
}

void fillSaleBill(text::GridTable& sheet, const SaleBill& bill,
                  const std::function<data::BillTexts()>& billTexts, text::GridTable& output)
{
    text::PrintInf settings = sheet.getTablePrintSettings();
    settings.paper = text::paper::Chou4Rotated;
    settings.rowsPerPage = sheet.getTableRowCount();
    output.setTablePrintSettings(settings);
    output.initTableSize(0, sheet.getTableColumnCount());
    for (int c = 1; c <= sheet.getTableColumnCount(); ++c)
        output.setTableColumnWidth(c, sheet.getTableColumnWidth(c));

    const int pages = billPageCount(int(bill.lines.size()));
    int next = 0; // the line the next goods row takes
    for (int page = 1; page <= pages; ++page) {
        // The page's sums, exact; they stay empty while no line of the page has a quantity.
        text::Decimal quantity;
        text::Decimal amount;
        bool summed = false;
        for (int row = FirstLineRow; row < FirstLineRow + BillLinesPerPage; ++row, ++next) {
            const BillLine line = bill.lines.value(next);
            for (int c = 1; c <= LineColumns; ++c)
                sheet.setTableCellText(row, c, lineCell(line, c + 1));
            if (line.quantity) {
                quantity += *line.quantity;
                amount += line.amount;
                summed = true;
            }
        }
        if (page < pages) {
            sheet.setTableCellText(TotalRow, TotalQuantityColumn, summed ? quantity.toString() : QString());
            sheet.setTableCellText(TotalRow, TotalAmountColumn, summed ? amount.toString() : QString());
            sheet.setTableCellText(TotalRow, TotalCapitalsColumn, text::numberToChineseCapitals(amount));
        } else {
            // The last page carries the sale's totals as the totals strip shows them.
            sheet.setTableCellText(TotalRow, TotalLabelColumn, QStringLiteral("总 合 计"));
            sheet.setTableCellText(TotalRow, TotalQuantityColumn, bill.totalQuantity.toString());
            sheet.setTableCellText(TotalRow, TotalAmountColumn, bill.totalAmount.toString());
            sheet.setTableCellText(TotalRow, TotalCapitalsColumn, text::numberToChineseCapitals(bill.totalAmount));
        }
        writeHeaderAndFooter(sheet, bill, billTexts());
        output.appendTableRows(sheet);
    }
}

void printSaleBill(data::AppContext& context, SaleEntryWindow& entry, PrintMode mode)
{
    auto* sheet = entry.findChild<ui::GridDataSource*>(QStringLiteral("数据源2"));
    auto* output = entry.findChild<ui::GridDataSource*>(QStringLiteral("数据源1"));
    auto* grid = entry.findChild<ui::Grid*>(QStringLiteral("表格1"));
    Q_ASSERT(sheet && output && grid);

    // Loaded afresh on every run, so a template changed while the program runs is printed.
    if (!sheet->table.loadTableFile(context.billTemplatePath())) {
        ui::plainBox(&entry, QStringLiteral("NO"), QStringLiteral("打印配置失败"), ui::Icon::Information);
        return;
    }
    SaleBill bill = entry.saleBill();
    if (bill.lines.isEmpty()) {
        ui::plainBox(&entry, QStringLiteral("NO"), QStringLiteral("没有商品如何打印！"), ui::Icon::Information);
        return;
    }
    if (ui::plainBox(&entry, QStringLiteral("准备"), QStringLiteral("是否准备打印账单！"), ui::Icon::Information,
                     ui::PlainButtons::OkCancel)
        != ui::PlainAnswer::Ok)
        return;
    bill.author = context.user.name;
    bill.printDate = billPrintDate(QDate::currentDate());

    grid->setDataSourceName(QString());
    fillSaleBill(sheet->table, bill, [&context] { return data::Settings(context).billTexts(); }, output->table);
    grid->setDataSourceName(QStringLiteral("数据源1"));

    // 打印 and the preview's print button give the same paper and document name.
    const QString documentName = bill.customer + QStringLiteral("的销售账单");
    const auto reportFailure = [&entry](const QString& failure) {
        if (!failure.isEmpty())
            ui::plainBox(&entry, QStringLiteral("NO"), QStringLiteral("打印失败：") + failure, ui::Icon::Warning);
    };
    if (data::Settings(context).printPreview() || mode == PrintMode::Preview) {
        ui::showGridPrintPreview(*grid, documentName, reportFailure);
        return;
    }
    reportFailure(ui::printGrid(*grid, true, documentName));
}

} // namespace sales
