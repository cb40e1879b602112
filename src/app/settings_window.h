#pragma once
// Editing the texts printed on the sales bill and the stock-decrement default of a sale.

#include "data/app_context.h"
#include "text/ini_file.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace app {

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(data::AppContext& context, QWidget* parent);

    void loadSettings();
    // Writes the boxes to the settings file; says why when it was not written.
    text::IniFile::WriteResult saveSettings();

private:
    void confirm();

    data::AppContext& context_;
    QLineEdit* title_ = nullptr;
    QLineEdit* top_ = nullptr;
    QLineEdit* footer1_ = nullptr;
    QLineEdit* footer2_ = nullptr;
    QLineEdit* footer3_ = nullptr;
    QCheckBox* stockDecrement_ = nullptr;
};

} // namespace app
