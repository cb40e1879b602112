#pragma once
// What the two models of a list's rows share: the column titles and how a view reads a cell's
// text, what a screen reader is told of it (its column and its text), the row's key (KeyRole)
// and the number behind a cell (NumberRole).

#include "text/decimal.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>

namespace ui {

// The roles a row's typed values are read under: its key (a qint64, the same in every column,
// 0 for a row without one) and the number behind a cell (a text::Decimal; none when the
// column keeps no number or the stored value was no number).
inline constexpr int KeyRole = Qt::UserRole + 100;
inline constexpr int NumberRole = Qt::UserRole + 101;

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    QString title(int column) const { return titles_.value(column); }

    // Rows and columns from 0, as the view counts them.
    virtual QString text(int row, int column) const = 0;
    // The row's key, 0 when it has none; the number behind a cell, none when it has none.
    virtual qint64 key(int row) const = 0;
    virtual std::optional<text::Decimal> number(int row, int column) const = 0;
    // What a cell holds under any other role; nothing unless the rows keep it.
    virtual QVariant extra(int, int, int) const { return {}; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    QStringList titles_;
};

} // namespace ui
