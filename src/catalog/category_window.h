#pragma once
// The category dictionary: the groups on the left, the entries of the chosen group in the
// grid, and adding, modifying and deleting entries. Groups themselves are fixed.

#include "data/app_context.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace ui {
class ModeGroup;
class MultiColumnList;
}

namespace catalog {

class CategoryWindow : public QDialog {
    Q_OBJECT
public:
    CategoryWindow(data::AppContext& context, QWidget* parent);

    void loadCategoryGroups();
    // Refills the grid with the entries of the group selected in the group list.
    void loadCategories();
    void applyCategoryChange();
    void deleteCategory();

private:
    void buildControls();
    void copyRowToFields(int row);
    // Runs the change with its log row; on success tells so and relists the group.
    void change(const data::Sql& statement, const QString& logText);

    data::AppContext& context_;
    QListWidget* groups_ = nullptr;
    enum Mode { Add, Modify };
    ui::ModeGroup* modes_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
};

} // namespace catalog
