/*
 * Tests the installation-step resolver on scenario repositories loaded by the fixture helpers.
 * completeScenario takes every build record as the install list, lets completeGroup extend a copy
 * of it for x86_64 and returns the group's names. resolve is called directly to check that a
 * conflict blacklists a candidate and restarts. Failure cases check both the error thrown and the
 * explanation written to the log. findSecondPackage is tested on records made by hand for two
 * architectures.
 */
#include "common/packages/InstallStepResolver.h"

#include "common/Log.h"
#include "common/error.h"
#include "common/packages/PkgManager.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/packages/ResolverFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using ::testing::HasSubstr;

namespace {

// The group completed from the build's records, as the installation step
// would complete it.
std::string completeScenario(Repository& repository, const std::string& scenario, bool removeTree)
{
    loadScenario(repository, scenario);
    PkgManager::PackageList installList;
    // Only records of the build type form the install list; records of other types stay in the
    // repository only.
    for (const Package* package : repository.getPackages())
        if (package->getType() == Package::typeBuild) installList.push_back(package);
    // The group starts as a copy of the install list and completeGroup adds to it in place. The
    // original list is passed separately.
    PkgManager::PackageList group = installList;
    InstallStepResolver::completeGroup(repository, group, installList, "x86_64", removeTree);
    return namesOf(group);
}

class InstallStepResolverTest : public ::testing::Test {
protected:
    std::string complete(const std::string& scenario, bool removeTree = false)
    {
        return completeScenario(repository, scenario, removeTree);
    }

    Repository repository;
};

TEST_F(InstallStepResolverTest, CompletesGroupsOfTheScenarios)
{
    struct Case {
        const char* scenario;
        const char* preferred;
        bool removeTree;
        const char* group;
    };
    const Case cases[] = {
        {"simple-chain", "", false, "app liba libb"},
        {"preferred-alternative", "exim", false, "app exim"},
        {"preferred-alternative", "postfix", false, "app postfix"},
        {"conflict-restart", "", false, "app postfix httpd libdb"},
        {"obsoleter-repairs-conflict", "", false, "app newtool"},
        {"upgrade-keeps-requirers", "", false, "lib client"},
        {"upgrade-removes-requirer", "", true, "lib dummy_obsoleter_client"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " preferring '" + c.preferred + "'");
        // Reported warnings and preferred names are shared PkgManager state, so both are reset
        // before each case. An empty preferred text means no preference.
        PkgManager::resetReportedWarnings();
        PkgManager::setPreferredPackageNames(*c.preferred ? std::set<std::string>{c.preferred}
                                                          : std::set<std::string>{});
        // Each case gets its own repository rather than the fixture's, so scenarios loaded one
        // after another do not mix.
        Repository fresh;
        EXPECT_EQ(completeScenario(fresh, c.scenario, c.removeTree), c.group);
    }
}

TEST_F(InstallStepResolverTest, ConflictBlackListsTheCandidateAndRestarts)
{
    CapturedLog log(3);
    loadScenario(repository, "conflict-restart");
    InstallStepResolver::Request request;
    request.current = recordOf(repository, "app", Package::typeBuild);
    request.installList = {request.current};
    request.osArch = "x86_64";
    const InstallStepResolver::Result result = InstallStepResolver::resolve(repository, request);
    // The first attempt fails on the conflict and the candidate is put on the black list, as the
    // log shows; the second attempt succeeds. The additions do not include app, which is the
    // current request.
    EXPECT_EQ(result.attempts, 2);
    EXPECT_EQ(namesOf(result.additions), "postfix httpd");
    EXPECT_THAT(log.text(), HasSubstr("In prepareInstallGroup: resolver failed, will try again now"));
    EXPECT_THAT(log.text(), HasSubstr("appendNecessaryPackage(): add to black list sendmail-8.0-1.x86_64"));
}

TEST_F(InstallStepResolverTest, UnresolvableRequirementIsExplained)
{
    CapturedLog log(1);
    // The log captured at level 1 must hold the whole chain of explanation, from app through
    // libfoo down to the unresolved "libmissing >= 2".
    expectError([&] { complete("unresolvable"); }, {5, 1, 1, 3}, "Unable to install the \"app\" package.\n");
    const std::string text = log.text();
    for (const char* line : {
             "The requested package \"app\" could not be installed: dependency 'libfoo' is unresolved",
             "Searching problems for the \"app\" package.",
             "The \"libfoo-1.0-1.x86_64\" package resolves \"libfoo\".",
             "Searching problems for the \"libfoo\" package.",
             "The dependency for \"libmissing >= 2\" required\n by the \"libfoo-1.0-1.x86_64\" package could not be resolved.",
         }) {
        SCOPED_TRACE(line);
        EXPECT_THAT(text, HasSubstr(line));
    }
}

TEST_F(InstallStepResolverTest, UpgradeThatBreaksAnInstalledRequirerStopsWithoutRemoval)
{
    // This is the scenario that the cases table completes when removeTree is true. Without
    // removal, it stops and names the installed requirer.
    expectError([&] { complete("upgrade-removes-requirer", false); }, {5, 1, 1, 2},
                HasSubstr("until the package client-1.0-1.x86_64 is removed"));
}

TEST_F(InstallStepResolverTest, SecondPackageIsTheOtherArchitectureUnlessInstalled)
{
    // Repository::keep takes ownership of the record and returns a pointer to it. 'b' and 's' are
    // the type codes these records need.
    auto make = [](const char* name, const char* version, const char* arch, char kind) {
        auto record = std::make_unique<Package>(name, std::string(version));
        record->setArchRaw(arch);
        record->setType(kind);
        return Repository::keep(std::move(record));
    };
    const Package* a64 = make("twin", "1.0", "x86_64", 'b');
    const Package* a32 = make("twin", "1.0", "i686", 'b');
    const Package* inst = make("twin", "1.0", "i686", 's');
    const Package* other = make("twin", "2.0", "i686", 'b');
    // A record with the same name and version in the other architecture is the second package. A
    // different version does not count.
    EXPECT_EQ(InstallStepResolver::findSecondPackage(a64, {a64, other, a32}), a32);
    // When the list also holds a matching record of type 's', no second package is returned.
    EXPECT_EQ(InstallStepResolver::findSecondPackage(a64, {a64, inst, a32}), nullptr);
    EXPECT_EQ(InstallStepResolver::findSecondPackage(a64, {a64, other}), nullptr);
}

}  // namespace
