#pragma once
// What a screen reader is given for a line edit: the box's caption and its text, with a text
// interface that answers with the whole line. Qt 6.4's own interface cuts the line a reader asks
// for at the caret when the caret stands after the last character, as it does once the text is
// selected by Tab or Enter: Orca then speaks "4" for 48, "2026-12-1" for a whole date.

#include "ui/one_line_text.h"

#include <QAccessibleEditableTextInterface>

class QLineEdit;

namespace ui {

class AccessibleLineEdit : public AccessibleOneLine, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    void selection(int index, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int index) override;
    void setSelection(int index, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // A reader's edits go through the box's own checks: none in a read-only box, none the
    // box's validator refuses.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QLineEdit* box() const;
    // The text a reader is given: the box's own, or what stands for it in a box that hides it.
    virtual QString shown() const;
    // Whether a reader may change the text through this interface.
    virtual bool takesReadersEdits() const;

private:
    void replaceWhole(const QString& text, int caret);
};

// Gives every line edit of the program the interface above, and tells a reader of a box's
// focus before its caret, so that an empty box is heard too. Called once at start, after the
// application is made and before any window is.
void readLineEditsWhole();

} // namespace ui
