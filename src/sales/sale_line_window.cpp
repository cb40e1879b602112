/*
 * Runs the list window of sale lines. It pages through the lines of the bill it was opened on, or
 * through every line when there is none. Searches and the unpaged listing go through the
 * ListWindow base, and a search without a column and text falls back to the opening bill's lines.
 * Returning a line, or undoing a return, goes through changeLine, which hands the base the
 * statement to run, a log text, a confirmation question and a check that the row can be read.
 * Releasing the right mouse button closes the window.
 */
#include "sales/sale_line_window.h"

#include "data/change_script.h"
#include "data/sale_line_queries.h"
#include "data/search/sale_line_search.h"
#include "sales/state_words.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/csv_export.h"
#include "ui/list_fill.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace sales {
namespace {

const QString Title = QStringLiteral("货单列表");

ui::ListColumns saleLineColumns()
{
    // Each column has a heading, a width and the result column it is filled from. 折后单价 is filled
    // from 折扣后单价, and 状态 is shown through returnStateWord. Keying by id is what lets key(row)
    // return a line's id.
    return ui::ListColumns{{QStringLiteral("id"), 45, QStringLiteral("id")},
                           {QStringLiteral("条形码"), 100, QStringLiteral("条形码")},
                           {QStringLiteral("会员名称"), 100, QStringLiteral("会员名称")},
                           {QStringLiteral("商品名称"), 50, QStringLiteral("商品名称")},
                           {QStringLiteral("规格"), 60, QStringLiteral("规格")},
                           {QStringLiteral("单位"), 55, QStringLiteral("单位")},
                           {QStringLiteral("数量"), 55, QStringLiteral("数量")},
                           {QStringLiteral("单价"), 70, QStringLiteral("单价")},
                           {QStringLiteral("折扣率"), 70, QStringLiteral("折扣率")},
                           {QStringLiteral("折后单价"), 60, QStringLiteral("折扣后单价")},
                           {QStringLiteral("金额"), 60, QStringLiteral("金额")},
                           {QStringLiteral("状态"), 60, QStringLiteral("状态"), returnStateWord},
                           {QStringLiteral("时间"), 80, QStringLiteral("时间")},
                           {QStringLiteral("备注"), 150, QStringLiteral("备注")}}
        .keyedBy(QStringLiteral("id"));
}

} // namespace

SaleLineWindow::SaleLineWindow(data::AppContext& context, SelectedBill bill, QWidget* parent)
    : ui::ListWindow(context, parent, "SaleLineWindow", QStringLiteral("货单明细列表"), saleLineColumns()),
      bill_(std::move(bill))
{
    buildControls();

    // The start query is set before the first listing, so the pager always has a full listing to
    // fall back to.
    pager()->setStartQuery(data::saleLineStartQuery());
    // The bill number is copied once, at opening. Later listings use this copy, not the sales
    // list's current selection.
    if (bill_.hasSalesList())
        openingBill_ = bill_.billNumber();
    pager()->list(openingBill_ ? data::saleLineBillQuery(*openingBill_) : data::saleLineStartQuery());
}

void SaleLineWindow::buildControls()
{
    addSearchPanel({QStringLiteral("用户搜索"), data::saleLineSearchColumns(), data::saleLinePageLayout()});

    // The two rows of panel buttons are placed by row and column; 搜索 shares a row with the two
    // line actions.
    QPushButton* returned = panelButton("按钮_退单", QStringLiteral("退单"), 0, 0);
    QPushButton* undoReturn = panelButton("按钮_返单", QStringLiteral("返单"), 0, 1);
    QPushButton* search = panelButton("按钮_搜索3", QStringLiteral("搜索"), 0, 2);
    QPushButton* unpaged = panelButton("按钮_不分页", QStringLiteral("不分页"), 1, 0);
    QPushButton* exportCsv = panelButton("按钮_导出CSV", QStringLiteral("导出CSV"), 1, 1);
    arrangeSearchPanel(Title); // its 删 does nothing here

    connect(search, &QPushButton::clicked, this, &SaleLineWindow::searchLines);
    connect(unpaged, &QPushButton::clicked, this, &SaleLineWindow::listUnpaged);
    connect(returned, &QPushButton::clicked, this, &SaleLineWindow::returnLine);
    connect(undoReturn, &QPushButton::clicked, this, &SaleLineWindow::undoReturnLine);
    connect(exportCsv, &QPushButton::clicked, this, &SaleLineWindow::exportCsv);
}

void SaleLineWindow::searchLines()
{
    listSearch([this](const QString& column, const QString& text) {
        return data::saleLineSearch(context().db, column, text);
    });
}

void SaleLineWindow::listUnpaged()
{
    const QString column = ui::editText(searchField());
    const QString text = searchText()->text();
    // A text without a column would name no column at all: the opening bill's lines then.
    listAll(!text.isEmpty() && !column.isEmpty()
                ? data::saleLineUnpaged(column, text)
                : data::saleLineUnpagedOpening(openingBill_));
}

void SaleLineWindow::changeLine(data::Sql (*statement)(data::RecordId lineId), const QString& verb,
                                const QString& question)
{
    const ui::Refusal noRow{QStringLiteral("告警 ！"), QStringLiteral("请选中需要操作的记录！")};
    changeSelectedRow({.noRow = noRow,
                       .change = [&](int row) -> Change {
                           const data::RecordId id = key(row);
                           // The log text names the action, the line id, its barcode and its
                           // member. For id 42 and verb 退单 it begins 操作了单据列表,退单,ID：42.
                           return {statement(id), QStringLiteral("操作了单据列表,") + verb + QStringLiteral(",ID：") + QString::number(id)
                                                      + QStringLiteral("，") + cell(row, QStringLiteral("条形码"))
                                                      + QStringLiteral(",客户名称：") + cell(row, QStringLiteral("会员名称"))
                                                      + QStringLiteral("的销售单信息！")};
                       },
                       .question = question,
                       // A row of 不分页 that could not be read shows no id: no line to change.
                       .allowed = [&](int row) {
                           if (!cell(row, QStringLiteral("id")).isEmpty())
                               return true;
                           ui::refuse(this, noRow);
                           return false;
                       }});
}

void SaleLineWindow::returnLine()
{
    // The return and the undo differ only in the statement, the verb written to the log and the
    // question asked.
    changeLine(data::saleLineReturnStatement, QStringLiteral("退单"),
               QStringLiteral("退单后是可恢复的！是否继续。"));
}

void SaleLineWindow::undoReturnLine()
{
    changeLine(data::saleLineUndoReturnStatement, QStringLiteral("返单"),
               QStringLiteral("返单后请注意库存金额变动！是否继续。"));
}

void SaleLineWindow::exportCsv()
{
    ui::exportListToCsv(this, Title, list());
}

void SaleLineWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first; only then is the window closed on a right-button
    // release.
    ui::ListWindow::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        close();
}

} // namespace sales
