#pragma once
// The arrangement the sales list and the sale-line list share (1021 × 482): the list on the
// left with the page label under it; on the right the search block (a heading radio, the
// column combo and the text box, their captions drawn red as the hint says), a grid of
// buttons in three columns, the page row (删 首 < page > 尾) and the hint.

#include <QString>

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class MultiColumnList;
class Pager;
}

namespace sales {

class ListPanel {
public:
    // Makes the caption bar, the list (named for screen readers), the search block and the
    // hint on `window`.
    ListPanel(QDialog* window, const QString& title, const QString& radioCaption,
              const QString& listName);

    ui::MultiColumnList* list() const { return list_; }
    QComboBox* searchField() const { return searchField_; }
    QLineEdit* searchText() const { return searchText_; }

    // A caption of a search field, drawn red as the hint says.
    QLabel* searchFieldCaption(const char* name, const QString& text);
    // A further search field under the text box: its caption (none for a second line of the
    // field above) and its box, or its boxes side by side.
    void addField(QWidget* caption, QWidget* box);
    void addField(QWidget* caption, QLayout* boxes);
    // A control under the list, beside the page label.
    void addUnderList(QWidget* control);

    // A button of the grid, row and column counted from 0.
    QPushButton* button(const char* name, const QString& caption, int row, int column);

    // Lays the window out with the pager's controls and gives the page row's 删 button.
    QPushButton* finish(ui::Pager* pager);

private:
    QDialog* window_;
    ui::MultiColumnList* list_;
    QComboBox* searchField_;
    QLineEdit* searchText_;
    QString title_;
    QWidget* heading_;
    QWidget* hint_;
    QGridLayout* buttons_;
    QGridLayout* fields_;
    QWidget* underList_ = nullptr;
};

} // namespace sales
