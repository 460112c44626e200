// The program's own work for the package list of a selection as the component
// grows: the install of a component of N packages that are not installed,
// beside the removal of the same component installed (a remover for each of
// its packages), at 1,000, 10,000 and 20,000 packages named as the test data's
// product of thousands of names names them (demo-large-plan, components.many).
// Both lists should grow with N alone; the removal's once checked every
// package against the whole list built so far. Then the installed-state check
// of the same component installed, its N packages each a key package, which
// once looked every key package up in the whole list of build packages.
// Every figure comes twice: the first iteration, which a run pays, and the
// steady state.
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
#include <boost/make_shared.hpp>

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

void run(benchmark::State& state, bool removal, bool first)
{
    Selection selection(state.range(0), removal);
    const auto listed = [&] {
        std::vector<const Package*> list;
        selection.components.getPackagesToInstall(list, selection.repository, &selection.offered);
        return list;
    };
    if (!first) listed();
    for (auto _ : state) {
        const std::vector<const Package*> list = listed();
        if (static_cast<std::int64_t>(list.size()) != state.range(0)) state.SkipWithError("not every package listed");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InstallPlanList(benchmark::State& state, bool first) { run(state, false, first); }
void BM_RemovalPlanList(benchmark::State& state, bool first) { run(state, true, first); }

// One product whose component huge, not yet checked, holds `count` catalogue
// packages, each installed at its version and each a positive key package
// of its one key package set: an installed component, up to date.
struct InstalledComponent {
    explicit InstalledComponent(std::int64_t count) : product(makeProductBuild("zarni"))
    {
        KeyPackageSet set;
        std::vector<const Package*> packages;
        for (std::int64_t i = 1; i <= count; ++i) {
            const std::string name = largeProduct::moduleName(i);
            packages.push_back(listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 'b', "noarch"));
            listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 's', "noarch");
            set.positive.push_back(name);
        }
        huge = boost::make_shared<KwComponent>(product.build, "huge", "huge", "", std::vector<KeyPackageSet>{set});
        huge->packages = packages;
        product.release->checkState(&repository);
    }

    Repository repository;
    ProductBuild product;
    KwComponentPtr huge;
    NothingOffered offered;
};

void BM_StatusCheck(benchmark::State& state, bool first)
{
    InstalledComponent installed(state.range(0));
    if (!first) installed.huge->checkInstalled(installed.repository, &installed.offered);
    for (auto _ : state) {
        installed.huge->checkInstalled(installed.repository, &installed.offered);
        if (installed.huge->getInstallMode() != KwComponent::MODE_UP2DATE) state.SkipWithError("not up to date");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv)
{
    largeProduct::registerFirstAndSteady("BM_InstallPlanList", BM_InstallPlanList);
    largeProduct::registerFirstAndSteady("BM_RemovalPlanList", BM_RemovalPlanList);
    largeProduct::registerFirstAndSteady("BM_StatusCheck", BM_StatusCheck);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
