#pragma once
// Timing a list window's listing on the generated shop: the program's own path (the row count,
// the clamped page and its rows read into a record set, as the pager does) beside bare SQLite
// stepping through the same two statements.

#include "data/paging.h"

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace data {
class AppContext;
class Database;
struct Sql;
}

namespace bench {

// Steps a statement to its end the way a bare SQLite program would (prepared, bound, stepped,
// finalized); gives the rows stepped. Exits the process when it cannot be prepared.
qint64 stepAll(sqlite3* db, const data::Sql& statement);

// The generated shop, opened once for the run.
data::Database& shop();

// A program on the database at `path` (its folder the bench folder) with the super user signed
// in, for benchmarks that open windows; exits the process when the file cannot be opened.
std::unique_ptr<data::AppContext> signedIn(const QString& path);

enum class Page { First, Last };

// Registers "<name>/program" and "<name>/sqlite" for the query's first or last page (a query
// alone converts to a listing counted by reading its rows).
void registerListing(const std::string& name, std::function<data::Listing()> query,
                     data::PageLayout layout, Page page);

// Both pages of a query under "<name>/first/..." and "<name>/last/...".
bool registerBothPages(const std::string& name, const std::function<data::Listing()>& query,
                       const data::PageLayout& layout);

// Registers "<name>/program" (the query read into a record set, as a window reads it) and
// "<name>/sqlite" (bare SQLite stepping through it) for a query read whole, such as a picker's.
bool registerQuery(const std::string& name, std::function<data::Sql()> query);

} // namespace bench
