/*
 * Tests of the package manager's counting and trial resolution on the ResolverTest fixture, whose
 * repository and necessary set the manager works on. They check the statistics of a chosen set and
 * the refusal of an empty start list. They also check that trial depth shows in the log and goes
 * back to zero, and that the depth limit fails a scenario. The last test checks that a remover
 * made during a trial does not stay in the repository.
 */
#include "common/packages/PkgManager.h"

#include "common/Log.h"
#include "common/error.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/packages/ResolverFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using ::testing::HasSubstr;

namespace {

using PkgManagerTrialsTest = ResolverTest;

TEST_F(PkgManagerTrialsTest, StatisticsCountNewRecordsAndRemovals)
{
    // 'u' records count as OS packages and 'b' as build packages; the installed "old" 1.0 makes
    // "old" 2.0 an upgrade, not a new record, so osNew and buildNew are 1 each and totalNew is 2.
    const Package* osNew = add("fresh", "1.0", "x86_64", 'u');
    const Package* buildNew = add("prod", "1.0", "x86_64", 'b');
    add("old", "1.0", "x86_64", 's');
    const Package* upgrade = add("old", "2.0", "x86_64", 'u');
    const Package* remover = repository.addRemoverFor("gone", "");
    necessary = {osNew, buildNew, upgrade, remover};
    PkgManager manager(repository, &necessary, PkgManager::Flags());
    const PkgManager::Statistics stats = manager.countStatistics();
    EXPECT_EQ(stats.osNew, 1);
    EXPECT_EQ(stats.buildNew, 1);
    EXPECT_EQ(stats.totalNew, 2);
    // The remover record counts as one removal.
    EXPECT_EQ(stats.removals, 1);
}

TEST_F(PkgManagerTrialsTest, PassLoopNeedsAStartList)
{
    PkgManager manager(repository, &necessary, PkgManager::Flags());
    // With nothing requested, the pass loop refuses to start.
    expectError([&] { manager.findNecessaryPackages(false); }, {3, 0, 0, 2},
                "start packages list for resolver is empty\n");
}

TEST_F(PkgManagerTrialsTest, TrialDepthIsTheResolversOwnAndMarksTheLog)
{
    const Package* a = add("a", "1.0", "x86_64", 'u');
    const Package* b = add("b", "1.0", "x86_64", 'u');
    repository.resolveRequires();
    PkgManager manager(repository, &necessary, PkgManager::Flags());
    manager.setOsArch("x86_64");
    EXPECT_EQ(manager.getTrialDepth(), 0);

    // The log file's lines, where the depth shows as one "#" per level.
    auto file = std::make_unique<std::ostringstream>();
    std::ostringstream* lines = file.get();
    std::unique_ptr<std::ostream> saved(std::move(Log::stream));
    Log::stream = std::move(file);
    // The two alike branches run and tie; the manager's own lines after the
    // trial are at its depth again.
    const int r = manager.trialCompare(a, b);
    Log(2, true) << "after the trial";
    const std::string text = lines->str();
    Log::stream = std::move(saved);

    EXPECT_EQ(r, 0);
    EXPECT_EQ(manager.getTrialDepth(), 0);
    // The line written inside the trial carries one '#' for its one level; the later line of the
    // caller has none.
    EXPECT_THAT(text, ::testing::ContainsRegex("\\] #PkgManager: start resolving packages\n"));
    EXPECT_THAT(text, ::testing::ContainsRegex("\\] after the trial\n"));
}

TEST(PkgManagerTrialsScenarioTest, TiesNestedDeeperThanTheTrialCapFail)
{
    // A scenario in which each choice needs a deeper trial than the limit allows ends with the
    // install error and the depth-limit message.
    runResolverScenario({"each choice needs the next one's trial", "ties-deeper-than-trials", "app", false, "", "",
                         {5, 1, 1, 3}, "Unable to install the \"app\" package.\n",
                         "Trial resolution depth limit (3) is reached"});
}

TEST_F(PkgManagerTrialsTest, TrialThatRemovesKeepsTheRemoverToItsOwnRepository)
{
    add("old", "1.0", "x86_64", 's');
    // x and y both offer "feature", which app needs; only x also names the installed "old".
    const Package* x = add("x", "1.0", "x86_64", 'u', {}, {"feature"}, {"old"});
    const Package* y = add("y", "1.0", "x86_64", 'u', {}, {"feature"});
    const Package* app = add("app", "1.0", "x86_64", 'b', {"feature"});
    repository.resolveRequires();
    const std::size_t listed = repository.getPackages().size();

    PkgManager::Flags flags;
    flags.removePackagesTree = true;
    PkgManager manager(repository, &necessary, flags);
    manager.setOsArch("x86_64");
    manager.addRequestedPackages({app});
    CapturedLog log(3);
    // With x the installed "old" must go; with y nothing does: x is the one to drop.
    EXPECT_EQ(manager.selectBlackPackage(x, y, std::make_shared<ReasonClash>(x, y)), 0);
    // The remover made while trying x is gone afterwards, and the list size is unchanged.
    EXPECT_EQ(repository.getPackages().size(), listed);
    EXPECT_TRUE(repository.findByName("dummy_obsoleter_old").empty());
    EXPECT_THAT(log.text(), HasSubstr("addRemoverFor: add package for obsolete old"));
    EXPECT_THAT(log.text(), HasSubstr("selectBlackPackage: with y-1.0.x86_64 less packages to remove."));
}

}  // namespace
