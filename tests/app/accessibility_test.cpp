// Every box a person types into, and every list, is announced by name to screen readers.

#include "support/fixtures.h"

#include "app/admin_window.h"
#include "app/backup_window.h"
#include "app/category_window.h"
#include "app/log_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/password_window.h"
#include "app/settings_window.h"
#include "app/update_notes_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

using namespace testing_support;

namespace {

class AccessibilityTest : public AppTest {};

// The parts a combo or date box is made of are announced through their owner.
bool isPartOfAnotherControl(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)
            || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

TEST_F(AccessibilityTest, EveryInputAndListHasAName)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new app::MainWindow(context));
    windows.emplace_back(new app::LoginWindow(context, nullptr));
    windows.emplace_back(new app::PasswordWindow(context, nullptr));
    windows.emplace_back(new app::UpdateNotesWindow(nullptr));
    windows.emplace_back(new app::AdminWindow(context, nullptr));
    windows.emplace_back(new app::CategoryWindow(context, nullptr));
    windows.emplace_back(new app::LogWindow(context, nullptr));
    windows.emplace_back(new app::SettingsWindow(context, nullptr));
    windows.emplace_back(new app::BackupWindow(context, nullptr));
    int checked = 0;
    for (const auto& window : windows) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                               || qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                               || qobject_cast<QAbstractItemView*>(w);
            if (!input || isPartOfAnotherControl(w))
                continue;
            ++checked;
            EXPECT_FALSE(w->accessibleName().trimmed().isEmpty())
                << window->objectName().toStdString() << " / " << w->objectName().toStdString();
        }
    }
    EXPECT_GT(checked, 25) << "the walk found the windows' controls";
}

} // namespace
