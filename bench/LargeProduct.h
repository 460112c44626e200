#pragma once

// The names of the test data's product of thousands of names
// (tests/data/drivers/demo-large-plan, components.many: its component huge),
// for the benchmarks of a change that grows with a component.
#include <benchmark/benchmark.h>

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

// Registers `run` as `name` at 1,000, 10,000 and 20,000 packages twice: as
// "<name>/first", one iteration on a fresh fixture, which is what a run pays
// (the repository's indexes, the removers and whatever else a first pass
// builds), and as `name`, the steady state, its iterations timed after one
// untimed pass. `run` gets `first` and makes that pass itself where it is
// false. The steady state alone hid a first iteration ten times as long, and
// at 20,000 it mixed the one iteration it took with the many of the smaller
// sizes.
inline void registerFirstAndSteady(const std::string& name, void (*run)(benchmark::State&, bool first),
                                   bool processCpu = false)
{
    for (const bool first : {true, false}) {
        benchmark::internal::Benchmark* bench =
            benchmark::RegisterBenchmark((name + (first ? "/first" : "")).c_str(), run, first);
        bench->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
        if (first) bench->Iterations(1);
        if (processCpu) bench->MeasureProcessCPUTime();
    }
}

}  // namespace largeProduct
