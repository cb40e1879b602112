#pragma once
// Copying the database into a backup folder, and restoring it from a chosen copy.

#include "data/app_context.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLineEdit;

namespace app {

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    BackupWindow(data::AppContext& context, QWidget* parent);

    void backUpDatabase();
    void restoreDatabase();

    // The clock that names the copies; the local time unless replaced.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    void showDefaultFolder();

    data::AppContext& context_;
    QLineEdit* folder_ = nullptr;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

} // namespace app
