#pragma once
// A record window with its edit panel beside the list and the pages under the list (the goods
// and stock-in windows): the add and modify radios, a field grid of 54-pixel captions and
// 28-pixel rows holding the size and unit combos, each with its ╋ that opens the category
// window, and the panel's buttons in one row. A window supplies its radios, its further boxes
// and buttons, columns, statements and texts.

#include "ui/field_grid.h"
#include "ui/list_window.h"
#include "ui/mode_group.h"

class QComboBox;

namespace catalog {

class GoodsForm : public ui::ListWindow {
    Q_OBJECT
public slots:
    // ╋: the category window, modal over `categoryOwner()`.
    void openCategories();

protected:
    // The radios, in the order they stand.
    enum Mode { Add, Modify };

    using ui::ListWindow::ListWindow;

    // Makes the page controls, then the radios: the order Tab takes them in.
    void startPanel(const data::PageLayout& pages, const ui::ModeGroup::Mode& add,
                    const ui::ModeGroup::Mode& modify);
    ui::ModeGroup* modes() const { return modes_; }
    ui::FieldGrid& fields() { return fields_; }
    // The size and unit combos, in their rows of the grid.
    QComboBox* sizeBox(int row);
    QComboBox* unitBox(int row);
    // The ╋ right of each of them, made after the window's other boxes.
    void addCategoryButtons();
    // Fills the two combos with the dictionary's sizes and units.
    void loadSizesAndUnits();
    // Lays the window out with `buttons` in one row under the fields.
    void arrangePanel(const QString& title, const QList<QPushButton*>& buttons);
    // The window the category window opens over.
    virtual QWidget* categoryOwner() { return this; }

private:
    ui::FieldGrid fields_{this, 54, 28};
    ui::ModeGroup* modes_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* unit_ = nullptr;
    int sizeRow_ = 0;
    int unitRow_ = 0;
};

} // namespace catalog
