#pragma once
// How many whole numbers of a range hold a string of digits in their decimal text, worked out
// digit by digit instead of by writing each number out: the lines' ids are whole numbers, and
// counting the ids of millions of lines that hold one or two digits by reading them is slow.

#include <QString>

namespace data {

// True when `text` is one or more of the digits 0 to 9 and nothing else.
bool isDigitString(const QString& text);
// The numbers n with from <= n <= to (both 0 or more) whose decimal text, without leading
// zeros, holds `digits` (a digit string); 0 for an empty range.
qint64 numbersHoldingDigits(qint64 from, qint64 to, const QString& digits);

} // namespace data
