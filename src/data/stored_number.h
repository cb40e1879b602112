#pragma once
// Numbers on their way into and out of the database's NUMERIC columns. Such a column keeps a
// whole number written without a point as a 64-bit integer, and anything else as a binary
// double, which gives back 15 significant digits: a value beyond that comes back changed.

#include "text/decimal.h"

#include <QString>
#include <optional>

namespace data {

// The most significant digits a fraction (or a whole number written with a point) keeps.
constexpr int StoredDigits = 15;

// True when `number`, a decimal text as text::Decimal::parse takes it, stored as it stands in
// a NUMERIC column, reads back as the same value: a whole number without a point up to
// 9223372036854775807 in size, a whole number with a point up to 2^53, or any value of at
// most 15 significant digits. False for every other text, and for a text that is no number.
bool storesExactly(const QString& number);

// The same for a computed value, written as Decimal::toString writes it.
bool storesExactly(const text::Decimal& value);

// True when the database can sum `total` in binary floating point and show it exactly: at
// most 15 digits from its first significant digit to its last whole or decimal digit.
// Totals of stock, bills and payments are summed that way.
bool sumsExactly(const text::Decimal& total);

// A stored value or sum read back: empty (NULL) reads as 0; a number outside text::Decimal's
// range, or a text that is no number, gives nothing, so that it never counts as 0.
std::optional<text::Decimal> readStoredNumber(const QString& stored);

} // namespace data
