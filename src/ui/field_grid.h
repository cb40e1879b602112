#pragma once
// An edit panel of captioned boxes on a grid. Each field column holds a caption cell and a box
// cell, with a gap after them; the box cells take the spare width. Every box gets its caption
// as buddy, so that screen readers announce it by what the operator reads. The window opens
// with the focus in the first box made, the first a person fills.

#include <QRect>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class FieldGrid {
public:
    enum class Cell { Caption, Box };

    // `captionWidth` and `boxHeight` of 0 leave the widths and heights to the controls.
    explicit FieldGrid(QWidget* window, int captionWidth = 54, int boxHeight = 32);

    QLineEdit* edit(int row, int column, const char* captionName, const QString& caption,
                    const char* boxName);
    QLineEdit* passwordEdit(int row, int column, const char* captionName, const QString& caption,
                            const char* boxName);
    QComboBox* combo(int row, int column, const char* captionName, const QString& caption,
                     const char* boxName, bool editable = true);
    QDateTimeEdit* dateBox(int row, int column, const char* captionName, const QString& caption,
                           const char* boxName);
    // Any other control (a button, a box built elsewhere) in one cell of a field column.
    void add(QWidget* control, int row, int column, Cell cell = Cell::Box, Qt::Alignment align = {});
    // The width of the gap after a field column.
    void setGap(int column, int width);

    QLabel* captionOf(const char* boxName) const;
    QGridLayout* layout() const { return grid_; }

private:
    using MakeEdit = QLineEdit* (*)(QWidget* parent, const char* name, QRect place, QLabel* caption);
    QLineEdit* lineEdit(int row, int column, const char* captionName, const QString& text,
                        const char* boxName, MakeEdit make);
    QLabel* caption(int row, int column, const char* name, const QString& text);
    void place(QWidget* box, int row, int column);

    QWidget* window_;
    QGridLayout* grid_;
    int captionWidth_;
    int boxHeight_;
    bool focusGiven_ = false;
};

} // namespace ui
