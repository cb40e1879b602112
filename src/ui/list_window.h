#pragma once
// The list window most record windows are (1021 × 482): the caption bar; the list on the left,
// named for screen readers, its columns declared once; on the right a panel of mode radios and
// an edit grid, or a search block, a grid of buttons and the hint about the red captions; and
// the page controls. A window supplies its columns, its controls, its statements and its
// texts; the delete flow and the add-or-modify flow are written here once.

#include "data/app_context.h"
#include "data/search/listing.h"
#include "data/paging.h"
#include "data/search_columns.h"
#include "ui/list_columns.h"
#include "ui/record_actions.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class FieldGrid;
class ModeGroup;
class Pager;

class ListWindow : public QDialog {
    Q_OBJECT
public:
    MultiColumnList* list() const { return list_; }
    const ListColumns& columns() const { return columns_; }
    // What row `row` shows in the column filled from `source`.
    QString cell(int row, const QString& source) const;
    // The row's key (the record's id), 0 when it has none; the selected row's, 0 without one.
    qint64 key(int row) const;
    qint64 selectedKey() const;
    // The number kept behind row `row`'s cell in the column filled from `source`.
    std::optional<text::Decimal> number(int row, const QString& source) const;

    // The captions of the fields a search reads are red, as the hint says.
    static void markAsSearchField(QLabel* caption);

protected:
    ListWindow(data::AppContext& context, QWidget* parent, const char* objectName,
               const QString& listName, ListColumns columns);

    data::AppContext& context() const { return context_; }

    // Makes the page controls. Called from the derived window's constructor: the page state
    // belongs to the window's own class, which a base constructor cannot yet see.
    Pager* makePager(const data::PageLayout& layout);
    Pager* pager() const { return pager_; }
    // Fills the list from a page (or an unpaged listing) by the columns; a window that shows
    // more than its cells (sums, hidden ids) adds it after.
    virtual void fillRows(data::RecordSet& rows);
    // Every row of a query on the list at once, without pages (不分页); the page state and
    // labels stay as they were.
    void listAll(const data::Sql& query);
    // The same for hundreds of thousands of rows: their keys at once, the rows as they are shown.
    void listAll(const data::Listing& listing);

    // The edit panel: the mode radios, the field grid, the buttons and the hint; the page
    // controls under the list, or under the whole window.
    enum class PageRow { UnderList, UnderAll };
    struct EditPanel {
        ModeGroup* modes;
        FieldGrid* fields;
        // Two by two with the page controls under the window; in one row with them under the list.
        QList<QPushButton*> buttons;
        PageRow pageRow;
    };
    void arrangeEditPanel(const QString& title, const EditPanel& panel);

    // The search panel: a heading radio, the column combo and the text box (red captions), the
    // further fields, a grid of buttons in three columns, the page row (删 首 < page > 尾)
    // and the hint. The heading, the combo (offering the columns, none chosen) and the text box
    // are made first, then the page controls, so that Tab reaches them in that order; the
    // window's further fields and buttons follow.
    struct SearchPanel {
        QString heading;
        const data::SearchColumns& columns;
        data::PageLayout pages;
    };
    void addSearchPanel(const SearchPanel& panel);
    // The search panel's search: the opening list while no column is chosen or no text typed,
    // otherwise the listing `search` makes of the two.
    using Search = std::function<data::Listing(const QString& column, const QString& text)>;
    void listSearch(const Search& search);
    QComboBox* searchField() const { return searchField_; }
    QLineEdit* searchText() const { return searchText_; }
    QLabel* searchFieldCaption(const char* name, const QString& text);
    // A further search field under the text box: its caption (none for a second line of the
    // field above) and its box, or its boxes side by side.
    void addSearchField(QWidget* caption, QWidget* box);
    void addSearchField(QWidget* caption, QLayout* boxes);
    // A control under the list, beside the page label.
    void addUnderList(QWidget* control);
    // A button of the grid, row and column counted from 0.
    QPushButton* panelButton(const char* name, const QString& caption, int row, int column);
    // Lays the window out (after addSearchPanel) and gives the page row's 删 button.
    QPushButton* arrangeSearchPanel(const QString& title);

    // A change and the text of its log row.
    struct Change {
        Change() = default;
        Change(data::Sql statement, QString log) : statements{std::move(statement)}, logText(std::move(log)) {}
        Change(data::Script script, QString log) : statements(std::move(script)), logText(std::move(log)) {}
        data::Script statements;
        QString logText;
    };

    // The delete flow, and every other change of the selected row: the right, the selected
    // row, the window's own check, the question, the change with its log row, the relist.
    struct RowChange {
        Refusal noRow;
        std::function<Change(int row)> change;
        QString question = QStringLiteral("删除后不可返回！是否继续。");
        std::optional<Refusal> superUserOnly = std::nullopt;
        // Further refusals, shown by the window; false stops the change.
        std::function<bool(int row)> allowed = {};
        RecordChange::Order order = RecordChange::Order::BoxThenRelist;
    };
    void changeSelectedRow(const RowChange& action);

    // The add-or-modify flow behind 确定: the required boxes, then the ticked mode's change,
    // the success box and the start query listed again.
    struct EditChange {
        ModeGroup* modes;
        int addMode;
        int modifyMode;
        QStringList required;   // boxes that must hold more than blanks
        QString requiredRefusal; // under "OK ！"
        std::function<Change()> add;
        std::function<Change(int row)> modify;
        Refusal noRowToModify;
        Refusal noMode;
        RecordChange::Order order;
    };
    void applyEdit(const EditChange& edit);

private:
    QLabel* makeHint();

    data::AppContext& context_;
    ListColumns columns_;
    MultiColumnList* list_;
    Pager* pager_ = nullptr;

    // The search panel's parts.
    QRadioButton* heading_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QLabel* hint_ = nullptr;
    QGridLayout* searchFields_ = nullptr;
    QGridLayout* buttons_ = nullptr;
    QWidget* underList_ = nullptr;
};

} // namespace ui
