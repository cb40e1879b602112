#pragma once
// The sign-in window: looks the account up, shows its name, checks the password.

#include "data/app_context.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace app {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(data::AppContext& context, QWidget* parent);

    // Looks the account up and, with the right password, signs in and closes.
    void checkAccount();
    void requestLogin();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void signIn(const data::RecordSet& row, bool rewriteClearText);

    data::AppContext& context_;
    // What the check was started by: it decides which message a failed check shows.
    bool loginRequested_ = false;
    bool lookupRequested_ = false;
    QLabel* name_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* password_ = nullptr;
    bool signedIn_ = false;
    bool checking_ = false;
};

} // namespace app
