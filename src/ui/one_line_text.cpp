/*
 * Answers a screen reader's requests for the text around an offset by treating the line as one
 * piece. A character boundary gives single characters, and any other boundary gives the whole
 * text; both offsets are -1 whenever no piece exists.
 */
#include "ui/one_line_text.h"

namespace ui {
namespace {

// The piece [start, end) holding `offset`, or an empty piece when there is none.
QString piece(const QAccessibleTextInterface& text, int start, int end, int* startOffset, int* endOffset)
{
    // Out-of-range or empty pieces give -1 for both offsets: with 5 characters, offset 5 asks for
    // [5, 6) and gets nothing, and an empty line asks for [0, 0).
    if (start < 0 || end > text.characterCount() || start >= end) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = start;
    *endOffset = end;
    return text.text(start, end);
}

} // namespace

QString OneLineText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                  int* endOffset) const
{
    if (boundary == QAccessible::CharBoundary)
        return piece(*this, offset, offset + 1, startOffset, endOffset);
    return piece(*this, 0, characterCount(), startOffset, endOffset);
}

QString OneLineText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                      int* endOffset) const
{
    // At offset 0 this asks for [-1, 0) and gets nothing; nothing lies before or after the whole
    // line, so larger boundaries give none.
    if (boundary == QAccessible::CharBoundary)
        return piece(*this, offset - 1, offset, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

QString OneLineText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                     int* endOffset) const
{
    if (boundary == QAccessible::CharBoundary)
        return piece(*this, offset + 1, offset + 2, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

} // namespace ui
