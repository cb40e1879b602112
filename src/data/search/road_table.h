#pragma once
// A search's choice of road as one small table: the first road whose test holds is taken; the
// last road's test is never asked. Each test asks the search's plan, which reads from the
// database only what the tests before it did not.

#include <cstddef>
#include <span>

namespace data {

template <class RoadKind, class Plan>
struct RoadRule {
    RoadKind road;
    bool (*taken)(Plan& plan);
};

template <class RoadKind, class Plan>
RoadKind chooseRoad(std::span<const RoadRule<RoadKind, Plan>> rules, Plan& plan)
{
    for (std::size_t i = 0; i + 1 < rules.size(); ++i)
        if (rules[i].taken(plan))
            return rules[i].road;
    return rules.back().road;
}

} // namespace data
