#pragma once
// Changing the signed-in account's password; a change restarts the program.

#include "data/app_context.h"

#include <QDialog>

class QLineEdit;

namespace app {

class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    PasswordWindow(data::AppContext& context, QWidget* parent);

    void changePassword();

private:
    void warn(const QString& text);

    data::AppContext& context_;
    QLineEdit* current_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* repeat_ = nullptr;
};

} // namespace app
