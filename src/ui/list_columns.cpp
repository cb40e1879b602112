#include "ui/list_columns.h"

#include "ui/list_fill.h"

namespace ui {

int ListColumns::of(const QString& source) const
{
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].source == source)
            return int(i) + 1;
    return 0;
}

void ListColumns::setUp(MultiColumnList* list) const
{
    QList<Column> header;
    for (const ListColumn& c : columns_)
        header.append({c.title, c.width});
    list->setColumns(header);
}

void ListColumns::fill(MultiColumnList* list, data::RecordSet& rows) const
{
    QList<ListField> fields;
    for (const ListColumn& c : columns_)
        fields.append({c.source, c.show});
    fillList(list, rows, fields);
}

} // namespace ui
