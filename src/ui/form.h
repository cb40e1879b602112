#pragma once
// Building a window's controls, each named as the window's design names it. Windows arrange
// them with Qt layouts; a control given a place (left, top, width × height) is put there, one
// given an empty place `{}` is left to its layout.
// An edit box, combo box or date box takes its caption label as buddy, so that screen
// readers announce it and automation finds it by what the operator reads.
// Keys go where a person expects: Tab leaves a multi-line box for the next control, and Enter
// on a focused button presses it (unless the window gives Enter one meaning everywhere).

#include <QList>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

// The caption bar: the window's title across the top of the window.
QLabel* captionBar(QWidget* window, const QString& title);
// Gives the window a layout with the caption bar across its top and returns the layout that
// holds the window's controls below it.
QBoxLayout* captionedLayout(QWidget* window, const QString& title);
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place);
QLineEdit* edit(QWidget* parent, const char* name, QRect place, QLabel* caption = nullptr);
// A box for a password: masked on screen and to screen readers.
QLineEdit* passwordEdit(QWidget* parent, const char* name, QRect place, QLabel* caption = nullptr);
QPlainTextEdit* textArea(QWidget* parent, const char* name, QRect place, QLabel* caption = nullptr);
QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect place);
QComboBox* combo(QWidget* parent, const char* name, QRect place, QLabel* caption = nullptr,
                 bool editable = true);
QRadioButton* radio(QWidget* parent, const char* name, const QString& text, QRect place);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, QRect place);
// Its current part (年, 月, 日, …) is named to a screen reader as the keys move it.
QDateTimeEdit* dateBox(QWidget* parent, const char* name, QRect place, QLabel* caption = nullptr);
// Names a control without a caption for screen readers; a button so named (its face a sign,
// not words) shows the name as its tooltip too.
void accessibleName(QWidget* control, const QString& name);
// Enter on a focused button of this window reaches the window instead of pressing the button:
// for a window where Enter means one thing wherever the focus stands.
void leaveEnterToWindow(QWidget* window);

} // namespace ui
