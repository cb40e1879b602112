#pragma once
// What the editing windows do around their own statements: refusing with the window's box,
// asking for a selected row, confirming a delete, copying a row into the edit panel, and the
// change with its log row followed by the window's success box and relist.

#include "data/app_context.h"
#include "ui/change.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

class ModeGroup;
class MultiColumnList;

// A kit box that refuses an action: a title, a text and the buttons (one "关闭" as a rule).
struct Refusal {
    QString title;
    QString text;
    QStringList buttons = {QStringLiteral("关闭")};
};
void refuse(QWidget* owner, const Refusal& refusal);

// The selected row of the list; without one the refusal shows and the answer is 0.
int requireRow(QWidget* owner, const MultiColumnList* list, const Refusal& refusal);

// "告警 :" / the question / 确认, 取消: true for 确认 only.
bool confirm(QWidget* owner, const QString& question);

// Copying the selected row into the edit panel while one mode is ticked.
class RowCopy {
public:
    enum Trigger { DoubleClick = 1, Release = 2, ModeClicked = 4 };
    using Copy = std::function<void(int row)>;

    // Copies on the given triggers (or-ed) while `mode` is ticked; other modes copy nothing.
    // With `noRow` set, a trigger with no row selected unticks the mode and shows the refusal.
    static void connect(MultiColumnList* list, ModeGroup* modes, int mode, int triggers, Copy copy,
                        const Refusal& noRow = {});
};

// The change of a record window: its statement and its log row in one transaction, then the
// success box and the relist, in the window's order. Failure shows the window's failure box
// and relists nothing.
class RecordChange {
public:
    enum class Order { BoxThenRelist, RelistThenBox };
    // Who the log row names: the operator's name as a rule, the account in the administrator
    // and category windows.
    enum class LogName { Name, Account };

    RecordChange(data::AppContext& context, QWidget* owner, FailureBox failure,
                 Order order = Order::BoxThenRelist, LogName logName = LogName::Name);

    bool run(const data::Sql& statement, const QString& logText, SuccessBox success,
             const std::function<void()>& relist) const;
    // The same for a change of several statements.
    bool run(const data::Script& statements, const QString& logText, SuccessBox success,
             const std::function<void()>& relist) const;

private:
    data::AppContext& context_;
    QWidget* owner_;
    FailureBox failure_;
    Order order_;
    LogName logName_;
};

} // namespace ui
