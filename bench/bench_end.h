#pragma once
// What the benchmarks made once (windows above all) must go before the application object.

#include <functional>
#include <memory>

namespace bench {

void atBenchEnd(std::function<void()> release);
void runBenchEnd();

// One object of a benchmark file (its database, its windows), made on first use and released
// at the end.
template <class T> T& madeOnce()
{
    static std::unique_ptr<T> object;
    if (!object) {
        object = std::make_unique<T>();
        atBenchEnd([] { object.reset(); });
    }
    return *object;
}

} // namespace bench
