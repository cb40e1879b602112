#pragma once
// The text interface of a control showing one short line (a combo's entry, a password's
// bullets): a character is a character, and every larger piece (word, line, the rest) is the
// whole line. Qt's own boundary search does not end on some texts, such as a row of bullets.

#include <QAccessible>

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

} // namespace ui
