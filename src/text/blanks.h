#pragma once

#include <QString>

namespace text {

// Removes ASCII spaces and full-width spaces (U+3000) at both ends; tabs and line breaks stay.
QString trimBlanks(const QString& value);

} // namespace text
