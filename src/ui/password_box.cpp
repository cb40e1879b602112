#include "ui/password_box.h"

#include "ui/one_line_text.h"

#include <QAccessibleWidget>

#include <memory>
#include <utility>

namespace ui {
namespace {

const QChar Bullet(0x2022);

QString masked(qsizetype length)
{
    return QString(length, Bullet);
}

bool hidesItsText(QObject* object)
{
    const auto* box = qobject_cast<QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal;
}

// Qt's own line edit interface gives no text for a password box but its true length, and the
// text events carry the typed characters: here the text is a bullet a character throughout.
class AccessiblePasswordBox : public AccessibleOneLine {
public:
    explicit AccessiblePasswordBox(QLineEdit* box) : AccessibleOneLine(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return masked(box()->text().size());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.passwordEdit = true;
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + box()->selectionLength();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString()
                                       : masked(box()->text().size()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = int(box()->text().size());
        return {};
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* passwordBoxInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::PasswordBox"))
        if (auto* box = qobject_cast<PasswordBox*>(object))
            return new AccessiblePasswordBox(box);
    return nullptr;
}

// The same news with a bullet for each character, or none when it carries no text.
std::unique_ptr<QAccessibleEvent> maskedCopy(QAccessibleEvent* event)
{
    QObject* box = event->object();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        auto copy = std::make_unique<QAccessibleTextInsertEvent>(box, e->changePosition(),
                                                                 masked(e->textInserted().size()));
        copy->setCursorPosition(e->cursorPosition());
        return copy;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        auto copy = std::make_unique<QAccessibleTextRemoveEvent>(box, e->changePosition(),
                                                                 masked(e->textRemoved().size()));
        copy->setCursorPosition(e->cursorPosition());
        return copy;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        auto copy = std::make_unique<QAccessibleTextUpdateEvent>(
            box, e->changePosition(), masked(e->textRemoved().size()), masked(e->textInserted().size()));
        copy->setCursorPosition(e->cursorPosition());
        return copy;
    }
    default:
        return nullptr;
    }
}

QAccessible::UpdateHandler earlierHandler = nullptr;

void passOn(QAccessibleEvent* event);

void maskPasswords(QAccessibleEvent* event)
{
    if (hidesItsText(event->object()))
        if (std::unique_ptr<QAccessibleEvent> copy = maskedCopy(event)) {
            passOn(copy.get());
            return;
        }
    passOn(event);
}

// Every event goes on to where it went before this filter came: to the handler installed
// earlier, or, with none, to the platform's bridge, which Qt calls only while no handler is
// installed.
void passOn(QAccessibleEvent* event)
{
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskPasswords);
}

} // namespace

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
}

void keepPasswordsOffTheBus()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(passwordBoxInterface);
    earlierHandler = QAccessible::installUpdateHandler(maskPasswords);
}

} // namespace ui
