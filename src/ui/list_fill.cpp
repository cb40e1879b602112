#include "ui/list_fill.h"

#include "ui/multi_column_list.h"
#include "ui/wait_cursor.h"

namespace ui {

void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields)
{
    WaitCursor wait;
    list->setUpdatesEnabled(false);
    list->removeAllRows();
    list->setRowCount(rows.count());
    for (int r = 1; r <= rows.count(); ++r) {
        rows.seek(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QString stored = rows.read(fields[c].column);
            list->setCell(r, c + 1, fields[c].show ? fields[c].show(stored) : stored);
        }
    }
    list->setUpdatesEnabled(true);
}

} // namespace ui
