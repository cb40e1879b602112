#pragma once
// The page controls of a paged list window: 首, <, the page label, >, 尾, and in most windows
// a label with the page number alone. The pager lists a query one page at a time into the
// window's list through the window's fill routine, and keeps the window's page state, which
// outlives the window: a window opened again starts on the page it showed last.

#include "data/app_context.h"

#include <QObject>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {

class Pager : public QObject {
    Q_OBJECT
public:
    using Fill = std::function<void(data::RecordSet& rows)>;

    enum class Labels {
        PageLabelOnly,       // the whole label in 标签_当前 (the operation log)
        WithPageNumber,      // the whole label in 标签_总数, the page number in 标签_当前
    };

    // Makes the controls as children of `window`; the window's class names its page state.
    Pager(data::AppContext& context, QWidget* window, data::PageLayout layout, Labels labels,
          Fill fill);

    // Lists a listing (a query alone is counted by reading its rows) on the state's page
    // (clamped), counting its rows; it becomes the current listing. A listing that fails
    // empties the list, shows 读取失败 and says why in a box.
    void list(const data::Listing& listing) { show(listing, data::Count::Afresh); }
    // Lists a search's result as `list` does; a search that finds nothing says so to a screen
    // reader, which would otherwise hear only the typed text again.
    void search(const data::Listing& listing);
    // Lists the current listing again, counted afresh: after a delete or a status change.
    void relist() { list(data::Listing(state_.current)); }
    // The window's base query, which searches extend and adds and modifies list again.
    void setStartQuery(const data::Sql& query) { startQuery_ = query; }
    const data::Sql& startQuery() const { return startQuery_; }
    void listStart() { list(startQuery_); }

    data::ListPageState& state() { return state_; }

    // The controls side by side: 首 < page number > 尾 and the page label, or, without a page
    // number, 首 < page label > 尾.
    QHBoxLayout* row();

    QPushButton* firstButton() const { return first_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* lastButton() const { return last_; }
    QLabel* pageLabel() const { return pageLabel_; }
    QLabel* pageNumberLabel() const { return pageNumberLabel_; }

private:
    // False when the listing could not be read.
    bool show(const data::Listing& listing, data::Count count);
    // A page button: another page of the rows counted last.
    void move(data::PageMove move);

    data::Database& db_;
    data::ListPageState& state_;
    data::PageLayout layout_;
    data::Sql startQuery_;
    Fill fill_;
    QWidget* window_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QLabel* pageLabel_;
    QLabel* pageNumberLabel_ = nullptr;
};

} // namespace ui
