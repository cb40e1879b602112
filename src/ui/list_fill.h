#pragma once
// Filling a multi-column list from a record set, one list column per record-set column.

#include "data/recordset.h"

#include <QList>
#include <QString>
#include <functional>

namespace data {
class Database;
struct Listing;
struct Sql;
}

namespace ui {

class MultiColumnList;

// What a list keeps of a column besides the cells' texts: nothing, the row's key (the stored
// id), or the number the stored value is.
enum class Kept { Text, Key, Number };

// One list column filled from a record-set column; `show` turns the stored text into what the
// cell shows (a flag into its word, say); without it the text shows as stored.
struct ListField {
    QString column;
    std::function<QString(const QString&)> show = {};
    Kept kept = Kept::Text;
};

// Replaces the list's rows with the record set's, under the wait cursor, drawing once.
void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields);

// The same with every row of a query, read straight into the list as the database gives them:
// a list without pages may hold hundreds of thousands of rows. A query that fails lists nothing
// and says so in the list's failure box.
void fillList(MultiColumnList* list, data::Database& db, const data::Sql& query,
              const QList<ListField>& fields);

// The same with every row of a listing by its keys: the keys are read at once, and the rows a block
// at a time as the list shows or reads them. Keys that cannot be read list nothing and say so;
// a block that cannot be read shows empty rows and says so after the drawing that reached it.
void fillList(MultiColumnList* list, data::Database& db, const data::Listing& listing,
              const QList<ListField>& fields);

} // namespace ui
