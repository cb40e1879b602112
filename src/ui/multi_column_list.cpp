#include "ui/multi_column_list.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

namespace ui {

MultiColumnList::MultiColumnList(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    // Tab and Shift+Tab go to the next and previous control, never from cell to cell.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { emit rowDoubleClicked(row + 1); });
}

QString MultiColumnList::columnTitle(int column) const
{
    const QTableWidgetItem* item = horizontalHeaderItem(column - 1);
    return item ? item->text() : QString();
}

void MultiColumnList::setColumns(const QList<Column>& columns)
{
    setColumnCount(0);
    setColumnCount(int(columns.size()));
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
}

int MultiColumnList::appendRow(const QStringList& cells)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(cells[c]));
    return row + 1;
}

void MultiColumnList::setCell(int row, int column, const QString& text)
{
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return;
    if (QTableWidgetItem* existing = item(row - 1, column - 1))
        existing->setText(text);
    else
        setItem(row - 1, column - 1, new QTableWidgetItem(text));
}

QString MultiColumnList::cell(int row, int column) const
{
    const QTableWidgetItem* it = item(row - 1, column - 1);
    return it ? it->text() : QString();
}

int MultiColumnList::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return ranges.isEmpty() ? 0 : ranges.first().topRow() + 1;
}

void MultiColumnList::selectRow1(int row)
{
    if (row < 1 || row > rowCount())
        clearSelection();
    else
        selectRow(row - 1);
}

void MultiColumnList::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit rowReleased(index.row() + 1);
}

bool MultiColumnList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::viewportEvent(event);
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
