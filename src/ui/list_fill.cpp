#include "ui/list_fill.h"

#include "data/database.h"
#include "ui/list_failure.h"
#include "ui/multi_column_list.h"
#include "ui/wait_cursor.h"

namespace ui {

void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields)
{
    WaitCursor wait;
    RowBlock block;
    block.reserve(std::size_t(rows.count()));
    for (int r = 1; r <= rows.count(); ++r) {
        rows.seek(r);
        block.beginRow();
        for (const ListField& field : fields) {
            const QString stored = rows.read(field.column);
            block.addCell(field.show ? field.show(stored) : stored);
        }
    }
    list->replaceRows(std::move(block));
}

void fillList(MultiColumnList* list, data::Database& db, const data::Sql& query,
              const QList<ListField>& fields)
{
    QStringList columns;
    for (const ListField& field : fields)
        columns << field.column;
    RowBlock block;
    bool read;
    {
        WaitCursor wait;
        read = db.eachRow(query, columns, [&](const data::Database::RowTexts& texts) {
            block.beginRow();
            for (qsizetype c = 0; c < fields.size(); ++c) {
                if (fields[c].show)
                    block.addCell(fields[c].show(QString::fromUtf8(texts[std::size_t(c)])));
                else
                    block.addCell(texts[std::size_t(c)]);
            }
        });
        list->replaceRows(read ? std::move(block) : RowBlock());
    }
    if (!read)
        sayListUnread(list->window(), db.lastExtendedErrorCode());
}

} // namespace ui
