#include "ui/accessible_combo.h"

#include "ui/combo.h"
#include "ui/one_line_text.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace ui {
namespace {

class AccessibleCombo : public AccessibleOneLine {
public:
    explicit AccessibleCombo(QComboBox* combo) : AccessibleOneLine(combo, QAccessible::ComboBox)
    {
        shown_ = editText(combo);
        // A typed text is announced by the edit part itself; a chosen entry of a combo that
        // takes no typing is announced here.
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, [this] { announceEntry(); });
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return editText(combo());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }

    // The popup's list first, then the edit part of a combo that takes typing.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == showMenuAction())
            return {QStringLiteral("Alt+Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The text is the entry shown, one line that takes no selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return caret_; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString() : editText(combo()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(editText(combo()).size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = int(editText(combo()).size());
        return {};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    // The text changes from the old entry to the new; then the caret steps over the new entry
    // and back to its start, which a reader that follows the caret (Orca) takes as a move to
    // a new line, and speaks it, as it does when the arrow keys move through a list.
    void announceEntry()
    {
        const QString now = editText(combo());
        const QString before = std::exchange(shown_, now);
        if (before == now || combo()->lineEdit())
            return;
        QAccessibleTextUpdateEvent change(combo(), 0, before, now);
        change.setCursorPosition(0);
        QAccessible::updateAccessibility(&change);
        caret_ = int(now.size());
        QAccessibleTextCursorEvent over(combo(), caret_);
        QAccessible::updateAccessibility(&over);
        caret_ = 0;
    }

    QString shown_;
    int caret_ = 0;
};

QAccessibleInterface* comboInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new AccessibleCombo(combo);
    return nullptr;
}

} // namespace

void announceCombosByCaption()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(comboInterface);
}

} // namespace ui
