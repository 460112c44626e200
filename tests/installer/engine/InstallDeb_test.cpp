#include "installer/engine/InstallDeb.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/DpkgRecovery.h"
#include "installer/sources/SystemPackageTools.h"
#include "installer/sources/SourceManager.h"
#include "installer/process/ReportError.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/ShellLaunch.h"
#include "common/error.h"
#include "common/packages/DebPackage.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Repository.h"
#include "common/packages/SourceSysDeb.h"
#include "common/packages/Version.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/PrivateProgress.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/ScopedStackLimit.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/engine/PackageRecords.h"
#include "tests/installer/engine/RealAptRoot.h"
#include "tests/installer/ModelSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const std::string kPrefix = "apt-get --assume-yes --show-upgraded --purge --no-reinstall "
                            "-o APT::Get::List-Cleanup=true -o Dpkg::options::=--force-confdef "
                            "-o Dpkg::options::=--force-confold -o APT::Get::AllowUnauthenticated=false "
                            "-o Acquire::Retries=3 -t bookworm*";

// The configurator, counted as configured without running the tools.
class ConfiguredApt : public DebianAPTConfigurator {
public:
    using DebianAPTConfigurator::DebianAPTConfigurator;
    using DebianAPTConfigurator::setConfigured;
};

// The back end with the lock wait replaced: it only counts.
class CountingInstallDeb : public InstallDeb {
public:
    using InstallDeb::InstallDeb;
    int waits = 0;

protected:
    void waitForLock(int seconds) override
    {
        EXPECT_EQ(seconds, 60);
        ++waits;
    }
};

template <class Record = DebPackage>
const Package* listed(Repository& repository, const char* name, const char* version, char kind, const char* arch)
{
    return ::listed<Record>(repository, name, version, kind, arch);
}

// One product with a base component selected for installation, stand-ins for
// apt-get, apt-cache, dpkg and dpkg-query.
class InstallDebTest : public ::testing::Test {
protected:
    InstallDebTest() : tools_({"apt-get", "apt-cache", "dpkg", "dpkg-query"})
    {
        tools_.passThrough("env", "/usr/bin/env");
        tools_.passThrough("cat", "/bin/cat");
        product_ = makeProductBuild("zarni");
        product_.build->setOsReleaseName("bookworm");
        base_ = makeComponent(product_.build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        components.addRootNode(base_);
        configurator.setConfigured();
    }

    RecordedTools& tools() { return tools_; }
    KwComponentPtr base() const { return base_; }
    std::vector<std::string> aptCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : tools_.calls())
            if (call.compare(0, 8, "apt-get ") == 0) calls.push_back(call);
        return calls;
    }

    Repository repository;
    ComponentManager components;
    SourceManager sources{&repository, ModelSettings::sources(), Opsys("Linux", "Debian", "12", "x86_64", "")};
    ConfiguredApt configurator{"source", &components, &sources, &repository, ModelSettings::reportingEngine()};

private:
    RecordedTools tools_;
    ProductBuild product_;
    KwComponentPtr base_;
};

}  // namespace

TEST_F(InstallDebTest, OnlyWithTheAptConfiguratorAndAptGet)
{
    ForeignConfigurator other;
    if (const auto e = expectError([&] { InstallDeb(&repository, &components, &other); })) {
        expectCodes(*e, {3, 1, 1, 3});
        EXPECT_THAT(e->text(), HasSubstr(Messages::get("err_deb_initobj")));
    }
    std::unique_ptr<Installer> made = configurator.createInstaller(&components);
    EXPECT_NE(dynamic_cast<InstallDeb*>(made.get()), nullptr);
}

TEST_F(InstallDebTest, TheCommandPrefix)
{
    InstallDeb installer(&repository, &components, &configurator);
    EXPECT_EQ(installer.buildBaseCommand().shown(),
              "DEBIAN_FRONTEND=noninteractive apt-get --assume-yes --show-upgraded --purge --no-reinstall "
              "-o APT::Get::List-Cleanup=true -o Dpkg::options::=--force-confdef "
              "-o Dpkg::options::=--force-confold -o APT::Get::AllowUnauthenticated=false "
              "-o Acquire::Retries=3 -t 'bookworm*'");
    EXPECT_EQ(installer.buildBaseCommand().argumentVector(),
              std::vector<std::string>({"apt-get", "--assume-yes", "--show-upgraded", "--purge", "--no-reinstall", "-o",
                                        "APT::Get::List-Cleanup=true", "-o", "Dpkg::options::=--force-confdef", "-o",
                                        "Dpkg::options::=--force-confold", "-o",
                                        "APT::Get::AllowUnauthenticated=false", "-o", "Acquire::Retries=3", "-t",
                                        "bookworm*"}));
    EngineSettings unchecked = ModelSettings::engine();
    unchecked.skipGpgCheck = true;
    unchecked.downloadRetries = 7;
    ConfiguredApt uncheckedApt{"source", &components, &sources, &repository, unchecked};
    EXPECT_THAT(InstallDeb(&repository, &components, &uncheckedApt).buildBaseCommand().shown(),
                HasSubstr("AllowUnauthenticated=true -o Acquire::Retries=7 "));

    // The target release goes between single quotes: nothing else may.
    base()->getBuild()->setOsReleaseName("bookworm'; touch /tmp/x; '");
    if (const auto e = expectError([&] { installer.buildBaseCommand(); })) {
        expectCodes(*e, {1, 1, 1, 3});
        EXPECT_THAT(e->text(), HasSubstr("The target release 'bookworm'; touch /tmp/x; '' of build for"));
    }
}

TEST_F(InstallDebTest, PackageArguments)
{
    auto extension = std::make_unique<ExtCatalogPackage>("ext-installed");
    extension->setType(Package::typeSystem);
    repository.addPackage(std::move(extension), nullptr);
    const Package* offeredExtension = Repository::keep(std::make_unique<ExtCatalogPackage>("ext-offered"));
    const Package* noVersion = listed(repository, "empty", "2:", 'b', "amd64");
    auto dummy = std::make_unique<Package>("dummy", std::string("0.0"));
    dummy->setType(Package::typeDummy);
    const Package* plainDummy = Repository::keep(std::move(dummy));

    struct Case {
        std::string what;
        const Package* package;
        std::vector<std::string> argument;
    };
    const Case cases[] = {
        {"catalogue package", listed(repository, "foo", "1.0-1", 'b', "amd64"), {"foo:amd64=1.0-1"}},
        {"catalogue package with epoch", listed(repository, "epo", "2:1.0-1", 'b', ""), {"epo=2:1.0-1"}},
        {"offered package", listed(repository, "bar", "2.0", 'u', "i386"), {"bar:i386"}},
        {"noarch catalogue package", listed(repository, "qux", "1.0", 'b', "noarch"), {"qux=1.0"}},
        {"remover", repository.addRemoverFor("libbar", ""), {"libbar-"}},
        {"remover with arch", repository.addRemoverFor("libbaz", "i386"), {"libbaz:i386-"}},
        {"extension package", offeredExtension, {}},
        {"remover of an installed extension", repository.addRemoverFor("ext-installed", ""), {}},
        {"remover of an extension not installed", repository.addRemoverFor("ext-gone", ""), {"ext-gone-"}},
        {"other dummy", plainDummy, {}},
    };
    InstallDeb installer(&repository, &components, &configurator);
    std::vector<std::string> all;
    Installer::PackageList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(installer.packageArguments({c.package}), c.argument);
        list.push_back(c.package);
        all.insert(all.end(), c.argument.begin(), c.argument.end());
    }
    EXPECT_EQ(installer.packageArguments(list), all);
    if (const auto e = expectError([&] { installer.packageArguments({noVersion}); })) expectCodes(*e, {3, 1, 1, 3});
}

TEST_F(InstallDebTest, DryRunLines)
{
    const Package* known = listed(repository, "foo", "1.0-1", 'b', "");
    InstallDeb installer(&repository, &components, &configurator);
    Installer::PackageList list;
    const struct {
        std::string line;
        std::vector<std::string> after;
    } steps[] = {
        {"Inst libfoo:i386 [1.0-1] (1.0-2 Debian:stable [i386])", {"libfoo 1.0-2 i386 u"}},
        {"Conf libfoo:i386 (1.0-2 Debian:stable [i386])", {"libfoo 1.0-2 i386 u"}},
        {"Inst foo (1.0-1 Zarni:bookworm [all])", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b"}},
        {"Conf foo (1.0-1 Zarni:bookworm [all])", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b"}},
        {"Remv libbar [2.0]", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar "}},
        {"Purg libbaz:amd64 [3.0]", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64"}},
        {"Remv libbar [2.0]", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64"}},
        // A remover without an architecture is the same removal as one with it.
        {"Purg libbaz [3.0]", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64"}},
        {"Remv libbar:amd64 [2.0]", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64"}},
        {"NOTE: This is only a simulation!", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ",
                                              "remove libbaz amd64"}},
        {"Inst broken", {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64"}},
        // apt names a native or "all" package without its architecture; the
        // record carries the one the line ends with, which apt installs.
        {"Inst libnew (2.0-1 Debian:12.5/stable, Debian-Security:12/stable-security [all])",
         {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64", "libnew 2.0-1 all u"}},
        {"Conf libnew (2.0-1 Debian:12.5/stable, Debian-Security:12/stable-security [all])",
         {"libfoo 1.0-2 i386 u", "foo 1.0-1  b", "remove libbar ", "remove libbaz amd64", "libnew 2.0-1 all u"}},
    };
    CapturedLog log(3);
    const Installer::ListIndex held(list);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        installer.addPlannedPackage(step.line, list, held);
        std::vector<std::string> shownList;
        for (const Package* package : list) shownList.push_back(shown(package));
        EXPECT_EQ(shownList, step.after);
    }
    EXPECT_EQ(list[1], known);
    EXPECT_THAT(log.text(), HasSubstr("  add to install list libfoo-1.0-2.i386"));
    EXPECT_THAT(log.text(), HasSubstr("  add to install list libnew-2.0-1.all"));
    EXPECT_THAT(log.text(), HasSubstr("  add to remove list "));
}

// The selection's list goes to one dry run; apt's plan comes back in order,
// a pulled dependency included.
TEST_F(InstallDebTest, ResolveByDryRun)
{
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    tools().answer("apt-get", "NOTE: This is only a simulation!\n"
                              "Inst libzarni (1.5-1 Zarni:bookworm [amd64])\n"
                              "Inst zarni-base (2.0-1 Zarni:bookworm [amd64])\n"
                              "Remv oldtool [0.9]\n"
                              "Conf libzarni (1.5-1 Zarni:bookworm [amd64])\n"
                              "Conf zarni-base (2.0-1 Zarni:bookworm [amd64])\n");
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(3);
    const Installer::PackageList& list = installer.resolve();
    std::vector<std::string> shownList;
    for (const Package* package : list) shownList.push_back(shown(package));
    EXPECT_THAT(shownList, ElementsAre("zarni-base 2.0-1 amd64 b", "libzarni 1.5-1 amd64 u", "remove oldtool "));
    EXPECT_THAT(aptCalls(), ElementsAre(kPrefix + " --just-print install zarni-base:amd64=2.0-1"));
    EXPECT_THAT(log.text(), HasSubstr(Messages::get("checking_deps")));
}

namespace {

// The refusal of an apt-get run over `packages` packages that the kernel
// would not start: what to do, the sizes, and that nothing changed.
void expectRefusedAsTooLong(const error& refused, std::size_t packages)
{
    expectCodes(refused, {4, 1, 1, 2});
    const std::string refusal = Messages::get("err_deb_plan_too_long");
    EXPECT_THAT(refused.text(), StartsWith(refusal.substr(0, refusal.find("%s")) + std::to_string(packages) + " "));
    EXPECT_THAT(refused.text(), HasSubstr("(Argument list too long: arguments and environment of "));
    EXPECT_THAT(refused.text(), HasSubstr("ulimit -s"));
    EXPECT_TRUE(refused.isMarked(error::markUnchanged));
    EXPECT_THAT(refused.userText(), HasSubstr(Messages::get("error_sys_unchanged")));
    EXPECT_THAT(refused.userText(), Not(HasSubstr(Messages::get("error_sys_unsure"))));
}

}  // namespace

// A plan whose install command the kernel would not start (beyond the
// argument bound, the program's path counted) is refused after the dry run,
// before anything changes: only the dry run ran, the refusal says what to
// do, and the run ends saying that nothing changed, not asking the operator
// to check whether the system services work.
TEST_F(InstallDebTest, APlanBeyondTheArgumentBoundIsRefusedSayingNothingChanged)
{
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', ""));
    std::string plan = "Inst zarni-base (2.0-1 Zarni:bookworm [all])\n";
    std::size_t packages = 1;
    for (std::size_t bytes = 0; bytes <= ShellLaunch::vectorLimit(); bytes += 100000, ++packages)
        plan += "Inst lib" + std::to_string(packages) + std::string(100000, 'n') + " (1.0-1 Debian:12 [all])\n";
    tools().answer("apt-get", plan);
    // dpkg's database is read again after the failure (through awk): empty
    // before and after, and dpkg's audit finds nothing unfinished.
    tools().passThrough("awk", "/usr/bin/awk");
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(1);
    if (const auto e = expectError([&] { installer.resolve(); })) {
        expectRefusedAsTooLong(*e, packages);
    }
    EXPECT_EQ(aptCalls().size(), 1u);
    EXPECT_THAT(aptCalls().front(), HasSubstr(" --just-print install "));
}

// The dry run over a request that is itself past the argument bound (a
// component of thousands of key packages under a small stack) is refused as
// the plan's install command is, before it starts: the same words of what to
// do, the sizes, and that nothing changed; apt-get never runs. Unchecked, the kernel refused its start and
// the run ended "exec() operation failed. (Argument list too long)".
TEST_F(InstallDebTest, ARequestBeyondTheArgumentBoundIsRefusedBeforeTheDryRun)
{
    // Under a small stack a few hundred names pass the bound.
    const ScopedStackLimit stack(512 * 1024);
    ASSERT_TRUE(stack.lowered());
    const std::size_t count = 400;
    const std::size_t length = ShellLaunch::vectorLimit() * 3 / 2 / count;
    for (std::size_t i = 1; i <= count; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + "-";
        name.resize(length, 'x');
        base()->packages.push_back(listed(repository, name.c_str(), "2.0-1", 'b', ""));
    }
    tools().answer("apt-get", "Inst zarni-huge-module-1 (2.0-1 Zarni:bookworm [all])\n");
    tools().passThrough("awk", "/usr/bin/awk");
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(1);
    if (const auto e = expectError([&] { installer.resolve(); })) {
        expectRefusedAsTooLong(*e, count);
        EXPECT_THAT(e->text(), Not(HasSubstr(std::string(length / 2, 'x'))));
    }
    EXPECT_THAT(aptCalls(), ElementsAre());
}

// apt's plan removes what requires the version the run replaces: the
// operator's own package is named and the run stops before any change,
// unless the operator let the change remove such packages, when it is told.
// A product's package that the plan removes is the run's own business.
TEST_F(InstallDebTest, APlannedRemovalOfAnOperatorsPackageIsRefusedOrTold)
{
    listed(repository, "zarni-base", "1.0-1", 's', "");
    listed(repository, "opsplug", "1.0-1", 's', "");
    listed(repository, "zarni-web", "1.0-1", 's', "");
    listed(repository, "zarni-web", "1.0-1", 'b', "");
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', ""));
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "with --force-remove-packages-tree" : "without");
        tools().answer("apt-get", "Inst zarni-base [1.0-1] (2.0-1 Zarni:bookworm [all])\n"
                                  "Purg opsplug [1.0-1]\n"
                                  "Remv zarni-web [1.0-1]\n");
        EngineSettings settings = ModelSettings::engine();
        settings.forceRemovePackagesTree = force;
        ConfiguredApt apt{"source", &components, &sources, &repository, settings};
        apt.setConfigured();
        InstallDeb installer(&repository, &components, &apt);
        CapturedLog log(1);
        const std::string told = (Messages::format("removing_packages_tree") % "opsplug-1.0-1").str();
        if (!force) {
            if (const auto e = expectError([&] { installer.resolve(); })) {
                expectCodes(*e, {5, 1, 1, 2});
                EXPECT_EQ(e->text(), (Messages::format("err_deps_badpkg") % "opsplug-1.0-1").str() + "\n");
            }
            EXPECT_THAT(log.text(), Not(HasSubstr(told)));
            continue;
        }
        EXPECT_THAT(shownList(installer.resolve()),
                    ElementsAre("zarni-base 2.0-1  b", "remove opsplug ", "remove zarni-web "));
        EXPECT_THAT(log.text(), HasSubstr(told));
        EXPECT_THAT(log.text(), Not(HasSubstr("zarni-web-1.0-1,")));
    }
}

// The bootstrapper's packages are installed first, in an apt-get run of their
// own, which apt solves without the rest of the request: the bootstrapper
// depends on "a | b", the whole plan takes b (another product package needs
// it) and keeps the operator's opsx, the bootstrapper's own run takes a,
// which conflicts with opsx, and removes opsx. That run is simulated too and
// its plan joins the one list: its removal is refused before any change, or
// listed and told when forced; a run that adds nothing changes nothing; a
// failing one is reported as the whole plan's dry run is.
TEST_F(InstallDebTest, TheBootstrappersOwnRunIsPlannedAndCheckedWithTheWhole)
{
    listed(repository, "opsx", "1.0-1", 's', "");
    base()->bootstrapperPackages.push_back(listed(repository, "zarni-boot", "2.0-1", 'b', ""));
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', ""));
    const std::string whole = kPrefix + " --just-print install zarni-boot=2.0-1 zarni-base=2.0-1";
    const std::string own = kPrefix + " --just-print install zarni-boot=2.0-1";
    const char* const wholePlan = "Inst b (1.0-1 Zarni:bookworm [all])\n"
                                  "Inst zarni-boot (2.0-1 Zarni:bookworm [all])\n"
                                  "Inst zarni-base (2.0-1 Zarni:bookworm [all])\n";
    const char* const removingPlan = "Remv opsx [1.0-1]\n"
                                     "Inst a (1.0-1 Zarni:bookworm [all])\n"
                                     "Inst zarni-boot (2.0-1 Zarni:bookworm [all])\n";
    const std::string told = (Messages::format("removing_packages_tree") % "opsx-1.0-1").str();
    const struct Case {
        const char* name;
        std::string ownPlan;  // apt-get's answer to the bootstrapper's own dry run
        int ownExit;
        bool force;
        std::string result;  // the resolved list, or the error
        bool toldRemoval;
    } cases[] = {
        {"nothing beyond the whole plan", "Inst b (1.0-1 Zarni:bookworm [all])\n"
                                          "Inst zarni-boot (2.0-1 Zarni:bookworm [all])\n",
         0, false, "zarni-boot 2.0-1  b\nzarni-base 2.0-1  b\nb 1.0-1 all u\n", false},
        {"an operator's package removed", removingPlan, 0, false,
         "error: " + (Messages::format("err_deps_badpkg") % "opsx-1.0-1").str() + "\n", false},
        {"an operator's package removed, forced", removingPlan, 0, true,
         "zarni-boot 2.0-1  b\nzarni-base 2.0-1  b\nb 1.0-1 all u\nremove opsx \na 1.0-1 all u\n", true},
        {"the bootstrapper's dry run fails", "E: Unable to correct problems, you have held broken packages.\n",
         100, false, "error: " + Messages::get("err_installation_stopped_apt_error") + "\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"apt-get", "apt-cache", "dpkg", "dpkg-query"});
        tools.passThrough("env", "/usr/bin/env");
        tools.passThrough("cat", "/bin/cat");
        tools.answer("apt-get", wholePlan, 1);
        tools.answer("apt-get", c.ownPlan, 2, c.ownExit);
        EngineSettings settings = ModelSettings::reportingEngine();
        settings.forceRemovePackagesTree = c.force;
        ConfiguredApt apt{"source", &components, &sources, &repository, settings};
        apt.setConfigured();
        InstallDeb installer(&repository, &components, &apt);
        ReportError::clearMessage();
        CapturedLog log(1);
        std::string result;
        try {
            for (const std::string& line : shownList(installer.resolve())) result += line + "\n";
        } catch (const error& failure) {
            result = "error: " + failure.text();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_THAT(tools.callsOf("apt-get"), ElementsAre(whole, own)) << "nothing installed";
        EXPECT_EQ(log.text().find(told) != std::string::npos, c.toldRemoval);
        if (c.ownExit != 0) {
            EXPECT_THAT(ReportError::collectedMessage(),
                        StartsWith("Apt failed to resolve packages:\nError: " +
                                   Messages::get("err_installation_stopped_apt_error") +
                                   "\n\nCommand line: " + installer.buildBaseCommand().shown() +
                                   " --just-print install zarni-boot=2.0-1\nReturn code: 100\n"
                                   "Output:E: Unable to correct problems, you have held broken packages.\n\n"
                                   "Sources list:\n"));
        }
    }
}

// apt changes nothing while an installed package misses what it requires,
// unless the same command mends it: where the installed zarni-web misses
// what it requires, the bootstrapper's own run carries the whole plan's change
// of each package named to mend (zarni-web, and what it requires where the
// plan changes it), at the whole plan's version. A name the plan does not
// change is not carried; with nothing to mend the bootstrapper's run is its
// packages alone.
TEST_F(InstallDebTest, TheBootstrappersRunCarriesWhatMendsTheInstalledPackages)
{
    base()->bootstrapperPackages.push_back(listed(repository, "zarni-boot", "2.0-1", 'b', ""));
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', ""));
    base()->packages.push_back(listed(repository, "zarni-web", "2.0-1", 'b', ""));
    const std::string whole = kPrefix + " --just-print install zarni-boot=2.0-1 zarni-base=2.0-1 zarni-web=2.0-1";
    const std::string own = kPrefix + " --just-print install zarni-boot=2.0-1";
    const struct Case {
        const char* name;
        std::vector<std::string> mend;
        std::vector<std::string> requirements;
        std::string wholeCall;
        std::string ownCall;
    } cases[] = {
        {"nothing to mend", {}, {}, whole, own},
        {"zarni-web misses zarni-base at its version", {"zarni-web", "zarni-base", "libother"}, {}, whole,
         own + " zarni-base=2.0-1 zarni-web=2.0-1"},
        {"zarni-web misses what only the run installs", {"zarni-web", "zextra"}, {"zextra"}, whole + " zextra",
         own + " zarni-web=2.0-1 zextra:all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"apt-get", "apt-cache", "dpkg", "dpkg-query"});
        tools.answer("apt-get", "Inst zarni-boot (2.0-1 Zarni:bookworm [all])\n"
                                "Inst zarni-base (2.0-1 Zarni:bookworm [all])\n"
                                "Inst zarni-web (2.0-1 Zarni:bookworm [all])\n"
                                "Inst zextra (1.0 Ops:bookworm [all])\n");
        InstallDeb installer(&repository, &components, &configurator);
        installer.installRequirements(c.requirements);
        installer.mendInstalled(c.mend);
        installer.resolve();
        EXPECT_THAT(tools.callsOf("apt-get"), ElementsAre(c.wholeCall, c.ownCall));
    }
}

// A package the plan brings in that declares it takes the operator's
// package's place, as Debian renames a package (Breaks, Replaces and
// Provides the old name), is a replacement: apt replaces it by hand, the run
// goes on and says so. Replaces without Breaks or Conflicts, or for versions
// the installed one is not, declares no replacement, and the removal is
// refused as any other.
TEST_F(InstallDebTest, APackageThatTakesAnInstalledOnesPlaceReplacesIt)
{
    listed(repository, "oldtool", "1.0", 's', "all");
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', ""));
    const char* const plan = "Remv oldtool [1.0]\n"
                             "Inst newtool (2.0 Ops:bookworm [all])\n"
                             "Inst zarni-base (2.0-1 Zarni:bookworm [all])\n";
    const std::string paragraph = "Package: newtool\nVersion: 2.0\nArchitecture: all\n";
    const struct Case {
        const char* name;
        std::string fields;
        bool replaced;
    } cases[] = {
        {"renamed", "Breaks: oldtool (<< 2.0)\nReplaces: oldtool (<< 2.0)\nProvides: oldtool (= 2.0)\n", true},
        {"conflicts, with qualifiers", "Conflicts: libc6, oldtool:any\nReplaces: oldtool:any, libc6 (<< 1)\n", true},
        {"breaks only", "Breaks: oldtool (<< 2.0)\nProvides: oldtool (= 2.0)\n", false},
        {"replaces only", "Replaces: oldtool (<< 2.0)\n", false},
        {"other versions", "Breaks: oldtool (<< 1.0)\nReplaces: oldtool (<< 1.0)\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools().answer("apt-get", plan);
        tools().answer("apt-cache", paragraph + c.fields + "Description: the new tool\n continued\n\n");
        InstallDeb installer(&repository, &components, &configurator);
        CapturedLog log(1);
        const std::string told = (Messages::format("replacing_package") % "oldtool-1.0.all" % "newtool-2.0.all").str();
        if (!c.replaced) {
            if (const auto e = expectError([&] { installer.resolve(); })) {
                EXPECT_EQ(e->text(), (Messages::format("err_deps_badpkg") % "oldtool-1.0.all").str() + "\n");
            }
            EXPECT_THAT(log.text(), Not(HasSubstr(told)));
            continue;
        }
        EXPECT_THAT(shownList(installer.resolve()),
                    ElementsAre("zarni-base 2.0-1  b", "remove oldtool ", "newtool 2.0 all u"));
        EXPECT_THAT(log.text(), HasSubstr(told));
        EXPECT_THAT(tools().calls(), ::testing::Contains("apt-cache show newtool=2.0 zarni-base=2.0-1"));
        // The listing names it as the replacement it is.
        ASSERT_EQ(installer.replacements().size(), 1u);
        EXPECT_STREQ(installer.replacements().begin()->first->getName(), "oldtool");
        EXPECT_STREQ(installer.replacements().begin()->second->getName(), "newtool");
    }
}

TEST_F(InstallDebTest, AnEmptySelectionRunsNothing)
{
    base()->setSelection(KwComponent::SEL_NONE);
    InstallDeb installer(&repository, &components, &configurator);
    EXPECT_TRUE(installer.resolve().empty());
    installer.doInstall({});
    EXPECT_THAT(tools().calls(), ElementsAre("dpkg --audit")) << "only dpkg's audit, which finds it clean";
}

namespace {

// What the real dpkg 1.21 prints: "dpkg --audit" over a package left half
// configured and one left unpacked, and "dpkg --configure -a" when the
// postinst of the first fails again and the second depends on it.
const char kAuditHalfConfigured[] =
    "The following packages are only half configured, probably due to problems\n"
    "configuring them the first time.  The configuration should be retried using\n"
    "dpkg --configure <package> or the configure menu option in dselect:\n"
    " zarni-base           Zarni base\n\n"
    "The following packages have been unpacked but not yet configured.\n"
    "They must be configured using dpkg --configure or the configure\n"
    "menu option in dselect for them to work:\n"
    " zarni-web            Zarni web\n";
const char kConfigureFails[] =
    "Setting up zarni-base (1.1.0-1) ...\n"
    "zarni-base: cannot take over the web root\n"
    "dpkg: error processing package zarni-base (--configure):\n"
    " installed zarni-base package post-installation script subprocess returned error exit status 1\n"
    "dpkg: dependency problems prevent configuration of zarni-web:\n"
    " zarni-web depends on zarni-base (= 1.1.0-1); however:\n"
    "  Package zarni-base is not configured yet.\n\n"
    "dpkg: error processing package zarni-web (--configure):\n"
    " dependency problems - leaving unconfigured\n"
    "Errors were encountered while processing:\n zarni-base\n zarni-web\n";

}  // namespace

// Nothing to install while dpkg has not finished an earlier change: no step
// would recover it, so the run is refused, before it runs anything, with the
// commands that finish it instead of ending "already installed" over packages
// dpkg never finished. A reinstall is named only for the packages it mends:
// one unpacked or half configured at a version the lists of the moment may
// no longer offer needs "dpkg --configure -a" alone.
TEST_F(InstallDebTest, NothingToInstallOverAnUnfinishedDpkgIsRefused)
{
    base()->setSelection(KwComponent::SEL_NONE);
    struct Case {
        const char* name;
        // What the real dpkg 1.21 prints for "dpkg --audit", and dpkg-query's
        // "${binary:Package} ${Status}" lines (with its exit code).
        std::string audit;
        std::string states;
        int queryExit;
        std::string refusal;
    };
    const std::string mess = "The following packages are in a mess due to serious problems during\n"
                             "installation.  They must be reinstalled for them (and any packages\n"
                             "that depend on them) to function properly:\n"
                             " zarni-web            (no description available)\n";
    const std::string listMissing = "The following packages are missing the list control file in the\n"
                                    "database, they need to be reinstalled:\n"
                                    " zarni-web            Zarni web\n";
    const Case cases[] = {
        {"half installed", mess, "zarni-web install reinstreq half-installed\n", 0,
         (Messages::format("err_dpkg_interrupted") % "zarni-web" % "zarni-web").str()},
        {"half configured and unpacked: no reinstall", kAuditHalfConfigured,
         "zarni-base install ok half-configured\nzarni-web install ok unpacked\n", 0,
         (Messages::format("err_dpkg_unconfigured") % "zarni-base zarni-web").str()},
        {"installed, its database files missing", listMissing, "zarni-web install ok installed\n", 0,
         (Messages::format("err_dpkg_interrupted") % "zarni-web" % "zarni-web").str()},
        {"one half installed, one unpacked: only the first is reinstalled",
         std::string(kAuditHalfConfigured) + "\n" + mess,
         "zarni-base install ok half-configured\nzarni-web install reinstreq half-installed\n", 0,
         (Messages::format("err_dpkg_interrupted") % "zarni-base zarni-web" % "zarni-web").str()},
        {"the states unknown", kAuditHalfConfigured,
         "dpkg-query: error: failed to open package info file '/var/lib/dpkg/status' for reading: No such file or "
         "directory\n",
         2, (Messages::format("err_dpkg_interrupted") % "zarni-base zarni-web" % "zarni-base zarni-web").str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"apt-get", "dpkg", "dpkg-query"});
        tools.answer("dpkg", c.audit);
        tools.answer("dpkg-query", c.states, 0, c.queryExit);
        InstallDeb installer(&repository, &components, &configurator);
        CapturedLog log(1);
        expectError([&] { installer.resolve(); }, {4, 1, 3, 2}, ::testing::Eq(c.refusal + "\n"));
        EXPECT_THAT(tools.callsOf("apt-get"), ::testing::IsEmpty());
        EXPECT_THAT(tools.callsOf("dpkg"), ElementsAre("dpkg --audit")) << "nothing run but the audit";
        EXPECT_THAT(log.text(), HasSubstr("Error: nothing to install, but dpkg was interrupted in an earlier run"));
    }
}

TEST_F(InstallDebTest, AFailedDryRunIsReported)
{
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    tools().answer("apt-get", "E: Unable to locate package zarni-base\n", 0, 100);
    tools().answer("dpkg", "ii  zarni-old 1.0 all test\n", 2);
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    if (const auto e = expectError([&] { installer.resolve(); })) {
        expectCodes(*e, {5, 1, 1, 3});
        EXPECT_EQ(e->text(), Messages::get("err_installation_stopped_apt_error") + "\n");
    }
    const std::string report = ReportError::collectedMessage();
    EXPECT_THAT(report, StartsWith("Apt failed to resolve packages:\nError: " +
                                   Messages::get("err_installation_stopped_apt_error") + "\n\nCommand line: "
                                   "DEBIAN_FRONTEND=noninteractive apt-get"));
    EXPECT_THAT(report, HasSubstr("--just-print install zarni-base:amd64=2.0-1\nReturn code: 100\n"
                                  "Output:E: Unable to locate package zarni-base\n\nSources list:\n"));
    EXPECT_THAT(report, HasSubstr("Installed in system packages:\nii  zarni-old 1.0 all test\n\n"));
    EXPECT_THAT(log.text(), HasSubstr("E: Unable to locate package zarni-base"));
    EXPECT_THAT(log.text(), HasSubstr(Messages::get("err_installation_stopped")));
}

// apt plans nothing while an installed package misses what it requires, and
// advises its own repair: where the products' packages miss something (the
// refusal given), the refusal with its repairs is what the plan raises, and
// apt's words stay in the log; where they miss nothing, or apt failed for
// another reason (the refusal is not asked), apt's failure goes on as it was.
TEST_F(InstallDebTest, APlanStoppedOverWhatInstalledPackagesMissRaisesTheToldRefusal)
{
    const std::string unmet = "The following packages have unmet dependencies:\n"
                              " zarni-base : Depends: libzarni-common but it is not going to be installed\n"
                              "E: Unmet dependencies. Try 'apt --fix-broken install' with no packages (or specify "
                              "a solution).\n";
    const struct {
        const char* name;
        std::string apt;
        bool missed;
        bool refused;
    } cases[] = {
        {"the products' packages miss something", unmet, true, true},
        {"another package misses something", unmet, false, false},
        {"apt failed otherwise", "E: Unable to locate package zarni-base\n", true, false},
    };
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools().answer("apt-get", c.apt, 0, 100);
        InstallDeb installer(&repository, &components, &configurator);
        int asked = 0;
        installer.refuseUnmetRequirementsWith([&]() -> std::optional<error> {
            ++asked;
            if (!c.missed) return std::nullopt;
            return error(4, 1, 3, 2) << "told repairs";
        });
        CapturedLog console(0);
        if (const auto e = expectError([&] { installer.resolve(); })) {
            EXPECT_EQ(e->text(), c.refused ? std::string("told repairs\n")
                                           : Messages::get("err_installation_stopped_apt_error") + "\n");
        }
        EXPECT_EQ(asked, c.apt == unmet ? 1 : 0);
        // apt's own words (its advice included) are the operator's only with its failure.
        EXPECT_EQ(console.text().find("E: ") == std::string::npos, c.refused) << console.text();
    }
}

// An unfinished dpkg does not stop the dry run, which plans against it; the
// operator is told before the plan that the installation finishes it first,
// in the catalogue's words, and a dry run that fails names it in its error.
TEST_F(InstallDebTest, AnUnfinishedDpkgIsToldBeforeThePlan)
{
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    tools().answer("dpkg", kAuditHalfConfigured);
    tools().answer("apt-get", "Inst zarni-base (2.0-1 Zarni:bookworm [amd64])\n");
    const struct {
        const char* language;
        const char* told;
    } cases[] = {
        {"en_US.UTF-8", "Warning: dpkg was interrupted in an earlier run; the installation runs 'dpkg --configure -a' "
                        "before it changes anything.\n"},
        {"de_DE.UTF-8", "Warning: dpkg wurde bei einem früheren Lauf unterbrochen; die Installation führt "
                        "'dpkg --configure -a' aus, bevor sie etwas ändert.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const ScopedLocale locale(c.language);
        InstallDeb installer(&repository, &components, &configurator);
        CapturedLog console(0);
        EXPECT_EQ(installer.resolve().size(), 1u);
        EXPECT_THAT(console.text(), HasSubstr(c.told));
    }
}

TEST_F(InstallDebTest, AnInterruptedDpkgIsNamedWhenTheDryRunFails)
{
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    tools().answer("dpkg", "The following packages are only half configured:\n zarni-old   test package\n", 1);
    tools().answer("apt-get", "E: Broken packages\n", 0, 100);
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    if (const auto e = expectError([&] { installer.resolve(); })) {
        EXPECT_EQ(e->text(), Messages::get("err_installation_stopped_apt_error") +
                                 " dpkg was interrupted in an earlier run; the installation runs "
                                 "'dpkg --configure -a' before it changes anything.\n");
    }
    EXPECT_THAT(DpkgRecovery::packagesOf("The following packages are only half configured:\n zarni-old   test\n"
                                         " libx  x\n zarni-old again\n"),
                ElementsAre("zarni-old", "libx"));
}

// The install step finishes dpkg's unfinished change before its own: the
// audit, "dpkg --configure -a", the audit again, and only then apt-get.
TEST_F(InstallDebTest, TheInstallStepFinishesAnUnfinishedDpkgFirst)
{
    const Package* foo = listed(repository, "foo", "1.0-1", 'b', "amd64");
    tools().answer("dpkg", kAuditHalfConfigured, 1);
    tools().answer("dpkg", "Setting up zarni-base (1.1.0-1) ...\nSetting up zarni-web (1.1.0-1) ...\n", 2);
    tools().answer("dpkg", "", 3);
    InstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    installer.doInstall({foo});
    EXPECT_THAT(tools().calls(), ElementsAre("dpkg --audit", "dpkg --force-confdef --force-confold --configure -a",
                                             "dpkg --audit", kPrefix + " install foo:amd64=1.0-1"));
    EXPECT_THAT(log.text(), HasSubstr("dpkg has finished the interrupted changes."));
}

// "dpkg --configure -a" of the install step fails again: the refusal names
// the package whose maintainer script failed, and only commands that can run
// as the refused run leaves the system. A package unpacked at its new version
// needs its configuration only: a reinstall would fetch that version from
// lists the refusal has put back to the old release, and cannot.
TEST_F(InstallDebTest, AConfigurationFailingAgainNamesTheScriptAndWhatCanFinishIt)
{
    const Package* foo = listed(repository, "foo", "1.0-1", 'b', "amd64");
    struct Case {
        const char* name;
        // dpkg-query's "${Package} ${Status}" lines after the failed run.
        std::string states;
        std::string refusal;
        int queryExit = 0;
    };
    const Case cases[] = {
        {"unpacked at the new version, a postinst failing",
         "zarni-base install ok half-configured\nzarni-web install ok unpacked\n",
         (Messages::format("err_dpkg_configure_failed") % "zarni-base zarni-web" % "zarni-base").str()},
        {"one of them half installed: only that one is reinstalled",
         "zarni-base install reinstreq half-installed\nzarni-web install ok unpacked\n",
         (Messages::format("err_dpkg_interrupted") % "zarni-base zarni-web" % "zarni-base").str()},
        {"the states unknown: every package is named for the reinstall",
         "zarni-base install ok half-configured\ndpkg-query: error: failed to open package info file "
         "'/var/lib/dpkg/status' for reading: No such file or directory\n",
         (Messages::format("err_dpkg_interrupted") % "zarni-base zarni-web" % "zarni-base zarni-web").str(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"apt-get", "dpkg", "dpkg-query"});
        tools.passThrough("env", "/usr/bin/env");
        tools.answer("dpkg", kAuditHalfConfigured, 1);
        tools.answer("dpkg", kConfigureFails, 2, 1);
        tools.answer("dpkg", kAuditHalfConfigured, 3);
        tools.answer("dpkg-query", c.states, 0, c.queryExit);
        InstallDeb installer(&repository, &components, &configurator);
        CapturedLog log(0);
        expectError([&] { installer.doInstall({foo}); }, {4, 1, 3, 2}, HasSubstr(c.refusal));
        EXPECT_THAT(tools.callsOf("apt-get"), ::testing::IsEmpty()) << "nothing installed over it";
        EXPECT_THAT(log.text(), HasSubstr("post-installation script subprocess returned error exit status 1"))
            << "dpkg's and the script's own words are shown";
    }
}

// dpkg's audit is a secret's carrier (a package's description is the
// packager's text, a maintainer script's path may be anything), so each line
// that shows it to the operator masks the run's secrets in it by value; the
// program's words around it stay exact. Each row's audit holds the password
// only where the site under test reads it.
TEST_F(InstallDebTest, TheRecoveryLinesShowDpkgsAuditWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string carrying = std::string(kAuditHalfConfigured) +
                                 "\nThe following packages are in a mess due to serious problems during\n"
                                 "installation.  They must be reinstalled for them (and any packages\n"
                                 "that depend on them) to function properly:\n"
                                 " zarni-web            Zarni web for kwuser " + password + "\n";
    std::string masked = carrying;
    masked.replace(masked.find(password), password.size(), "***");
    struct Case {
        const char* name;
        // dpkg's answers to the first audit and to the one after
        // "dpkg --configure -a", dpkg-query's states.
        std::string before;
        std::string after;
        std::string states;
        std::function<void()> run;
        std::string lead;
    };
    const std::vector<std::string> run = {"zarni-base", "zarni-web"};
    const Case cases[] = {
        {"the audit before the configuration", carrying, "", "",
         [] { EXPECT_TRUE(DpkgRecovery::recoverOnce()); },
         "Warning: dpkg was interrupted in an earlier run and did not finish; running 'dpkg --configure -a' once:\n"},
        {"what is left to the run", kAuditHalfConfigured, carrying,
         "zarni-base install reinstreq half-installed\nzarni-web install ok unpacked\n",
         [&] { EXPECT_FALSE(DpkgRecovery::recoverOnce(run)); },
         "Notice: what 'dpkg --configure -a' left unfinished is installed by this run:\n"},
        {"what the configuration did not finish", kAuditHalfConfigured, carrying,
         "zarni-base install ok half-configured\nzarni-web install ok unpacked\n",
         [&] { expectError([] { DpkgRecovery::recoverOnce(); }, {4, 1, 3, 2}, Not(HasSubstr(password))); },
         "Error: dpkg is still not clean after 'dpkg --configure -a':\n"},
        {"what a failed change left", carrying, "", "zarni-web install ok unpacked\n",
         [] {
             error failure(4, 1, 1, 2);
             DpkgRecovery::tellUnfinished(failure);
         },
         "Error: the failed change left dpkg unfinished:\n"},
        {"a refusal over an unfinished change", carrying, "", "zarni-web install ok unpacked\n",
         [&] {
             expectError([] { DpkgRecovery::refuseUnfinished("nothing to install"); }, {4, 1, 3, 2},
                         Not(HasSubstr(password)));
         },
         "Error: nothing to install, but dpkg was interrupted in an earlier run and did not finish:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"dpkg", "dpkg-query"});
        tools.passThrough("env", "/usr/bin/env");
        tools.answer("dpkg", c.before, 1);
        tools.answer("dpkg", "", 2);
        tools.answer("dpkg", c.after, 3);
        tools.answer("dpkg-query", c.states);
        CapturedLog console(3);
        CapturedLogLines log(3);
        c.run();
        EXPECT_THAT(log.text(), HasSubstr(c.lead + masked)) << log.text();
        EXPECT_THAT(log.text(), Not(HasSubstr(password)));
    }
}

// What "dpkg --configure -a" leaves unfinished is the run's to install only
// where each package is one the run installs, none stopped in its maintainer
// script, and one is unpacked with what it depends on missing (the new
// version of a package that depends on another at its own version, after a
// cut of the upgrade). Otherwise the commands are the operator's.
TEST(DpkgRecoveryLeftToTheRun, OnlyTheRunsOwnUnpackedPackagesAndWhatTheyNeed)
{
    const std::vector<std::string> packages = {"zarni-base", "zarni-web"};
    const std::vector<std::string> run = {"zarni-bootstrap", "zarni-base", "zarni-web"};
    const struct {
        const char* name;
        std::string states;
        std::vector<std::string> installing;
        bool left;
    } cases[] = {
        {"the new version unpacked, the old one half installed",
         "zarni-base install reinstreq half-installed\nzarni-web install ok unpacked\n", run, true},
        {"a package the run does not install",
         "zarni-base install reinstreq half-installed\nzarni-web install ok unpacked\n", {"zarni-base"}, false},
        {"a maintainer script failed",
         "zarni-base install ok half-configured\nzarni-web install ok unpacked\n", run, false},
        {"half installed alone: the told reinstall finishes it",
         "zarni-base install reinstreq half-installed\nzarni-web install ok installed\n", run, false},
        {"the states unknown", "", run, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DpkgRecovery::Unfinished held = DpkgRecovery::classify(packages, c.states);
        EXPECT_EQ(DpkgRecovery::leftToTheRun(packages, held, c.installing), c.left);
    }
    EXPECT_THAT(DpkgRecovery::classify(packages, "zarni-base install ok unpacked\nzarni-web install ok unpacked\n")
                    .unpacked,
                ElementsAre("zarni-base", "zarni-web"));
}

// apt's dry run is a secret's carrier (a source's path, a mirror's name in
// its warnings), so each line that shows its words masks the run's secrets
// in them by value, the program's words around them exact: the plan's lines,
// a failed plan, a plan stopped over what installed packages miss, and the
// plan that names a dependency beside the request.
TEST_F(InstallDebTest, TheDryRunsLinesShowAptsWordsWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string warning = "W: Skipping acquire of configured file 'main/binary-i386/Packages' as repository "
                                "'https://mirror.zarni.example/" + password +
                                " bookworm InRelease' doesn't support architecture 'i386'\n";
    std::string masked = warning;
    masked.replace(masked.find(password), password.size(), "***");
    const std::string planned = "Inst zarni-base (2.0-1 Zarni:bookworm [amd64])\n";
    const std::string unmet = "The following packages have unmet dependencies:\n"
                              " zarni-base : Depends: libzarni-common but it is not going to be installed\n"
                              "E: Unmet dependencies. Try 'apt --fix-broken install' with no packages (or specify "
                              "a solution).\n";
    struct Case {
        const char* name;
        // apt-get's first answer and its exit code; the second (exit 0).
        std::string first;
        int exit;
        std::string second;
        // What installed packages miss (a refusal is told where they do).
        std::vector<std::string> mend;
        bool refused;
        std::string lead;
        bool fails;
    };
    const Case cases[] = {
        {"the plan's lines", planned + warning, 0, "", {}, false, "DEBUG: output: ", false},
        {"a failed plan", "E: Unable to locate package zarni-base\n" + warning, 100, "", {}, false,
         "E: Unable to locate package zarni-base\n", true},
        {"a plan stopped over what installed packages miss", unmet + warning, 100, "", {}, true,
         "' ended with 100 over what installed packages miss:\n" + unmet, true},
        {"a dependency named beside the request", unmet + warning, 100, planned, {"zarni-web"}, false,
         "' ended with 100:\n" + unmet, false},
    };
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "amd64"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({"apt-get", "apt-cache", "dpkg", "dpkg-query"});
        tools.answer("apt-get", c.first, 1, c.exit);
        tools.answer("apt-get", c.second, 2);
        InstallDeb installer(&repository, &components, &configurator);
        installer.mendInstalled(c.mend);
        installer.refuseUnmetRequirementsWith([&]() -> std::optional<error> {
            if (!c.refused) return std::nullopt;
            return error(4, 1, 3, 2) << "told repairs";
        });
        CapturedLog console(3);
        CapturedLogLines log(3);
        if (c.fails)
            expectError([&] { installer.resolve(); });
        else
            installer.resolve();
        EXPECT_THAT(log.text(), HasSubstr(c.lead + masked)) << log.text();
        EXPECT_THAT(log.text(), Not(HasSubstr(password)));
    }
}

// While another process holds the lock: a wait before each further run.
TEST_F(InstallDebTest, LockBusyTwiceThenInstalled)
{
    const Package* foo = listed(repository, "foo", "1.0-1", 'b', "amd64");
    const std::string busy = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242\n";
    tools().answer("apt-get", busy, 1, 100);
    tools().answer("apt-get", busy, 2, 100);
    tools().answer("apt-get", "Setting up foo (1.0-1) ...\n", 3, 0);
    CountingInstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    installer.doInstall({foo});
    EXPECT_EQ(installer.waits, 2);
    EXPECT_THAT(aptCalls(), ElementsAre(kPrefix + " install foo:amd64=1.0-1", kPrefix + " install foo:amd64=1.0-1",
                                        kPrefix + " install foo:amd64=1.0-1"));
    EXPECT_THAT(log.text(), HasSubstr((Messages::format("download_retry_progress") % 2 % 30).str()));
    EXPECT_EQ(ReportError::collectedMessage(), "");
}

TEST_F(InstallDebTest, LockBusyEveryTime)
{
    const Package* foo = listed(repository, "foo", "1.0-1", 'b', "amd64");
    tools().answer("apt-get", "E: Could not get lock /var/lib/dpkg/lock-frontend.\n", 0, 100);
    CountingInstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    if (const auto e = expectError([&] { installer.doInstall({foo}); })) {
        expectCodes(*e, {6, 1, 3, 3});
        EXPECT_THAT(e->text(), HasSubstr(Messages::get("err_debinstall")));
    }
    EXPECT_EQ(installer.waits, 30);
    EXPECT_EQ(aptCalls().size(), 31u);
    EXPECT_EQ(ReportError::collectedMessage(),
              "Apt failed to install packages:\nError: " + Messages::get("err_debinstall") +
                  "\n\nCommand line: " + installer.buildBaseCommand().shown() +
                  " install foo:amd64=1.0-1\nReturn code: 100\nOutput:\n"
                  "E: Could not get lock /var/lib/dpkg/lock-frontend.\n\n");
}

TEST_F(InstallDebTest, AnotherFailureIsNotRetried)
{
    const Package* foo = listed(repository, "foo", "1.0-1", 'b', "amd64");
    tools().answer("apt-get", "E: Sub-process /usr/bin/dpkg returned an error code (1)\n", 0, 100);
    CountingInstallDeb installer(&repository, &components, &configurator);
    CapturedLog log(0);
    if (const auto e = expectError([&] { installer.doInstall({foo}); })) expectCodes(*e, {6, 1, 3, 3});
    EXPECT_EQ(installer.waits, 0);
    EXPECT_EQ(aptCalls().size(), 1u);
    EXPECT_THAT(ReportError::collectedMessage(), HasSubstr("Return code: 100\nOutput:\nE: Sub-process"));
}

namespace {

// The product's base component in the throw-away root, selected for
// installation with the given catalogue packages, and the APT configuration
// made (lists, key, index) without the system checks of a whole configure.
struct RootRun {
    RootRun(RealApt& test, Repository& repository, SourceManager& sources, const BuildPtr& build,
            bool forceRemovePackagesTree = false)
        : configurator("source", &components, &sources, &repository, engine(forceRemovePackagesTree))
    {
        (void)test;
        base = makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        components.addRootNode(base);
        configurator.reconfigureSources();
        configurator.setConfigured();
    }
    ComponentManager components;
    KwComponentPtr base;
    ConfiguredApt configurator;

private:
    static EngineSettings engine(bool forceRemovePackagesTree)
    {
        EngineSettings settings = ModelSettings::engine();
        settings.forceRemovePackagesTree = forceRemovePackagesTree;
        return settings;
    }
};

const Package* catalogue(Repository& repository, const char* name, const char* version)
{
    return listed(repository, name, version, 'b', "");
}

// The names of the processes left in this PID namespace besides its init.
std::string otherProcesses()
{
    std::string names;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            const std::string pid = entry->d_name;
            if (pid.find_first_not_of("0123456789") != std::string::npos || pid == "1") continue;
            std::string name = readFile("/proc/" + pid + "/comm");
            if (!name.empty()) names += name;
        }
        ::closedir(proc);
    }
    return names;
}

// The back end whose lock wait first lets the lock go (`release`) and then
// waits as the engine does, a second instead of the minute.
class ReleasingInstallDeb : public InstallDeb {
public:
    ReleasingInstallDeb(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator,
                        std::function<void()> release)
        : InstallDeb(repository, components, configurator), release_(std::move(release))
    {
    }
    std::vector<int> waits;

protected:
    void waitForLock(int seconds) override
    {
        waits.push_back(seconds);
        release_();
        InstallDeb::waitForLock(1);
    }

private:
    std::function<void()> release_;
};

// Holds dpkg's frontend lock as apt-get takes it, until it ends.
std::unique_ptr<LingeringProcess> holdDpkgFrontendLock()
{
    return std::make_unique<LingeringProcess>(0, [] {
        const int fd = ::open("/var/lib/dpkg/lock-frontend", O_RDWR | O_CREAT | O_CLOEXEC, 0640);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        return fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
    });
}

}  // namespace

// apt's plan pulls a dependency; install, upgrade and removal as dpkg sees them.
TEST_F(RealApt, ResolveInstallUpgradeAndRemove)
{
    publish({{"libzarni", "1.0-1", "", {}},
             {"zarni-base", "1.0-1", "libzarni (>= 1.0)", {}},
             {"zarni-base", "2.0-1", "libzarni (>= 1.0)", {}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(0);
        RootRun run(*this, repository, sources, build);
        run.base->packages.push_back(catalogue(repository, "zarni-base", "1.0-1"));
        InstallDeb installer(&repository, &run.components, &run.configurator);
        std::string text = "plan:";
        for (const Package* package : installer.resolve()) text += " " + shown(package);
        installer.doInstall(installer.resolvedList());
        text += "\ninstalled:\n" + installed("zarni-base libzarni");
        installer.doInstall({catalogue(repository, "zarni-base", "2.0-1")});
        text += "upgraded:\n" + installed("zarni-base libzarni");
        installer.doInstall({repository.addRemoverFor("zarni-base", "")});
        return text + "removed:\n" + installed("zarni-base libzarni");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "plan: zarni-base 1.0-1  b libzarni 1.0-1 all u\n"
                      "installed:\nlibzarni ii 1.0-1\nzarni-base ii 1.0-1\n"
                      "upgraded:\nlibzarni ii 1.0-1\nzarni-base ii 2.0-1\n"
                      "removed:\nlibzarni ii 1.0-1\n");
}

// The bootstrapper depends on "a | b", a conflicts with the operator's opsx,
// and the product installs b (its zarni-base depends on it). apt's plan for
// the whole request finds b there and keeps opsx; its own run for the
// bootstrapper alone takes a and would remove opsx. The run is refused before
// any change, naming opsx; forced, it removes opsx as told, and the package
// database holds what the plan said after each step. dpkg is left whole.
TEST_F(RealApt, TheBootstrappersOwnRunMayNotRemoveAnOperatorsPackage)
{
    publish({{"opsx", "1.0-1", "", {}},
             {"a", "1.0-1", "", {{"fields", "Conflicts: opsx\n"}}},
             {"b", "1.0-1", "", {}},
             {"zarni-boot", "2.0-1", "a | b", {}},
             {"zarni-base", "2.0-1", "b", {}}});
    serve();
    const std::string told = (Messages::format("removing_packages_tree") % "opsx-1.0-1.all").str();
    const struct {
        bool force;
        std::string result;
    } cases[] = {
        {false, "error: " + (Messages::format("err_deps_badpkg") % "opsx-1.0-1.all").str() + "\nopsx ii 1.0-1\n"},
        {true, "installed, told\na ii 1.0-1\nb ii 1.0-1\nopsx un \nzarni-base ii 2.0-1\nzarni-boot ii 2.0-1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force ? "with --force-remove-packages-tree" : "without");
        const std::string report = inDebianRoot([&] {
            CapturedLog log(0);
            RootRun root(*this, repository, sources, build, c.force);
            std::string text = "operator's package: " + run("DEBIAN_FRONTEND=noninteractive apt-get install -y "
                                                             "opsx >/dev/null 2>&1");
            SourceSysDeb system(&repository);
            system.readBrief();
            root.base->bootstrapperPackages.push_back(catalogue(repository, "zarni-boot", "2.0-1"));
            root.base->packages.push_back(catalogue(repository, "b", "1.0-1"));
            root.base->packages.push_back(catalogue(repository, "zarni-base", "2.0-1"));
            InstallDeb installer(&repository, &root.components, &root.configurator);
            try {
                installer.resolve();
                installer.install();
                text += std::string("installed") + (log.text().find(told) != std::string::npos ? ", told" : "") + "\n";
            } catch (const error& failure) {
                text += "error: " + failure.text();
            }
            return text + installed("a b opsx zarni-boot zarni-base") + "audit: " + run("dpkg --audit");
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
        EXPECT_EQ(report, "operator's package: exit 0\n" + c.result + "audit: exit 0\n");
    }
}

// A postinst that kills its dpkg on the first run: the next run recovers it
// once with "dpkg --configure -a" (logged) and installs.
TEST_F(RealApt, AnInterruptedDpkgIsRecoveredOnce)
{
    publish({{"zarni-crash", "1.0-1", "",
              {{"postinst", "#!/bin/sh\n[ -e /var/lib/zarni-crash-ran ] && exit 0\n"
                            "touch /var/lib/zarni-crash-ran\nkill -9 $PPID\nexit 0\n"}}},
             {"zarni-tools", "1.0-1", "", {}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(0);
        RootRun run(*this, repository, sources, build);
        std::string text;
        try {
            InstallDeb(&repository, &run.components, &run.configurator)
                .doInstall({catalogue(repository, "zarni-crash", "1.0-1")});
            text += "first run installed\n";
        } catch (const error& failure) {
            text += "first run: " + std::to_string(failure.errorClass()) + "\n";
        }
        text += "after the first run:\n" + installed("zarni-crash");
        InstallDeb(&repository, &run.components, &run.configurator)
            .doInstall({catalogue(repository, "zarni-tools", "1.0-1")});
        text += "after the second run:\n" + installed("zarni-crash zarni-tools");
        return text + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, StartsWith("first run: 6\nafter the first run:\nzarni-crash iF 1.0-1\n"
                                   "after the second run:\nzarni-crash ii 1.0-1\nzarni-tools ii 1.0-1\n"));
    EXPECT_THAT(report, HasSubstr("running 'dpkg --configure -a' once"));
    EXPECT_THAT(report, HasSubstr("dpkg has finished the interrupted changes."));
}

// A package whose postinst fails again in the recovery: the error names it
// and "dpkg --configure -a" alone (the package is unpacked whole, and only its
// configuration is left); once the operator has removed the cause and run it,
// the installation goes through.
TEST_F(RealApt, AHalfInstalledPackageNeedsTheOperator)
{
    publish({{"zarni-stuck", "1.0-1", "",
              {{"postinst", "#!/bin/sh\n[ -e /etc/zarni-fixed ] && exit 0\n"
                            "if [ ! -e /var/lib/zarni-stuck-ran ]; then touch /var/lib/zarni-stuck-ran; "
                            "kill -9 $PPID; fi\nexit 1\n"}}},
             {"zarni-tools", "1.0-1", "", {}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(0);
        RootRun run(*this, repository, sources, build);
        try {
            InstallDeb(&repository, &run.components, &run.configurator)
                .doInstall({catalogue(repository, "zarni-stuck", "1.0-1")});
        } catch (const error&) {
        }
        std::string text;
        try {
            InstallDeb(&repository, &run.components, &run.configurator)
                .doInstall({catalogue(repository, "zarni-tools", "1.0-1")});
            text += "second run installed\n";
        } catch (const error& failure) {
            text += "second run: " + std::to_string(failure.errorClass()) + std::to_string(failure.retry()) +
                    std::to_string(failure.systemState()) + std::to_string(failure.support()) + " " +
                    failure.text();
        }
        // What the operator does, as the error says.
        std::ofstream("/etc/zarni-fixed") << "fixed\n";
        text += "operator: " + std::to_string(std::system("dpkg --configure -a </dev/null >/dev/null 2>&1")) + "\n";
        InstallDeb(&repository, &run.components, &run.configurator)
            .doInstall({catalogue(repository, "zarni-tools", "1.0-1")});
        return text + installed("zarni-stuck zarni-tools");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "second run: 4132 " +
                          (Messages::format("err_dpkg_configure_failed") % "zarni-stuck" % "zarni-stuck").str() +
                          "\noperator: 0\nzarni-stuck ii 1.0-1\nzarni-tools ii 1.0-1\n");
}

// SIGTERM while a postinst runs: apt-get and dpkg finish (the package ends
// "ii"), then the run is interrupted, and no apt or dpkg process is left.
TEST_F(RealApt, TerminationWaitsForThePackageManager)
{
    publish({{"zarni-slow", "1.0-1", "", {{"postinst", "#!/bin/sh\nkill -TERM 1\nsleep 3\nexit 0\n"}}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(0);
        RootRun run(*this, repository, sources, build);
        Progress::resetTermination();
        struct sigaction handler {};
        handler.sa_handler = recordSignal;
        sigemptyset(&handler.sa_mask);
        sigaction(SIGTERM, &handler, nullptr);
        std::string text;
        try {
            InstallDeb(&repository, &run.components, &run.configurator)
                .doInstall({catalogue(repository, "zarni-slow", "1.0-1")});
            text += "not interrupted\n";
        } catch (const Progress::Interrupted& interrupted) {
            text += "interrupted by " + std::to_string(interrupted.signal()) + "\n";
        }
        const std::string left = otherProcesses();
        text += installed("zarni-slow");
        for (const char* tool : {"apt", "dpkg"})
            if (left.find(tool) != std::string::npos) text += "left: " + left;
        Progress::resetTermination();
        return text + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, StartsWith("interrupted by 15\nzarni-slow ii 1.0-1\n"));
    EXPECT_THAT(report, HasSubstr("Termination requested: waiting for the package manager to finish..."));
}

// Another process holds dpkg's frontend lock: the real apt-get refuses with
// its lock message, the engine waits once through its wait seam (the lock is
// let go there, the wait shortened to a second), and the second run installs.
TEST_F(RealApt, ALockHeldElsewhereIsWaitedForOnce)
{
    publish({{"zarni-tools", "1.0-1", "", {}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(0);
        RootRun run(*this, repository, sources, build);
        std::unique_ptr<LingeringProcess> holder = holdDpkgFrontendLock();
        std::string text = "lock held: " + std::to_string(holder->done()) + "\n";
        ReleasingInstallDeb installer(&repository, &run.components, &run.configurator, [&] { holder.reset(); });
        installer.doInstall({catalogue(repository, "zarni-tools", "1.0-1")});
        text += "waits:";
        for (int seconds : installer.waits) text += " " + std::to_string(seconds);
        return text + "\n" + installed("zarni-tools") + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, StartsWith("lock held: 1\nwaits: " + std::to_string(InstallDeb::lockWaitSeconds) +
                                   "\nzarni-tools ii 1.0-1\n"));
    EXPECT_THAT(report, HasSubstr(std::string(SystemPackageTools::aptLockBusy) + "/var/lib/dpkg/lock-frontend"));
    EXPECT_THAT(report, HasSubstr((Messages::format("download_retry") % Messages::get("err_deb_inst_exec") %
                                   InstallDeb::lockWaitSeconds)
                                      .str()));
}
