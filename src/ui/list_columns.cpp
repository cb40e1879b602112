#include "ui/list_columns.h"

#include "data/search/listing.h"

namespace ui {

ListColumns& ListColumns::keyedBy(const QString& source)
{
    Q_ASSERT(of(source) > 0);
    keySource_ = source;
    return *this;
}

ListColumns& ListColumns::keepingNumbers(const QStringList& sources)
{
    for (const QString& source : sources)
        Q_ASSERT(of(source) > 0);
    numberSources_ = sources;
    return *this;
}

int ListColumns::of(const QString& source) const
{
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].source == source)
            return int(i) + 1;
    return 0;
}

QString ListColumns::text(const MultiColumnList* list, int row, const QString& source) const
{
    const int column = of(source);
    Q_ASSERT(column > 0);
    return list->cell(row, column);
}

void ListColumns::setUp(MultiColumnList* list) const
{
    QList<Column> header;
    for (const ListColumn& c : columns_)
        header.append({c.title, c.width});
    list->setColumns(header);
}

QList<ListField> ListColumns::fields() const
{
    QList<ListField> fields;
    for (const ListColumn& c : columns_) {
        const Kept kept = c.source == keySource_              ? Kept::Key
                          : numberSources_.contains(c.source) ? Kept::Number
                                                              : Kept::Text;
        fields.append({c.source, c.show, kept});
    }
    return fields;
}

void ListColumns::fill(MultiColumnList* list, data::RecordSet& rows) const
{
    fillList(list, rows, fields());
}

void ListColumns::fill(MultiColumnList* list, data::Database& db, const data::Sql& query) const
{
    fillList(list, db, query, fields());
}

void ListColumns::fill(MultiColumnList* list, data::Database& db, const data::Listing& listing) const
{
    fillList(list, db, listing, fields());
}

} // namespace ui
