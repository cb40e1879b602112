#pragma once
// The operation log: every change's log row, newest first, 28 a page, with a search by date
// range, operator and text, a copy of one row to the clipboard, and the purge of old rows.

#include "data/app_context.h"

#include <QDialog>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QMenu;

namespace ui {
class MultiColumnList;
class Pager;
}

namespace app {

class LogWindow : public QDialog {
    Q_OBJECT
public:
    LogWindow(data::AppContext& context, QWidget* parent);

public slots:
    // Lists the rows of the chosen date range, operator and text, from the current page.
    void searchLog();
    // Deletes the rows older than the to-date less 16 days, after a confirmation.
    void purgeOldLogs();
    // Puts the selected row on the clipboard as one line.
    void copyLogRow();
    // What row `row` shows in the column filled from `source`.
    QString shown(int row, const char* source) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadOperatorCombo();

    data::AppContext& context_;
    QComboBox* operatorBox_ = nullptr;
    QDateTimeEdit* fromBox_ = nullptr;
    QDateTimeEdit* toBox_ = nullptr;
    QLineEdit* contentBox_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
    QMenu* editMenu_ = nullptr;
    ui::Pager* pages_ = nullptr;
};

} // namespace app
