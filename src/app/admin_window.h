#pragma once
// The administrator accounts: lists every account and adds, modifies or deletes one, the mode
// radios choosing what the OK button does. Passwords are never shown, only a mask.

#include "data/app_context.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace ui {
class ListColumns;
class ModeGroup;
class MultiColumnList;
}

namespace app {

class AdminWindow : public QDialog {
    Q_OBJECT
public:
    // What the 密码 column and a row copied into the password box show instead of a password.
    static inline const QString PasswordMask = QStringLiteral("******");

    AdminWindow(data::AppContext& context, QWidget* parent);

    void loadAdminList();
    void applyAdminChange();

private:
    void buildControls();
    // The accounts' columns, declared once.
    static const ui::ListColumns& columns();
    // What row `row` shows in the column filled from `source`.
    QString shown(int row, const char* source) const;
    void copyRowToFields(int row);

    data::AppContext& context_;
    enum Mode { Add, Modify, Delete };
    ui::ModeGroup* modes_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* role_ = nullptr;
    QLineEdit* remark_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
    QTreeWidget* permissions_ = nullptr;
};

} // namespace app
