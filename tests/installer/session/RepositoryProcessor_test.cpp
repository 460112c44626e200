/*
 * Tests that walking a component tree with a RepositoryProcessor adds or drops each build's own
 * sources according to its component's mode and selection. The RepositoryWalk fixture loads a main
 * build and an addon build and gives each one component. walk() runs the processor over that tree
 * against the fixture's shared repository, fetcher and source manager, and returns the log
 * captured during the walk. Each test then reads three things: activeBuilds() for the sources that
 * remain, CountingConfigurator for how many reconfigurations were asked for, and the log text.
 */
#include "installer/session/RepositoryProcessor.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/sources/SourceManager.h"
#include "installer/sources/SourceZarni.h"

#include "common/error.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Counts the reconfigurations it is asked for.
class CountingConfigurator : public SystemSpecificConfigurator {
public:
    CountingConfigurator() : SystemSpecificConfigurator(nullptr, nullptr) {}
    void reconfigureSources() override { ++reconfigurations; }
    std::unique_ptr<Installer> createInstaller(ComponentManager*) override
    {
        // Throwing here makes any attempt by the walk to build an installer fail the test, rather
        // than pass unnoticed.
        throw KW_INTERNAL_ERROR() << "no installer in this test";
    }
    // Raised once per reconfigureSources() call; the tests expect zero or one.
    int reconfigurations = 0;

protected:
    // The repositories offer nothing, so no lookup through this configurator can find a package.
    const Package* doGetAvailablePackage(const std::string&) override { return nullptr; }
    void doConfigure() override {}
    void doRemoveTemporarySources() override {}
};

// The main product's build and an addon's, each with one component, and the
// sources of the run.
class RepositoryWalk : public ::testing::Test {
protected:
    RepositoryWalk()
    {
        const std::string data = testpaths::testDataDirectory() + "/engine/apt/";
        main = loadedBuildFile(data + "zarni-2.0.build.inf3", "zarni/2.0/build.inf3", "zarni", "Debian", "12");
        addon = loadedBuildFile(data + "tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3", "zarni", "Debian", "12");
    }

    // Walks a tree of one component per build, in the given mode and selection.
    std::string walk(int mainMode, int mainSelection, int addonMode, int addonSelection,
                     SystemSpecificConfigurator* configurator)
    {
        ComponentManager components;
        components.addRootNode(makeComponent(main, "base", mainMode, mainSelection));
        components.addRootNode(makeComponent(addon, "tenebrin", addonMode, addonSelection));
        // The capture exists only while the walk runs, so the returned text holds just the
        // processor's messages.
        CapturedLog log(3);
        // The processor works on the fixture's own repository, fetcher and sources, so
        // activeBuilds() afterwards sees exactly what the walk changed.
        RepositoryProcessor processor(&repository, &fetcher, &sources, configurator);
        components.visit(processor);
        return log.text();
    }

    // The builds whose own ('b') sources the manager holds, once each, in order.
    std::vector<std::string> activeBuilds() const
    {
        std::vector<std::string> configs;
        for (const SourceManager::SourcePtr& source : sources.sources()) {
            const auto* product = dynamic_cast<const SourceZarni*>(source.get());
            // Only consecutive duplicates are skipped: configs main, main, addon yield main,
            // addon, which assumes a build's sources sit next to each other.
            if (product && product->getKind() == 'b' &&
                (configs.empty() || configs.back() != product->getBuild()->config()))
                configs.push_back(product->getBuild()->config());
        }
        return configs;
    }

    BuildPtr main;
    BuildPtr addon;
    Repository repository;
    // Declaration order matters: sources takes the address of repository, and fetcher reads
    // target.path(), so both must come after the members they use.
    SourceManager sources{&repository, ModelSettings::sources(), Opsys("Linux", "Debian", "12", "x86_64", "")};
    TempDir target;
    FileFetcher fetcher{ModelSettings::sources().source, target.path(), ModelSettings::downloadRetries};
    CountingConfigurator configurator;
};

// The message logged when the walk asks the configurator to reconfigure sources.
const char* const kReconfiguring = "Info: dynamic components selection was changed, reconfiguring sources.";

}  // namespace

TEST_F(RepositoryWalk, NothingChangesWhenTheNeededSourcesAreThere)
{
    // The main build's sources are present before the walk, so only the components' choices can
    // change them.
    sources.addBuildSources(&fetcher, main);
    // Main is up to date and unselected, and the addon is unselected, so no build gains or loses
    // sources.
    const std::string log =
        walk(KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, KwComponent::MODE_INSTALL, KwComponent::SEL_NONE,
             &configurator);
    EXPECT_THAT(activeBuilds(), ElementsAre("zarni/2.0/build.inf3"));
    EXPECT_EQ(configurator.reconfigurations, 0);
    EXPECT_THAT(log, HasSubstr("DEBUG: Determining components that need to be obtained from addons repositories..."));
    EXPECT_THAT(log, Not(HasSubstr("activating")));
    EXPECT_THAT(log, Not(HasSubstr(kReconfiguring)));
}

TEST_F(RepositoryWalk, ANewlySelectedAddonBringsItsSources)
{
    sources.addBuildSources(&fetcher, main);
    // Selecting the addon for install adds its build's sources after main's and triggers one
    // reconfiguration.
    const std::string log = walk(KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, KwComponent::MODE_INSTALL,
                                 KwComponent::SEL_INSTALL, &configurator);
    EXPECT_THAT(activeBuilds(), ElementsAre("zarni/2.0/build.inf3", "tenebrin/1.0/build.inf3"));
    EXPECT_EQ(configurator.reconfigurations, 1);
    EXPECT_THAT(log, HasSubstr("DEBUG: activating repositories from build for Linux Debian 12 x86_64 "
                               "(tenebrin/1.0/build.inf3).\n"));
    EXPECT_THAT(log, HasSubstr(kReconfiguring));
}

TEST_F(RepositoryWalk, ARemovedAddonLosesItsSources)
{
    sources.addBuildSources(&fetcher, main);
    sources.addBuildSources(&fetcher, addon);
    // Selecting the installed addon for removal drops its sources and leaves main's in place.
    const std::string log = walk(KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, KwComponent::MODE_UP2DATE,
                                 KwComponent::SEL_REMOVE, &configurator);
    EXPECT_THAT(activeBuilds(), ElementsAre("zarni/2.0/build.inf3"));
    EXPECT_EQ(configurator.reconfigurations, 1);
    EXPECT_THAT(log, HasSubstr("DEBUG: deactivating repositories from build for Linux Debian 12 x86_64 "
                               "(tenebrin/1.0/build.inf3).\n"));
}

// The main product's build follows the same rule; the builds are handled in
// product order ("tenebrin" before "zarni"), whatever the walk met first.
TEST_F(RepositoryWalk, TheMainBuildTooInProductOrder)
{
    sources.addBuildSources(&fetcher, main);
    // Main is removed while the addon is installed; both changes together still cause only one
    // reconfiguration.
    const std::string log = walk(KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE, KwComponent::MODE_INSTALL,
                                 KwComponent::SEL_INSTALL, &configurator);
    EXPECT_THAT(activeBuilds(), ElementsAre("tenebrin/1.0/build.inf3"));
    EXPECT_EQ(configurator.reconfigurations, 1);
    const auto activating = log.find("activating repositories from build for Linux Debian 12 x86_64 (tenebrin");
    const auto deactivating = log.find("deactivating repositories from build for Linux Debian 12 x86_64 (zarni");
    ASSERT_NE(activating, std::string::npos);
    ASSERT_NE(deactivating, std::string::npos);
    // The tenebrin activation must appear in the log before the zarni deactivation.
    EXPECT_LT(activating, deactivating);
}

TEST_F(RepositoryWalk, WithoutAConfiguratorOnlyTheSourcesChange)
{
    // No sources exist at the start; main, selected for install, gains its sources, while the
    // unselected addon gains none, and without a configurator nothing logs a reconfiguration.
    const std::string log = walk(KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, KwComponent::MODE_INSTALL,
                                 KwComponent::SEL_NONE, nullptr);
    EXPECT_THAT(activeBuilds(), ElementsAre("zarni/2.0/build.inf3"));
    EXPECT_THAT(log, Not(HasSubstr(kReconfiguring)));
}
