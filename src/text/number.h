#pragma once

#include <QString>

namespace text {

// The longest leading number of a text, as the shop's texts are read everywhere: full-width
// forms count as their half-width ones, leading blanks are skipped and the longest leading
// number (sign, digits, decimal point, exponent) is taken, in half-width characters; a text
// without one gives the empty text.
QString leadingNumber(const QString& value);

// Reads a text's leading number (as leadingNumber takes it); a text without one reads as 0.
// Binary floating point: for what is not money or a quantity (those are text::Decimal).
double readNumber(const QString& value);

// The same, as a whole number: the fraction is dropped; a value out of range reads as 0.
int readInteger(const QString& value);

} // namespace text
