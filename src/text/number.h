#pragma once

#include <QString>

namespace text {

// Reads a text as a number the way the shop's texts are read everywhere: full-width forms
// count as their half-width ones, leading blanks are skipped and the longest leading number
// (sign, digits, decimal point, exponent) is taken; a text without one reads as 0.
double readNumber(const QString& value);

// The same, as a whole number: the fraction is dropped; a value out of range reads as 0.
int readInteger(const QString& value);

} // namespace text
