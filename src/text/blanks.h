#pragma once

#include <QString>

namespace text {

// Removes ASCII spaces and full-width spaces (U+3000) at both ends; tabs and line breaks stay.
QString trimBlanks(const QString& value);

// Removes every ASCII space and full-width space (U+3000), wherever it stands.
QString removeBlanks(const QString& value);

} // namespace text
