#pragma once
// What the benchmarks made once (windows above all) must go before the application object.

#include <functional>

namespace bench {

void atBenchEnd(std::function<void()> release);
void runBenchEnd();

} // namespace bench
