#include "data/paging.h"

namespace data {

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

Page listPage(Database& db, ListPageState& state, const Sql& query, const PageLayout& layout)
{
    const Sql listed = query; // the caller may pass state.currentQuery itself
    state.currentQuery = listed;

    Page page;
    page.rowCount = db.countRows(listed);
    if (db.lastErrorCode() != 0) {
        page.errorCode = db.lastExtendedErrorCode();
        page.number = state.pageNumber;
        return page;
    }
    page.pageCount = page.rowCount / layout.pageSize + (page.rowCount % layout.pageSize ? 1 : 0);
    if (state.pageNumber < 1)
        state.pageNumber = 1;
    if (state.pageNumber > page.pageCount)
        state.pageNumber = int(page.pageCount);
    page.number = state.pageNumber;

    if (page.rowCount > 0) {
        const qint64 offset = qint64(state.pageNumber - 1) * layout.pageSize;
        Sql statement = listed;
        statement.append(layout.orderClause + QStringLiteral(" limit ?,?"),
                         {QVariant(offset), QVariant(qint64(layout.pageSize))});
        page.rows = db.query(statement);
        if (db.lastErrorCode() != 0)
            page.errorCode = db.lastExtendedErrorCode();
    }
    return page;
}

} // namespace data
