/*
 * Tests how a source manager turns a build's information into product package sources for each
 * system family, keeps the sources made before a failure, removes one build's sources and records
 * template names. Most tests give a Repository, a FileFetcher writing into a temporary directory
 * and a SourceManager bound to one system, then load builds from fixtures with loadedBuild. The
 * helper described renders the manager's list as strings, so that order, kind and persistence are
 * compared in one check. The repository's source count is checked next to it.
 */
#include "installer/sources/SourceManager.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/sources/SourceConfig.h"
#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"

#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// One system of each family the cases use: RedHat for yum sources, Debian for apt sources.
const Opsys redHat("Linux", "RedHat", "9.4", "x86_64", "");
const Opsys debian("Linux", "Debian", "12.5", "x86_64", "");

// "<class> <kind> <persistent> <build file>" for each source of the manager.
std::vector<std::string> described(const SourceManager& manager)
{
    std::vector<std::string> lines;
    for (const SourceManager::SourcePtr& source : manager.sources()) {
        // A source that is not a product source is written "other", so an adopted SourceConfig
        // still shows its place in the order. A product source counts as apt only when it is a
        // SourceZarniApt, and as yum otherwise.
        if (const auto* product = dynamic_cast<const SourceZarni*>(source.get())) {
            const char* type = dynamic_cast<const SourceZarniApt*>(product) ? "apt" : "yum";
            lines.push_back(std::string(type) + " " + product->getKind() + " " +
                            (product->isPersistent() ? "persistent " : "temporary ") + product->getBuild()->config());
        } else {
            lines.push_back("other");
        }
    }
    return lines;
}

}  // namespace

// Which product sources a build's information makes, per system family.
TEST(SourceManager, AddsTheSourcesTheBuildNames)
{
    struct Case {
        const char* name;
        Opsys system;
        const char* fixture;
        // Optional edit of the loaded build file before the sources are added; nullptr keeps the
        // fixture as read.
        void (*change)(BuildInfFile&);
        std::vector<std::string> expected;
    };
    // Clearing the third-party directory of the bare fixture leaves the own source alone, and it
    // is then temporary. On Debian the same fixture makes a temporary and a persistent own source,
    // in that order.
    const Case cases[] = {
        {"yum: own, thirdparty, extras", redHat, "three-repositories.build.inf3", nullptr,
         {"yum b persistent b.inf3", "yum t persistent b.inf3", "yum x temporary b.inf3"}},
        {"yum: neither thirdparty nor extras", redHat, "bare.build.inf3",
         [](BuildInfFile& f) { f.thirdparty_repo.dir.clear(); }, {"yum b temporary b.inf3"}},
        {"apt: temporary first, then persistent", debian, "three-repositories.build.inf3", nullptr,
         {"apt b temporary b.inf3", "apt b persistent b.inf3"}},
        {"apt: no source text", debian, "bare.build.inf3", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir target;
        Repository repository;
        FileFetcher fetcher(SourceUrl("https://updates.zarni.example/"), target.path(), ModelSettings::downloadRetries);
        SourceManager manager(&repository, ModelSettings::sources(), c.system);
        const BuildPtr build = loadedBuild(c.fixture, "b.inf3");
        if (c.change) c.change(*build->buildInfFile());
        manager.addBuildSources(&fetcher, build);
        EXPECT_THAT(described(manager), ElementsAreArray(c.expected));
        // The repository gets one entry for each product source the manager made.
        EXPECT_EQ(repository.getSources().size(), c.expected.size());
    }
}

// A system of neither family is an internal error; a failing source keeps the
// ones made before it.
TEST(SourceManager, FailuresKeepWhatWasMade)
{
    TempDir target;
    Repository repository;
    FileFetcher fetcher(SourceUrl("https://updates.zarni.example/"), target.path(), ModelSettings::downloadRetries);
    {
        SourceManager manager(&repository, ModelSettings::sources(), Opsys("Linux", "Plan9", "4", "x86_64", ""));
        const BuildPtr build = loadedBuild("bare.build.inf3");
        // expectError yields an error only when the call threw; an unknown family gives error
        // class 3, and nothing is added.
        if (const auto failed = expectError([&] { manager.addBuildSources(&fetcher, build); })) {
            EXPECT_EQ(failed->errorClass(), 3);
        }
        EXPECT_TRUE(manager.sources().empty());
    }
    SourceManager manager(&repository, ModelSettings::sources(), redHat);
    const BuildPtr build = loadedBuild("three-repositories.build.inf3", "b.inf3");
    // A repository id with a space makes the third-party source fail. The own source, made before
    // it, stays in the manager.
    build->buildInfFile()->thirdparty_repo.yum_repo_id = "bad id";
    if (const auto failed = expectError([&] { manager.addBuildSources(&fetcher, build); })) {
        expectCodes(*failed, {1, 1, 1, 3});
    }
    EXPECT_THAT(described(manager), ElementsAre("yum b persistent b.inf3"));
}

// Removing a build's sources leaves the other builds' and the other sources,
// in their order, and takes the removed sources out of the repository.
TEST(SourceManager, RemovesTheSourcesOfOneBuild)
{
    TempDir target;
    Repository repository;
    FileFetcher fetcher(SourceUrl("https://updates.zarni.example/"), target.path(), ModelSettings::downloadRetries);
    SourceManager manager(&repository, ModelSettings::sources(), redHat);
    const BuildPtr first = loadedBuild("three-repositories.build.inf3", "first.inf3");
    const BuildPtr second = loadedBuild("bare.build.inf3", "second.inf3");
    // A copy of the first build's file: equal content, another build object.
    const BuildPtr twin = loadedBuild("three-repositories.build.inf3", "first.inf3");
    manager.addBuildSources(&fetcher, first);
    manager.adopt(std::make_unique<SourceConfig>(&repository));
    manager.addBuildSources(&fetcher, second);
    // 3 sources from first, 1 adopted, 2 from second and 3 from twin make the 9 counted below.
    manager.addBuildSources(&fetcher, twin);
    ASSERT_EQ(manager.sources().size(), 9u);

    // Removal matches the build object, not its content: twin's three sources, with the same
    // config name, stay after second's.
    manager.removeBuildSources(first);
    EXPECT_THAT(described(manager), ElementsAre("other", "yum b temporary second.inf3", "yum t temporary second.inf3",
                                                "yum b persistent first.inf3", "yum t persistent first.inf3",
                                                "yum x temporary first.inf3"));
    EXPECT_EQ(repository.getSources().size(), 6u);
    // A second removal of the same build finds nothing and leaves the count at 6.
    manager.removeBuildSources(first);
    EXPECT_EQ(manager.sources().size(), 6u);
}

TEST(SourceManager, Templates)
{
    Repository repository;
    SourceManager manager(&repository, ModelSettings::sources(), debian);
    manager.addEzTemplate("zarni8");
    manager.addEzTemplate("tenebrin");
    // A repeated template name is ignored, and the list keeps the order of first addition.
    manager.addEzTemplate("zarni8");
    EXPECT_THAT(manager.getEzTemplates(), ElementsAre("zarni8", "tenebrin"));
    manager.setOsTemplate("debian-12");
    // Setting the same OS template again is accepted. A different name throws with codes ending in
    // 2 and keeps the first one.
    manager.setOsTemplate("debian-12");
    if (const auto failed = expectError([&] { manager.setOsTemplate("ubuntu-22.04"); })) {
        expectCodes(*failed, {1, 1, 1, 2});
        EXPECT_THAT(failed->text(),
                    HasSubstr("OS template name is already defined as debian-12 (try set name ubuntu-22.04)"));
    }
    EXPECT_EQ(manager.getOsTemplate(), "debian-12");
}
