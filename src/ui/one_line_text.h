#pragma once
// The text interface of a control showing one short line (a combo's entry, a password's
// bullets): a character is a character, and every larger piece (word, line, the rest) is the
// whole line. Qt's own boundary search does not end on some texts, such as a row of bullets.

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

class OneLineText : public QAccessibleTextInterface {
public:
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
};

// A widget's interface that gives a one-line text interface of its own.
class AccessibleOneLine : public QAccessibleWidget, public OneLineText {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(static_cast<OneLineText*>(this));
        return QAccessibleWidget::interface_cast(type);
    }
};

} // namespace ui
