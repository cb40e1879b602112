/*
 * Helpers around an editing window's own statements: refusals and confirmations go through kitBox,
 * RowCopy wires a list's triggers to a copy callback gated by a mode, and RecordChange appends a
 * log row to the script before running it through runChange. A selected row of 0 means none
 * throughout.
 */
#include "ui/record_actions.h"

#include "ui/message_service.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"

namespace ui {

void refuse(QWidget* owner, const Refusal& refusal)
{
    kitBox(owner, refusal.title, refusal.text, refusal.buttons);
}

int requireRow(QWidget* owner, const MultiColumnList* list, const Refusal& refusal)
{
    const int row = list->selectedRow();
    if (row == 0)
        refuse(owner, refusal);
    return row;
}

bool confirm(QWidget* owner, const QString& question)
{
    // Only an answer of 1, the first button 确认, counts as confirmed.
    return kitBox(owner, QStringLiteral("告警 :"), question, {QStringLiteral("确认"), QStringLiteral("取消")}) == 1;
}

void RowCopy::connect(MultiColumnList* list, ModeGroup* modes, int mode, int triggers, Copy copy,
                      const Refusal& noRow)
{
    // The mode is checked each time a trigger fires, not when connecting, so a trigger while
    // another mode is ticked does nothing.
    auto copySelected = [=] {
        if (!modes->is(mode))
            return;
        const int row = list->selectedRow();
        if (row == 0) {
            // An empty refusal text passes over a missing row silently and leaves the mode ticked.
            if (!noRow.text.isEmpty()) {
                modes->untick();
                refuse(list->window(), noRow);
            }
            return;
        }
        copy(row);
    };
    if (triggers & DoubleClick)
        QObject::connect(list, &MultiColumnList::rowDoubleClicked, list, copySelected);
    if (triggers & Release)
        QObject::connect(list, &MultiColumnList::rowReleased, list, copySelected);
    if (triggers & ModeClicked)
        modes->onClicked(mode, copySelected);
}

RecordChange::RecordChange(data::AppContext& context, QWidget* owner, FailureBox failure,
                           Order order, LogName logName)
    : context_(context), owner_(owner), failure_(failure), order_(order), logName_(logName)
{
}

bool RecordChange::run(const data::Sql& statement, const QString& logText, SuccessBox success,
                       const std::function<void()>& relist) const
{
    return run(data::Script{statement}, logText, success, relist);
}

bool RecordChange::run(const data::Script& statements, const QString& logText, SuccessBox success,
                       const std::function<void()>& relist) const
{
    const QString logOperator = logName_ == LogName::Account ? context_.user.account : context_.user.name;
    data::Script script = statements;
    // The log insert runs after the window's own statements, in the same script.
    script.push_back(data::makeLogInsert(logOperator, logText));
    if (!runChange(context_.db, script, owner_, failure_))
        return false;
    // relist may be empty; the order decides whether the list refreshes before or after the
    // success box.
    if (order_ == Order::RelistThenBox && relist)
        relist();
    showSuccess(owner_, success);
    if (order_ == Order::BoxThenRelist && relist)
        relist();
    return true;
}

} // namespace ui
