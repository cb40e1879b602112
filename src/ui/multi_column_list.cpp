#include "ui/multi_column_list.h"

#include "ui/accessible_events.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace ui {

MultiColumnList::MultiColumnList(QWidget* parent)
    : QTableView(parent), rows_(new ListRows(this)), keyed_(new KeyedRows(this))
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

void MultiColumnList::showRows(QAbstractItemModel* rows)
{
    if (model() == rows)
        return;
    QItemSelectionModel* old = selectionModel();
    setModel(rows);
    delete old; // made by the view for the model it showed
    for (int i = 0; i < widths_.size(); ++i)
        setColumnWidth(i, widths_[i]);
}

ListRows* MultiColumnList::editableRows()
{
    if (showsKeyedRows()) {
        RowBlock block;
        if (!keyed_->copyRows(block))
            return nullptr;
        rows_->replaceRows(std::move(block));
        keyed_->clear();
        showRows(rows_);
    }
    return rows_;
}

QString MultiColumnList::columnTitle(int column) const
{
    return titles_.value(column - 1);
}

void MultiColumnList::setColumns(const QList<Column>& columns)
{
    // New columns empty every cell; the rows stay, editable.
    const int rows = rowCount();
    titles_.clear();
    widths_.clear();
    for (const Column& c : columns) {
        titles_ << c.title;
        widths_ << c.width;
    }
    keyed_->clear();
    keyed_->setTitles(titles_);
    rows_->setTitles(titles_);
    rows_->setRowCount(rows);
    showRows(rows_);
    for (int i = 0; i < widths_.size(); ++i)
        setColumnWidth(i, widths_[i]);
}

int MultiColumnList::rowCount() const
{
    return showsKeyedRows() ? keyed_->rowCount() : rows_->rowCount();
}

void MultiColumnList::setRowCount(int rows)
{
    if (rows == 0 && showsKeyedRows()) {
        keyed_->clear(); // emptied: no row needs reading for that
        showRows(rows_);
    }
    if (ListRows* editable = editableRows())
        editable->setRowCount(rows);
}

void MultiColumnList::removeRow(int row)
{
    if (ListRows* editable = editableRows())
        editable->removeRowAt(row - 1);
}

int MultiColumnList::appendRow(const QStringList& cells)
{
    ListRows* editable = editableRows();
    if (!editable)
        return 0;
    const int row = editable->rowCount();
    editable->insertRowAt(row, cells);
    return row + 1;
}

void MultiColumnList::setCell(int row, int column, const QString& text)
{
    if (ListRows* editable = editableRows())
        editable->setText(row - 1, column - 1, text);
}

QString MultiColumnList::cell(int row, int column) const
{
    return showsKeyedRows() ? keyed_->text(row - 1, column - 1) : rows_->text(row - 1, column - 1);
}

void MultiColumnList::setCellData(int row, int column, int role, const QVariant& value)
{
    if (ListRows* editable = editableRows())
        editable->setExtra(row - 1, column - 1, role, value);
}

QVariant MultiColumnList::cellData(int row, int column, int role) const
{
    return showsKeyedRows() ? QVariant() : rows_->extra(row - 1, column - 1, role);
}

qint64 MultiColumnList::rowKey(int row) const
{
    return showsKeyedRows() ? keyed_->key(row - 1) : rows_->key(row - 1);
}

std::optional<text::Decimal> MultiColumnList::number(int row, int column) const
{
    return showsKeyedRows() ? keyed_->number(row - 1, column - 1) : rows_->number(row - 1, column - 1);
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
    keyed_->clear();
    rows_->replaceRows(std::move(rows));
    showRows(rows_);
    setUpdatesEnabled(true);
}

void MultiColumnList::replaceRows(std::vector<qint64> keys, KeyedRows::RowReader read)
{
    setUpdatesEnabled(false);
    rows_->setRowCount(0);
    keyed_->replaceRows(std::move(keys), std::move(read));
    showRows(keyed_);
    setUpdatesEnabled(true);
}

void MultiColumnList::keyboardSearch(const QString& search)
{
    if (!showsKeyedRows())
        QTableView::keyboardSearch(search);
}

void MultiColumnList::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The row the operator lands on, and hears, is the row every action on "the selected row"
    // takes: a current row without a selection is selected.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionMode() != NoSelection && !selectionModel()->hasSelection())
        selectRow(current.row());
    // Qt tells a reader of the current cell before the list's own focus, and a reader that
    // follows the latest news (Orca) then drops the cell: the list is heard by its name and
    // size alone, and a list of one row never says what it holds. The cell is told again once
    // the focus has settled.
    QTimer::singleShot(0, this, [this] { tellCurrentItem(this); });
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
