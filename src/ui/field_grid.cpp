/*
 * Lays captioned boxes out on a QGridLayout where field column n uses grid column 3n for the
 * caption, 3n+1 for the box and 3n+2 for the gap after them. Each box maker makes its caption
 * label first, hands it to a form.cpp factory as buddy, then places the box, which fixes its
 * height, makes its grid column stretch and gives the focus to the first box placed. The grid is
 * made without a parent widget.
 */
#include "ui/field_grid.h"

#include "ui/form.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace ui {
namespace {

// Example: field column 2 puts its caption in grid column 6 and its box in 7, and setGap sizes
// column 8.
int captionColumn(int column) { return column * 3; }
int boxColumn(int column) { return column * 3 + 1; }

} // namespace

FieldGrid::FieldGrid(QWidget* window, int captionWidth, int boxHeight)
    : window_(window), grid_(new QGridLayout), captionWidth_(captionWidth), boxHeight_(boxHeight)
{
    // No horizontal spacing: the caption width and setGap alone set the distances across a row.
    grid_->setHorizontalSpacing(0);
    grid_->setVerticalSpacing(1);
}

QLabel* FieldGrid::caption(int row, int column, const char* name, const QString& text)
{
    // The caption gets a null rect, so its geometry is left to the grid.
    QLabel* l = label(window_, name, text, {});
    if (captionWidth_ > 0)
        l->setFixedWidth(captionWidth_);
    grid_->addWidget(l, row, captionColumn(column));
    return l;
}

void FieldGrid::place(QWidget* box, int row, int column)
{
    if (boxHeight_ > 0)
        box->setFixedHeight(boxHeight_);
    grid_->addWidget(box, row, boxColumn(column));
    grid_->setColumnStretch(boxColumn(column), 1);
    // Not on a mode radio, which comes first in the window.
    if (!std::exchange(focusGiven_, true))
        box->setFocus();
}

QLineEdit* FieldGrid::lineEdit(int row, int column, const char* captionName, const QString& text,
                               const char* boxName, MakeEdit make)
{
    QLabel* c = caption(row, column, captionName, text);
    // The box gets a null rect, so its geometry is left to the grid, and the caption becomes its
    // buddy and accessible name.
    QLineEdit* box = make(window_, boxName, {}, c);
    place(box, row, column);
    return box;
}

QLineEdit* FieldGrid::edit(int row, int column, const char* captionName, const QString& text,
                           const char* boxName)
{
    return lineEdit(row, column, captionName, text, boxName, ui::edit);
}

QLineEdit* FieldGrid::passwordEdit(int row, int column, const char* captionName, const QString& text,
                                   const char* boxName)
{
    return lineEdit(row, column, captionName, text, boxName, ui::passwordEdit);
}

QComboBox* FieldGrid::combo(int row, int column, const char* captionName, const QString& text,
                            const char* boxName, bool editable)
{
    QLabel* c = caption(row, column, captionName, text);
    QComboBox* box = ui::combo(window_, boxName, {}, c, editable);
    place(box, row, column);
    return box;
}

QDateTimeEdit* FieldGrid::dateBox(int row, int column, const char* captionName,
                                  const QString& text, const char* boxName)
{
    QLabel* c = caption(row, column, captionName, text);
    QDateTimeEdit* box = ui::dateBox(window_, boxName, {}, c);
    place(box, row, column);
    return box;
}

void FieldGrid::add(QWidget* control, int row, int column, Cell cell, Qt::Alignment align)
{
    // Unlike place(), this sets no fixed height, no column stretch and no focus.
    grid_->addWidget(control, row, cell == Cell::Box ? boxColumn(column) : captionColumn(column), align);
}

void FieldGrid::setGap(int column, int width)
{
    // The gap is the grid column after the box cell, which holds no widget, so its minimum width
    // is the gap's width.
    grid_->setColumnMinimumWidth(boxColumn(column) + 1, width);
}

QLabel* FieldGrid::captionOf(const char* boxName) const
{
    // Finds the box by object name among all descendants, then the label whose buddy it is; null
    // when no box has that name or no label has it as buddy.
    auto* box = window_->findChild<QWidget*>(QString::fromUtf8(boxName));
    for (QLabel* l : window_->findChildren<QLabel*>())
        if (box && l->buddy() == box)
            return l;
    return nullptr;
}

} // namespace ui
