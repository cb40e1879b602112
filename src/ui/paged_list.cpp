/*
 * Ties a window's list to data/paging.h. PagedList runs a query through listPage, writes the page
 * label and page number, and hands the page's rows to the window's fill routine. Page buttons move
 * the shared state and list the current query again, and fillList copies a record set into a
 * MultiColumnList cell by cell.
 */
#include "ui/paged_list.h"

#include "ui/multi_column_list.h"
#include "ui/wait_cursor.h"

#include <QAbstractButton>
#include <QLabel>

namespace ui {

PagedList::PagedList(data::Database& db, data::ListPageState& state, data::PageSpec spec,
                     QLabel* pageLabel, QLabel* pageNumberLabel, Fill fill, QObject* parent)
    : QObject(parent), db_(db), state_(state), spec_(std::move(spec)), pageLabel_(pageLabel),
      pageNumberLabel_(pageNumberLabel), fill_(std::move(fill))
{
}

void PagedList::list(const data::Sql& query)
{
    data::Page page = data::listPage(db_, state_, query, spec_);
    pageLabel_->setText(page.label());
    if (pageNumberLabel_)
        pageNumberLabel_->setText(QString::number(page.number));
    fill_(page.rows);
}

void PagedList::move(data::PageMove move)
{
    // The move only changes the page held in the state; relist then reads that page of the current
    // query.
    data::movePage(state_, move);
    relist();
}

void PagedList::connectButtons(QAbstractButton* first, QAbstractButton* previous,
                               QAbstractButton* next, QAbstractButton* last)
{
    connect(first, &QAbstractButton::clicked, this, [this] { move(data::PageMove::First); });
    connect(previous, &QAbstractButton::clicked, this, [this] { move(data::PageMove::Previous); });
    connect(next, &QAbstractButton::clicked, this, [this] { move(data::PageMove::Next); });
    connect(last, &QAbstractButton::clicked, this, [this] { move(data::PageMove::Last); });
}

void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields)
{
    WaitCursor wait;
    // Updates stay off until every cell is set, so the list is drawn once rather than after each
    // cell.
    list->setUpdatesEnabled(false);
    list->removeAllRows();
    list->setRowCount(rows.count());
    // Records, list rows and list columns are all counted from 1, so field c goes to column c + 1.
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
