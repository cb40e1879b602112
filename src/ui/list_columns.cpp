/*
 * Maps each declared column to the record-set column it is filled from. of gives a source's
 * 1-based position, setUp builds the header, and fields turns the declaration into ListFields,
 * marking the key source and the number sources, which each fill passes to fillList.
 */
#include "ui/list_columns.h"

#include "data/program_fault.h"
#include "data/search/listing.h"

namespace ui {

ListColumns& ListColumns::keyedBy(const QString& source)
{
    // Called only to check the source; the position is discarded.
    of(source);
    keySource_ = source;
    return *this;
}

ListColumns& ListColumns::keepingNumbers(const QStringList& sources)
{
    for (const QString& source : sources)
        of(source);
    numberSources_ = sources;
    return *this;
}

int ListColumns::of(const QString& source) const
{
    // Positions count from 1, e.g. the second declared column's source gives 2.
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].source == source)
            return int(i) + 1;
    QStringList known;
    for (const ListColumn& c : columns_)
        known << c.source;
    // The message names the unknown source and every source that is declared.
    data::programFault(QStringLiteral("no list column is filled from \"%1\"; the columns are filled from %2")
                           .arg(source, known.join(QStringLiteral(", "))));
}

QString ListColumns::text(const MultiColumnList* list, int row, const QString& source) const
{
    return list->cell(row, of(source));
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
        // A source that is both the key and a number source is kept as the key.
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
