/*
 * Routes every message box through one replaceable MessageService. The free functions kitBox and
 * plainBox forward to the current service. That service starts as one built on QMessageBox,
 * setMessageService can swap it, and a null pointer restores the built-in one.
 */
#include "ui/message_service.h"

#include "ui/spoken.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum's five names, which falls back to no icon.
    return QMessageBox::NoIcon;
}

class QtMessageService : public MessageService {
public:
    int kitBox(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons,
               const QString& spoken) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(title);
        box.setText(text);
        // An empty list of captions still gives the operator one button to press.
        const QStringList captions = buttons.isEmpty() ? QStringList{QStringLiteral("确定")} : buttons;
        QList<QAbstractButton*> added;
        for (const QString& caption : captions)
            added << box.addButton(caption, QMessageBox::AcceptRole);
        // Said by whichever button holds the focus, after the box's title and text.
        for (QAbstractButton* button : added)
            speakWith({button}, spoken);
        // Closing the box or pressing Escape answers with no button: 0.
        QPushButton* none = box.addButton(QMessageBox::Cancel);
        none->hide();
        box.setEscapeButton(none);
        box.exec();
        // indexOf gives −1 for the hidden Cancel or for no click, so those answer 0; with buttons
        // {A, B}, pressing B gives 1 + 1 = 2.
        return int(added.indexOf(box.clickedButton())) + 1;
    }

    PlainAnswer plainBox(QWidget* owner, const QString& caption, const QString& text, Icon icon,
                         PlainButtons buttons) override
    {
        QMessageBox box(qtIcon(icon), caption.isEmpty() ? QStringLiteral("信息：") : caption, text,
                        buttons == PlainButtons::Ok ? QMessageBox::Ok
                                                    : QMessageBox::Ok | QMessageBox::Cancel,
                        owner);
        // Any result but Ok, including Cancel or closing the box, answers Cancel.
        return box.exec() == QMessageBox::Ok ? PlainAnswer::Ok : PlainAnswer::Cancel;
    }
};

QtMessageService qtService;
// Read on each call, so a replacement service takes effect from the next box.
MessageService* current = &qtService;

} // namespace

void setMessageService(MessageService* service)
{
    current = service ? service : &qtService;
}

int kitBox(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons,
           const QString& spoken)
{
    return current->kitBox(owner, title, text, buttons, spoken);
}

PlainAnswer plainBox(QWidget* owner, const QString& caption, const QString& text, Icon icon,
                     PlainButtons buttons)
{
    return current->plainBox(owner, caption, text, icon, buttons);
}

} // namespace ui
