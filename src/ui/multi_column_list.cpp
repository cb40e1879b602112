#include "ui/multi_column_list.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

namespace ui {

MultiColumnList::MultiColumnList(QWidget* parent) : QTableView(parent), rows_(new ListRows(this))
{
    setModel(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    // Tab and Shift+Tab go to the next and previous control, never from cell to cell.
    setTabKeyNavigation(false);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row() + 1); });
}

QString MultiColumnList::columnTitle(int column) const
{
    return rows_->title(column - 1);
}

void MultiColumnList::setColumns(const QList<Column>& columns)
{
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    rows_->setTitles(titles);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
}

int MultiColumnList::appendRow(const QStringList& cells)
{
    const int row = rows_->rowCount();
    rows_->insertRowAt(row, cells);
    return row + 1;
}

void MultiColumnList::setCell(int row, int column, const QString& text)
{
    rows_->setText(row - 1, column - 1, text);
}

QString MultiColumnList::cell(int row, int column) const
{
    return rows_->text(row - 1, column - 1);
}

void MultiColumnList::setCellData(int row, int column, int role, const QVariant& value)
{
    rows_->setExtra(row - 1, column - 1, role, value);
}

QVariant MultiColumnList::cellData(int row, int column, int role) const
{
    return rows_->extra(row - 1, column - 1, role);
}

int MultiColumnList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

void MultiColumnList::selectRow1(int row)
{
    if (row < 1 || row > rowCount())
        clearSelection();
    else
        selectRow(row - 1);
}

void MultiColumnList::replaceRows(RowBlock&& rows)
{
    setUpdatesEnabled(false);
    rows_->replaceRows(std::move(rows));
    setUpdatesEnabled(true);
}

void MultiColumnList::replaceRows(std::vector<qint64> keys, ListRows::RowReader read)
{
    setUpdatesEnabled(false);
    rows_->replaceRows(std::move(keys), std::move(read));
    setUpdatesEnabled(true);
}

void MultiColumnList::keyboardSearch(const QString& search)
{
    if (!rows_->isKeyed())
        QTableView::keyboardSearch(search);
}

void MultiColumnList::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit rowReleased(index.row() + 1);
}

bool MultiColumnList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // The columns keep their widths; a cell they cut off is read whole on hover instead.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const QRect cellRect = visualRect(index);
    // The style leaves a focus-frame margin and one pixel on each side of a cell's text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QVariant cellFont = index.data(Qt::FontRole);
    const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : font());
    if (!text.isEmpty() && metrics.horizontalAdvance(text) + margins > cellRect.width())
        QToolTip::showText(help->globalPos(), text, viewport(), cellRect);
    else
        QToolTip::hideText();
    return true;
}

} // namespace ui
