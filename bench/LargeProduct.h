#pragma once

// The names of the test data's product of thousands of names
// (tests/data/drivers/demo-large-plan, components.many: its component huge),
// for the benchmarks of a change that grows with a component.
#include <cstdint>
#include <cstdio>
#include <string>

namespace largeProduct {

// The name of the component's package number `i` (from 1).
inline std::string moduleName(std::int64_t i)
{
    char name[64];
    std::snprintf(name, sizeof name, "zarni-huge-module-%05lld-of-a-large-product", static_cast<long long>(i));
    return name;
}

}  // namespace largeProduct
