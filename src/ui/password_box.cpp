#include "ui/password_box.h"

#include "ui/accessible_events.h"
#include "ui/accessible_line_edit.h"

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
// text events carry the typed characters: here the text is a bullet a character throughout, and
// a reader cannot change it.
class AccessiblePasswordBox : public AccessibleLineEdit {
public:
    using AccessibleLineEdit::AccessibleLineEdit;

protected:
    QString shown() const override { return masked(box()->text().size()); }
    bool takesReadersEdits() const override { return false; }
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

void maskPasswords(QAccessibleEvent* event)
{
    if (hidesItsText(event->object()))
        if (std::unique_ptr<QAccessibleEvent> copy = maskedCopy(event)) {
            passAccessibleEventOn(maskPasswords, copy.get());
            return;
        }
    passAccessibleEventOn(maskPasswords, event);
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
    installAccessibleEventFilter(maskPasswords);
}

} // namespace ui
