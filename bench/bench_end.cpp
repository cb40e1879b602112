/*
 * Keeps release callbacks in one function-local static list and, at bench end, runs them newest
 * first, then empties it.
 */
#include "bench_end.h"

#include <vector>

namespace bench {
namespace {

std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void atBenchEnd(std::function<void()> release)
{
    releases().push_back(std::move(release));
}

void runBenchEnd()
{
    for (auto it = releases().rbegin(); it != releases().rend(); ++it)
        (*it)();
    releases().clear();
}

} // namespace bench
