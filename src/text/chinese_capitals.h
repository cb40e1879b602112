#pragma once

#include "text/decimal.h"

#include <QString>

namespace text {

// An amount in Chinese financial capitals, as the totals strip and the printed bill show it:
// 105 -> 壹佰零伍, 1010000 -> 壹佰零壹万, -5 -> 负伍, 12.5 -> 壹拾贰点伍, 0.05 -> 零点零伍.
// Whole parts above 9999999999999 give 溢出. A fraction is written to the fen, after 点, digit
// by digit with a trailing zero dropped; a fraction that rounds to no fen is not written.
QString numberToChineseCapitals(const Decimal& value);

} // namespace text
