#include "ui/list_fill.h"

#include "data/database.h"
#include "data/program_fault.h"
#include "data/search/listing.h"
#include "data/stored_number.h"
#include "ui/list_failure.h"
#include "ui/multi_column_list.h"
#include "ui/wait_cursor.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <unordered_map>

namespace ui {
namespace {

QStringList columnsOf(const QList<ListField>& fields)
{
    QStringList columns;
    for (const ListField& field : fields)
        columns << field.column;
    return columns;
}

// Keeps what the field keeps of a stored value beside the cell. Rows read by their keys have
// them already.
void keep(RowBlock& block, const ListField& field, int column, const QString& stored, bool byKeys)
{
    if (field.kept == Kept::Key && !byKeys)
        block.setKey(stored.toLongLong());
    else if (field.kept == Kept::Number)
        block.setNumber(column, data::readStoredNumber(stored));
}

// One row's cells from the texts of its columns, in the fields' order.
void addCells(RowBlock& block, const data::Database::RowTexts& texts, const QList<ListField>& fields,
              bool byKeys = false)
{
    block.beginRow();
    for (qsizetype c = 0; c < fields.size(); ++c) {
        const ListField& field = fields[c];
        const QByteArrayView stored = texts[std::size_t(c)];
        if (field.show)
            block.addCell(field.show(QString::fromUtf8(stored)));
        else
            block.addCell(stored);
        if (field.kept != Kept::Text)
            keep(block, field, int(c), QString::fromUtf8(stored), byKeys);
    }
}

// Reads the rows of a block of keys. A block that cannot be read says so once the event loop
// runs again (it may be read while the list is being drawn), in one box for every block that
// fails before the box is answered.
KeyedRows::RowReader keyedRowReader(MultiColumnList* list, data::Database& db, const data::Listing& listing,
                                   const QList<ListField>& fields)
{
    const QStringList columns = columnsOf(fields) << listing.keyColumn;
    auto boxPending = std::make_shared<bool>(false);
    const QPointer<MultiColumnList> owner(list);
    return [&db, listing, fields, columns, boxPending, owner](std::span<const qint64> keys, RowBlock& rows) {
        // A restore closes the connection while its step runs and the windows still repaint;
        // the program starts anew after it, so rows not read by then are no failure to tell.
        if (!db.isOpen())
            return false;
        RowBlock found(RowBlock::BlockPiece);
        found.reserve(keys.size());
        std::unordered_map<qint64, std::size_t> rowOfKey;
        const bool read = db.eachRow(data::rowsOfKeys(listing, keys), columns, [&](const data::Database::RowTexts& texts) {
            rowOfKey.emplace(texts.back().toLongLong(), found.rowCount());
            addCells(found, texts, fields, true);
        });
        if (!read) {
            if (!*boxPending && owner) {
                *boxPending = true;
                const int code = db.lastExtendedErrorCode();
                QTimer::singleShot(0, owner.data(), [owner, code, boxPending] {
                    sayListUnread(owner->window(), code);
                    *boxPending = false;
                });
            }
            return false;
        }
        for (const qint64 key : keys) {
            if (const auto at = rowOfKey.find(key); at != rowOfKey.end()) {
                rows.copyRow(found, at->second);
            } else {
                rows.beginRow();
                for (qsizetype c = 0; c < fields.size(); ++c)
                    rows.addCell(QByteArrayView());
            }
        }
        return true;
    };
}

} // namespace

void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields)
{
    WaitCursor wait;
    // A query that could not be prepared has no columns; any other lacking a field's column
    // would show it as empty cells, silently.
    if (!rows.columns().isEmpty())
        for (const ListField& field : fields)
            if (data::findColumn(rows.columns(), field.column) < 0)
                data::programFault(QStringLiteral("the rows have no column \"%1\", only %2")
                                       .arg(field.column, rows.columns().join(QStringLiteral(", "))));
    RowBlock block;
    block.reserve(std::size_t(rows.count()));
    for (int r = 1; r <= rows.count(); ++r) {
        rows.seek(r);
        block.beginRow();
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const ListField& field = fields[c];
            const QString stored = rows.read(field.column);
            block.addCell(field.show ? field.show(stored) : stored);
            if (field.kept != Kept::Text)
                keep(block, field, int(c), stored, false);
        }
    }
    list->replaceRows(std::move(block));
}

void fillList(MultiColumnList* list, data::Database& db, const data::Sql& query,
              const QList<ListField>& fields)
{
    RowBlock block;
    bool read;
    {
        WaitCursor wait;
        read = db.eachRow(query, columnsOf(fields),
                          [&](const data::Database::RowTexts& texts) { addCells(block, texts, fields); });
        list->replaceRows(read ? std::move(block) : RowBlock());
    }
    if (!read)
        sayListUnread(list->window(), db.lastExtendedErrorCode());
}

void fillList(MultiColumnList* list, data::Database& db, const data::Listing& listing,
              const QList<ListField>& fields)
{
    std::optional<std::vector<qint64>> keys;
    {
        WaitCursor wait;
        keys = data::readKeys(db, listing);
        if (keys)
            list->replaceRows(std::move(*keys), keyedRowReader(list, db, listing, fields));
        else
            list->replaceRows(RowBlock());
    }
    if (!keys)
        sayListUnread(list->window(), db.lastExtendedErrorCode());
}

} // namespace ui
