#pragma once
// Filling a multi-column list from a record set, one list column per record-set column.

#include "data/recordset.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {

class MultiColumnList;

// One list column filled from a record-set column; `show` turns the stored text into what the
// cell shows (a flag into its word, say); without it the text shows as stored.
struct ListField {
    QString column;
    std::function<QString(const QString&)> show = {};
};

// Replaces the list's rows with the record set's, under the wait cursor, drawing once.
void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields);

} // namespace ui
