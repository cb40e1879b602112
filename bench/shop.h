#pragma once
// A generated shop for the benchmarks: the delivered database filled with a large catalogue,
// its stock movements, members, suppliers, sale bills with their lines and payments, made once
// into the build folder and reused by every later run.

#include <QString>

namespace bench {

struct ShopSize {
    int goods = 100'000;
    int movements = 5'000'000;
    int members = 200'000;
    int suppliers = 10'000;
    int bills = 1'000'000;
    int linesPerBill = 5;   // 5,000,000 sale lines
    int payments = 2'000'000;
};

// The path of the generated shop's database, made first when it is missing or was made for
// other sizes. Exits the process when it cannot be made.
QString shopDatabase(const ShopSize& size = {});

} // namespace bench
