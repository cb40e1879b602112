#pragma once
// The columns of a list window, declared once: each column's title and width in the header,
// the record-set column it is filled from and how it shows. The header, the fill and every
// read of a cell go through the one declaration, so that a column added or moved shifts
// nothing silently.

#include "data/recordset.h"
#include "ui/list_fill.h"
#include "ui/multi_column_list.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

namespace ui {

struct ListColumn {
    QString title;
    int width = 45;
    QString source; // the record-set column the cells are filled from
    // Turns the stored text into what the cell shows (a flag into its word, say); without it
    // the text shows as stored.
    std::function<QString(const QString&)> show = {};
};

class ListColumns {
public:
    ListColumns() = default;
    ListColumns(std::initializer_list<ListColumn> columns) : columns_(columns) {}

    // The row's key is the id stored in the column filled from `source`.
    ListColumns& keyedBy(const QString& source);
    // The rows keep the numbers stored in the columns filled from `sources`, for the window
    // to reach without reading what the cells show.
    ListColumns& keepingNumbers(const QStringList& sources);

    // The 1-based number of the column filled from `source`. A source no column is filled from
    // is a fault of the program (a misspelt name): it ends the program, naming the source, in
    // every build, as do keyedBy, keepingNumbers and text.
    int of(const QString& source) const;
    qsizetype size() const { return columns_.size(); }
    const ListColumn& at(int column) const { return columns_.at(column - 1); }

    // What row `row` of the list shows in the column filled from `source`.
    QString text(const MultiColumnList* list, int row, const QString& source) const;

    // Gives the list these columns' titles and widths.
    void setUp(MultiColumnList* list) const;
    // Replaces the list's rows with the record set's, as `ui::fillList` does.
    void fill(MultiColumnList* list, data::RecordSet& rows) const;
    // The same with every row of a query, read straight into the list.
    void fill(MultiColumnList* list, data::Database& db, const data::Sql& query) const;
    // The same with every row of a keyed listing, read as the list reaches them.
    void fill(MultiColumnList* list, data::Database& db, const data::Listing& listing) const;

private:
    QList<ListField> fields() const;

    QList<ListColumn> columns_;
    QString keySource_;
    QStringList numberSources_;
};

} // namespace ui
