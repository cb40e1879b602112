#include "data/paging.h"

#include <algorithm>
#include <optional>

namespace data {
namespace {

bool isId(const SortKey& key)
{
    return key.column.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

// The same order read backwards. Only an order that ends on the row's own id can be: rows with
// equal keys before it would otherwise come in whatever order the database finds them.
QString reversedOrder(const SortOrder& keys)
{
    if (keys.isEmpty() || !isId(keys.last()))
        return {};
    SortOrder reversed = keys;
    for (SortKey& key : reversed)
        key.descending = !key.descending;
    return orderClause(reversed);
}

RecordSet read(Database& db, Sql statement, const QString& tail, const QVariantList& values)
{
    statement.append(tail, values);
    return db.query(statement);
}

// The page beside the one shown, found from its first or last id when the order is by id
// alone; nothing when that cannot be done.
std::optional<RecordSet> readBeside(Database& db, const ListPageState& state, const Sql& query,
                                    const SortOrder& keys, int number, qint64 onPage)
{
    if (keys.size() != 1 || !isId(keys.first()) || state.shown.number == 0
        || std::abs(number - state.shown.number) != 1)
        return std::nullopt;
    const bool forward = number > state.shown.number;
    // Forward the rows after the last one shown in the list's order, backward those before
    // the first one, read nearest first.
    const bool descending = keys.first().descending == forward;
    const qint64 from = forward ? state.shown.lastId : state.shown.firstId;
    Sql statement(QStringLiteral("select * from ("));
    statement.append(query).append(QStringLiteral(") where id ") + (descending ? QStringLiteral("< ?") : QStringLiteral("> ?"))
                                       + (descending ? QStringLiteral(" order by id desc") : QStringLiteral(" order by id asc"))
                                       + QStringLiteral(" limit ?"),
                                   {QVariant(from), QVariant(onPage)});
    RecordSet rows = db.query(statement);
    if (rows.count() != onPage) // the rows changed since they were counted
        return std::nullopt;
    if (!forward)
        rows.reverseRows();
    return rows;
}

ShownPage shownPage(const RecordSet& rows, int number)
{
    bool firstOk = false;
    bool lastOk = false;
    ShownPage shown{number, rows.read(1, QStringLiteral("id")).toLongLong(&firstOk),
                    rows.read(rows.count(), QStringLiteral("id")).toLongLong(&lastOk)};
    return firstOk && lastOk ? shown : ShownPage{};
}

RecordSet readPage(Database& db, ListPageState& state, const Sql& query, const PageLayout& layout,
                   qint64 rowCount)
{
    const SortOrder& keys = layout.order;
    const qint64 offset = qint64(state.pageNumber - 1) * layout.pageSize;
    const qint64 onPage = std::min<qint64>(layout.pageSize, rowCount - offset);
    const qint64 fromEnd = rowCount - offset - onPage;

    if (std::optional<RecordSet> beside = readBeside(db, state, query, keys, state.pageNumber, onPage))
        return std::move(*beside);
    const QString backwards = reversedOrder(keys);
    if (!backwards.isEmpty() && fromEnd < offset) {
        RecordSet rows = read(db, query, backwards + QStringLiteral(" limit ?,?"),
                              {QVariant(fromEnd), QVariant(onPage)});
        rows.reverseRows();
        return rows;
    }
    return read(db, query, orderClause(keys) + QStringLiteral(" limit ?,?"),
                {QVariant(offset), QVariant(qint64(layout.pageSize))});
}

} // namespace

QString Page::label() const
{
    return QStringLiteral("第%1页/共%2页/共%3条").arg(number).arg(pageCount).arg(rowCount);
}

void movePage(ListPageState& state, PageMove move)
{
    switch (move) {
    case PageMove::First: state.pageNumber = 0; break;
    case PageMove::Previous: state.pageNumber -= 1; break;
    case PageMove::Next: state.pageNumber += 1; break;
    case PageMove::Last: state.pageNumber = 999999999; break;
    }
}

Page listPage(Database& db, ListPageState& state, const Listing& listing, const PageLayout& layout, Count count)
{
    const Listing listed = listing; // the caller may pass state.current itself
    const bool kept = count == Count::Kept && state.rowCount >= 0 && listed == state.current;
    state.current = listed;

    Page page;
    if (kept) {
        page.rowCount = state.rowCount;
    } else {
        page.rowCount = countListing(db, listed);
        state.shown = {};
        if (db.lastErrorCode() != 0) {
            state.rowCount = -1; // nothing known: the next page button counts again
            page.errorCode = db.lastExtendedErrorCode();
            page.number = state.pageNumber;
            return page;
        }
        state.rowCount = page.rowCount;
    }
    page.pageCount = page.rowCount / layout.pageSize + (page.rowCount % layout.pageSize ? 1 : 0);
    if (state.pageNumber < 1)
        state.pageNumber = 1;
    if (state.pageNumber > page.pageCount)
        state.pageNumber = int(page.pageCount);
    page.number = state.pageNumber;

    if (page.rowCount > 0) {
        page.rows = readPage(db, state, listed.rows, layout, page.rowCount);
        if (db.lastErrorCode() != 0) {
            state.rowCount = -1;
            page.errorCode = db.lastExtendedErrorCode();
        } else {
            state.shown = shownPage(page.rows, page.number);
        }
    }
    return page;
}

} // namespace data
