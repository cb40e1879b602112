#pragma once
// The paged list of a window: the page label, the page-number label, the four page buttons and
// the window's fill routine around the shared paging of data/paging.h.

#include "data/paging.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class QLabel;

namespace ui {

class MultiColumnList;

class PagedList : public QObject {
    Q_OBJECT
public:
    using Fill = std::function<void(data::RecordSet& rows)>;

    // `pageNumberLabel` may be nullptr: the operation log shows the page label only.
    PagedList(data::Database& db, data::ListPageState& state, data::PageSpec spec,
              QLabel* pageLabel, QLabel* pageNumberLabel, Fill fill, QObject* parent);

    // Lists a query on the state's page (clamped); it becomes the current query.
    void list(const data::Sql& query);
    // Lists the current query again, after a delete or a page button.
    void relist() { list(state_.currentQuery); }
    void connectButtons(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next,
                        QAbstractButton* last);

    data::ListPageState& state() { return state_; }

private:
    void move(data::PageMove move);

    data::Database& db_;
    data::ListPageState& state_;
    data::PageSpec spec_;
    QLabel* pageLabel_;
    QLabel* pageNumberLabel_;
    Fill fill_;
};

// One list column filled from a record-set column; `show` turns the stored text into what the
// cell shows (a flag into its word, say); without it the text shows as stored.
struct ListField {
    QString column;
    std::function<QString(const QString&)> show = {};
};

// Replaces the list's rows with the record set's, under the wait cursor, drawing once.
void fillList(MultiColumnList* list, data::RecordSet& rows, const QList<ListField>& fields);

} // namespace ui
