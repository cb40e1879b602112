#pragma once
// The condition of every search box: a column holding the typed text anywhere, taken
// literally. `%` and `_` typed by the operator are characters to find, not wildcards.

#include "data/sql.h"

namespace data {

// "column like '%' || ? || '%' escape '\'" with the text bound, its `%`, `_` and `\` escaped.
Sql containsText(const QString& column, const QString& text);

} // namespace data
