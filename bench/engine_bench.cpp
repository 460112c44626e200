// The program's own work for the plan of a change on EL9 as its component
// grows: the engine's resolve (the selection's package list, rpm's installed
// versions read for duplicates, the dnf helper's plan read back line by line
// and checked) for the install of a component of N packages that are not
// installed, beside the removal of the same component installed, at 1,000,
// 10,000 and 20,000 packages named as the test data's product of thousands of
// names names them (demo-large-plan, components.many). The tools are the
// tests' stand-ins (tests/bin/recording-tool), which print the answers of a
// real run: their time is theirs, not the program's (process CPU time).
// Every figure comes twice: the first iteration, which a run pays, and the
// steady state.
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/engine/InstallYum.h"
#include "installer/engine/YumConfigurator.h"
#include "installer/sources/SourceManager.h"

#include "common/Opsys.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "bench/LargeProduct.h"
#include "tests/common/RecordedTools.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/engine/PackageRecords.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

class ConfiguredYum : public YumConfigurator {
public:
    using YumConfigurator::YumConfigurator;
    using YumConfigurator::setConfigured;
};

// One product whose component huge holds `count` catalogue packages, not
// installed and selected for install, or installed and selected for
// removal; the stand-ins answer as rpm and the dnf helper would.
struct Change {
    Change(std::int64_t count, bool removal)
        : tools({"dnf_install", "dnf-3", "rpm"}),
          product(makeProductBuild("zarni")),
          huge(makeComponent(product.build, "huge", removal ? KwComponent::MODE_UP2DATE : KwComponent::MODE_INSTALL,
                             removal ? KwComponent::SEL_REMOVE : KwComponent::SEL_INSTALL))
    {
        tools.passThrough("env", "/usr/bin/env");
        std::string query = "rpm.x86_64\t0:4.16.1.3-22.el9\trpm-4.16.1.3-22.el9.x86_64\trpm \n";
        std::string plan;
        for (std::int64_t i = 1; i <= count; ++i) {
            const std::string name = largeProduct::moduleName(i);
            huge->packages.push_back(listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 'b', "noarch"));
            if (removal) {
                listed<RPMPackage>(repository, name.c_str(), "1.1.0-1", 's', "noarch");
                query += name + ".noarch\t0:1.1.0-1\t" + name + "-1.1.0-1.noarch\t" + name + " \n";
            }
            plan += (removal ? "- " : "+ ") + name + ":noarch=0:1.1.0-1\n";
        }
        components.addRootNode(huge);
        // rpm lists the installed versions; the helper prints the plan when
        // it solves, nothing for its install-only kinds.
        tools.answer("rpm", query);
        const std::string answers = tools.directory() + "/answers";
        std::ofstream(answers + "/plan") << plan;
        tools.behave("dnf_install", "case \" $* \" in *\" --solve \"*) print \"$answers/plan\" ;; esac\n");
        yum.setConfigured();
    }

    RecordedTools tools;
    Repository repository;
    SourceManager sources{&repository, ModelSettings::sources(), Opsys("Linux", "RedHat", "9", "x86_64", "")};
    ComponentManager components;
    ProductBuild product;
    KwComponentPtr huge;
    ConfiguredYum yum{"source", &sources, &repository, ModelSettings::engine(),
                      YumConfigurator::PackageTool{"dnf", tools.directory() + "/dnf-3",
                                                   tools.directory() + "/dnf_install",
                                                   YumConfigurator::dnfTool().script}};
};

void resolve(benchmark::State& state, bool removal, bool first)
{
    Change change(state.range(0), removal);
    if (!first) InstallYum(&change.repository, &change.components, &change.yum).resolve();
    for (auto _ : state) {
        InstallYum installer(&change.repository, &change.components, &change.yum);
        const std::size_t listed = installer.resolve().size();
        if (static_cast<std::int64_t>(listed) != state.range(0)) state.SkipWithError("not every package planned");
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InstallPlan(benchmark::State& state, bool first) { resolve(state, false, first); }
void BM_RemovalPlan(benchmark::State& state, bool first) { resolve(state, true, first); }

}  // namespace

int main(int argc, char** argv)
{
    largeProduct::registerFirstAndSteady("BM_InstallPlan", BM_InstallPlan, true);
    largeProduct::registerFirstAndSteady("BM_RemovalPlan", BM_RemovalPlan, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
