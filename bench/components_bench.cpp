// The program's own work for the package list of a selection as the component
// grows: the install of a component of N packages that are not installed,
// beside the removal of the same component installed (a remover for each of
// its packages), at 1,000, 10,000 and 20,000 packages named as the test data's
// product of thousands of names names them (demo-large-plan, components.many).
// Both lists should grow with N alone; the removal's once checked every
// package against the whole list built so far.
#include "installer/components/AvailablePackageLookup.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"

#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "bench/LargeProduct.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/engine/PackageRecords.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class NothingOffered : public AvailablePackageLookup {
public:
    const Package* getAvailablePackage(const std::string&) override { return nullptr; }
};

// One product whose component huge holds `count` catalogue packages, each
// also installed (at an older version) when `installed`, selected for
// install or removal.
struct Selection {
    Selection(std::int64_t count, bool installed)
        : product(makeProductBuild("zarni")),
          huge(makeComponent(product.build, "huge", installed ? KwComponent::MODE_UP2DATE : KwComponent::MODE_INSTALL,
                             installed ? KwComponent::SEL_REMOVE : KwComponent::SEL_INSTALL))
    {
        for (std::int64_t i = 1; i <= count; ++i) {
            const std::string name = largeProduct::moduleName(i);
            huge->packages.push_back(listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 'b', "noarch"));
            if (installed) listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 's', "noarch");
        }
        components.addRootNode(huge);
    }

    Repository repository;
    ComponentManager components;
    ProductBuild product;
    KwComponentPtr huge;
    NothingOffered offered;
};

void run(benchmark::State& state, bool removal)
{
    Selection selection(state.range(0), removal);
    for (auto _ : state) {
        std::vector<const Package*> list;
        selection.components.getPackagesToInstall(list, selection.repository, &selection.offered);
        if (static_cast<std::int64_t>(list.size()) != state.range(0)) state.SkipWithError("not every package listed");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InstallPlanList(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_InstallPlanList)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RemovalPlanList(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_RemovalPlanList)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
