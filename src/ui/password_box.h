#pragma once
// A box for a password: it shows a mask, and nothing of what is typed reaches a screen reader
// or any other program listening on the session's accessibility bus. A reader hears a bullet
// for each character, as for a password box of any other program.

#include <QLineEdit>

namespace ui {

class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent);
};

// What the accessibility bus is told of a password box: a bullet for each character, in its
// text and in the news of typing. Called once at start, before any window is made.
void keepPasswordsOffTheBus();

} // namespace ui
