#pragma once
// Message boxes. Every box goes through one service, which tests replace with a script.

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Question, Critical };
enum class PlainButtons { Ok, OkCancel };
enum class PlainAnswer { Ok, Cancel };

class MessageService {
public:
    virtual ~MessageService() = default;
    // The kit's box: a title, a text and the given button captions. Gives the 1-based number
    // of the button pressed, 0 when the box was closed without one. `spoken`, when given, is
    // said to a screen reader after the text and not shown: what the shown text leaves out.
    virtual int kitBox(QWidget* owner, const QString& title, const QString& text,
                       const QStringList& buttons, const QString& spoken) = 0;
    // The plain box: a caption ("信息：" when empty), an icon and OK or OK/Cancel.
    virtual PlainAnswer plainBox(QWidget* owner, const QString& caption, const QString& text,
                                 Icon icon, PlainButtons buttons) = 0;
};

// Replaces the service; nullptr puts the real boxes back.
void setMessageService(MessageService* service);

int kitBox(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons,
           const QString& spoken = {});
PlainAnswer plainBox(QWidget* owner, const QString& caption, const QString& text,
                     Icon icon = Icon::None, PlainButtons buttons = PlainButtons::Ok);

} // namespace ui
