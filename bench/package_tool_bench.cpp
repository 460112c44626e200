// The program's own work for a package tool's run as the plan grows: the run
// of the dnf helper with its plan lines on the input (made, fed through the
// pipe, its output read back), the run of apt-get with every package one
// argument (the argument vector made, its size checked, the shown text), and
// the reading of the tool's plan into the run's package list (each line asks
// whether the list holds its package already), at 1,000 and 10,000 packages
// of real-length names. The child ("cat", "true") does next to nothing; the
// time is the installer's, and grows with the plan. Then the check of the
// package database after the change (EndState) for an install and for a
// removal of 1,000, 10,000 and 20,000 packages beside a system's own.
#include "installer/components/ComponentManager.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/EndState.h"
#include "installer/engine/InstallDeb.h"
#include "installer/sources/SourceManager.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Opsys.h"
#include "common/ProgramCall.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "bench/LargeProduct.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/engine/PackageRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> planLines(std::int64_t count)
{
    std::vector<std::string> lines;
    for (std::int64_t i = 1; i <= count; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "-x + perl-Scale-Dependency-Generated-%05lld:noarch=0:5.32.1-480.el9",
                      static_cast<long long>(i));
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> packageNames(std::int64_t count)
{
    std::vector<std::string> names;
    for (std::int64_t i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "libscale-dependency-generated-%05lld-perl", static_cast<long long>(i));
        names.emplace_back(name);
    }
    return names;
}

void BM_HelperPlanOnItsInput(benchmark::State& state)
{
    const std::vector<std::string> lines = planLines(state.range(0));
    for (auto _ : state) {
        ProgramCall call("cat");
        call.addArgument("-").setList(lines, "options", true);
        std::ostringstream output;
        executeProgram(call, false, true, &output);
        benchmark::DoNotOptimize(output.str().size());
        benchmark::DoNotOptimize(call.shown());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HelperPlanOnItsInput)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_AptPackagesAsArguments(benchmark::State& state)
{
    const std::vector<std::string> names = packageNames(state.range(0));
    for (auto _ : state) {
        ProgramCall call("true", {"install"});
        call.addVariable("DEBIAN_FRONTEND=noninteractive").setList(names, "packages", false);
        benchmark::DoNotOptimize(call.tooLong());
        executeProgram(call, false, true);
        benchmark::DoNotOptimize(call.shown());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AptPackagesAsArguments)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// apt's dry run names each package twice ("Inst", then "Conf"); a package
// of the repository's is looked up, any other made as a record once.
void BM_AptPlanRead(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (const std::string& name : packageNames(state.range(0))) {
        lines.push_back("Inst " + name + " (5.32.1-4 Debian:12.5/stable [all])");
        lines.push_back("Conf " + name + " (5.32.1-4 Debian:12.5/stable [all])");
    }
    Repository repository;
    ComponentManager components;
    SourceManager sources(&repository, ModelSettings::sources(), Opsys("Linux", "Debian", "12", "x86_64", ""));
    DebianAPTConfigurator configurator("source", &components, &sources, &repository, ModelSettings::engine());
    InstallDeb installer(&repository, &components, &configurator);
    for (auto _ : state) {
        Installer::PackageList list;
        const Installer::ListIndex held(list);
        for (const std::string& line : lines) installer.addPlannedPackage(line, list, held);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AptPlanRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The records of an installation: the system's own packages, and the
// product's `count` packages (the names of demo-large-plan's component huge)
// before an install or after a removal, as rpm lists them.
struct Installation {
    Installation(std::int64_t count, bool removal)
    {
        for (int i = 1; i <= 400; ++i) system.push_back(record("system-package-" + std::to_string(i), 's'));
        before = system;
        now = system;
        for (std::int64_t i = 1; i <= count; ++i) {
            const std::string name = largeProduct::moduleName(i);
            const Package* installed = record(name, 's');
            if (removal) {
                before.push_back(installed);
                planned.push_back(repository.addRemoverFor(name, "noarch"));
            } else {
                now.push_back(installed);
                planned.push_back(record(name, 'b'));
            }
        }
    }

    const Package* record(const std::string& name, char kind)
    {
        return listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", kind, "noarch");
    }

    Repository repository;
    EndState::PackageList system, before, now, planned;
};

void checkEndState(benchmark::State& state, bool removal)
{
    const Installation installation(state.range(0), removal);
    for (auto _ : state) {
        const auto differences = EndState::compare(installation.planned, installation.before, installation.now);
        if (!differences.empty()) state.SkipWithError("the end state differs from the plan");
        benchmark::DoNotOptimize(differences.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EndStateAfterInstall(benchmark::State& state) { checkEndState(state, false); }
BENCHMARK(BM_EndStateAfterInstall)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EndStateAfterRemoval(benchmark::State& state) { checkEndState(state, true); }
BENCHMARK(BM_EndStateAfterRemoval)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The counted list of each run goes to the log, as in a run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
