#pragma once
// A fault in the program itself rather than in the shop's data or the disk: a column named that
// its list or its query does not have, say. It ends the program with what was wrong, in every
// build (a Q_ASSERT is compiled out of the program), so that every test reaching it fails and
// names it, where a wrong name would otherwise show empty cells.

#include <QString>

namespace data {

[[noreturn]] void programFault(const QString& what);

} // namespace data
