/*
 * Implements the shared QAbstractTableModel overrides over the subclass's text, key, number and
 * extra, with titles_ setting the column count and the horizontal headers. Rows are never nested:
 * a valid parent has no columns.
 */
#include "ui/rows_model.h"

namespace ui {

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    if (role == Qt::AccessibleTextRole) {
        // A screen reader reads a row cell by cell: each cell is told with its column, so that
        // stock, price and amount are told apart.
        const QString shown = text(index.row(), index.column());
        const QString title = titles_.value(index.column()).trimmed();
        // With title "Price" and text "12.50" the reader is told "Price 12.50"; an empty title or
        // an empty cell gives the text alone.
        return shown.isEmpty() || title.isEmpty() ? shown : title + QLatin1Char(' ') + shown;
    }
    if (role == KeyRole)
        return key(index.row());
    if (role == NumberRole) {
        const std::optional<text::Decimal> n = number(index.row(), index.column());
        // A missing number becomes an invalid QVariant, not a zero.
        return n ? QVariant::fromValue(*n) : QVariant();
    }
    return extra(index.row(), index.column(), role);
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const
{
    // Cells are selectable but never editable, whatever EditRole returns.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
