#include "ui/accessible_line_edit.h"

#include "ui/accessible_events.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace ui {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* box) : AccessibleOneLine(box, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::box() const
{
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleLineEdit::shown() const
{
    return box()->text();
}

bool AccessibleLineEdit::takesReadersEdits() const
{
    return !box()->isReadOnly() && box()->isEnabled();
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::EditableTextInterface)
        return takesReadersEdits() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    return AccessibleOneLine::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return shown();
    QString said = QAccessibleWidget::text(kind);
    if (said.isEmpty() && kind == QAccessible::Description)
        said = box()->placeholderText();
    return said;
}

void AccessibleLineEdit::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    replaceWhole(text, int(text.size()));
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = box()->isReadOnly();
    s.editable = !box()->isReadOnly();
    s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    s.supportsAutoCompletion = box()->completer() != nullptr;
    return s;
}

void AccessibleLineEdit::selection(int index, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (index == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + box()->selectionLength();
    }
}

int AccessibleLineEdit::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int)
{
    box()->deselect();
}

void AccessibleLineEdit::setSelection(int, int startOffset, int endOffset)
{
    box()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return box()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || startOffset > endOffset)
        return {};
    return shown().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return int(shown().size());
}

// Where the character stands, measured from the box's text area; a box scrolled sideways
// puts it further left than this, which a reader uses only to point at it.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString all = shown();
    if (offset < 0 || offset >= all.size())
        return {};
    const QFontMetrics metrics(box()->font());
    const QRect area = box()->contentsRect().marginsRemoved(box()->textMargins());
    const int x = area.left() + metrics.horizontalAdvance(all.left(offset));
    const QRect r(x, area.top() + (area.height() - metrics.height()) / 2,
                  metrics.horizontalAdvance(all.at(offset)), metrics.height());
    return r.translated(box()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

// One run without attributes over the whole text.
QString AccessibleLineEdit::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    const QString now = box()->text();
    startOffset = std::clamp(startOffset, 0, int(now.size()));
    endOffset = std::clamp(endOffset, startOffset, int(now.size()));
    replaceWhole(QString(now).replace(startOffset, endOffset - startOffset, text), startOffset + int(text.size()));
}

void AccessibleLineEdit::replaceWhole(const QString& text, int caret)
{
    if (!takesReadersEdits() || text.size() > box()->maxLength())
        return;
    if (const QValidator* validator = box()->validator()) {
        QString checked = text;
        int position = caret;
        if (validator->validate(checked, position) == QValidator::Invalid)
            return;
    }
    box()->setText(text);
    box()->setCursorPosition(caret);
}

namespace {

// A box taking the focus moves its caret (and selects its text after Tab) before Qt tells a
// reader of the focus. Orca then takes the box for the focus already, with nothing said, and
// lets the focus news pass unspoken: an empty box was silent. That news is held back from the
// moment the box takes the focus until its focus has been told; the focus news says the text
// and what is selected of it.
QPointer<QObject> focusNotToldYet;

class FocusWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched)) {
            focusNotToldYet = watched;
            // Told at once as a rule; whatever happens, not held back past this turn.
            QTimer::singleShot(0, watched, [] { focusNotToldYet = nullptr; });
        }
        return QObject::eventFilter(watched, event);
    }
};

void tellCaretAfterFocus(QAccessibleEvent* event)
{
    if (focusNotToldYet && event->object() == focusNotToldYet) {
        if (event->type() == QAccessible::Focus)
            focusNotToldYet = nullptr;
        else if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged)
            return;
    }
    passAccessibleEventOn(tellCaretAfterFocus, event);
}

QAccessibleInterface* lineEditInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit"))
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new AccessibleLineEdit(box);
    return nullptr;
}

} // namespace

void readLineEditsWhole()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(lineEditInterface);
    QCoreApplication::instance()->installEventFilter(new FocusWatch(QCoreApplication::instance()));
    installAccessibleEventFilter(tellCaretAfterFocus);
}

} // namespace ui
