#include "installer/engine/InstallYum.h"
#include "installer/engine/RpmRecovery.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/YumConfigurator.h"
#include "installer/downloads/Downloader.h"
#include "installer/sources/YumGpgKeyManager.h"
#include "installer/process/ReportError.h"
#include "installer/sources/SystemPackageTools.h"
#include "installer/sources/SourceZarniYum.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/Progress.h"
#include "common/ShellLaunch.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/PrivateProgress.h"
#include "tests/common/ScopedStackLimit.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/engine/PackageRecords.h"
#include "tests/installer/engine/RealDnfRoot.h"
#include "tests/installer/engine/YumSystem.h"
#include "tests/installer/sources/AddressDifferential.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The configurator, counted as configured without running the tools.
class ConfiguredYum : public YumConfigurator {
public:
    using YumConfigurator::setConfigured;
    using YumConfigurator::YumConfigurator;
};

const Package* listed(Repository& repository, const char* name, const char* version, char kind, const char* arch)
{
    return ::listed<RPMPackage>(repository, name, version, kind, arch);
}

// One product with a base component selected for installation, on the yum
// system of the tests.
class InstallYumTest : public YumSystem {
protected:
    InstallYumTest()
    {
        product_ = makeProductBuild("zarni");
        base_ = makeComponent(product_.build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        components.addRootNode(base_);
        configurator.setConfigured();
    }

    KwComponentPtr base() const { return base_; }
    std::string helper() { return tools().directory() + "/dnf_install"; }

    ComponentManager components;
    ConfiguredYum configurator{"source", &manager, &repository, settings, stubTool()};

private:
    ProductBuild product_;
    KwComponentPtr base_;
};

// The question every resolve asks first, as the stand-ins record it: the
// package tool's install-only kinds, then rpm's installed packages, read for
// versions held twice.
std::string duplicatesQuery() { return std::string("rpm -qa --qf ") + RpmRecovery::queryFormat; }

}  // namespace

// The solve and perform command lines: the helper path directly followed by
// the mode, the product repositories in order, the log, debug, the retries,
// installs and removals; the plan comes back with a pulled dependency. The
// perform run asks for what the solve run was asked, with the solve's lines
// as its plan: the dependency goes as dnf solves it, checked against its
// planned version, not by its bare name (which takes dnf's best version).
TEST_F(InstallYumTest, SolveAndPerformCommandLines)
{
    addSources(loadedBuildFile(testpaths::testDataDirectory() + "/engine/yum/zarni-2.0.build.inf3",
                               "zarni/2.0/build.inf3", "zarni"));
    EngineSettings verbose = settings;
    verbose.debug = true;
    verbose.downloadRetries = 5;
    ConfiguredYum verboseYum("source", &manager, &repository, verbose, stubTool());
    verboseYum.setConfigured();
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "noarch"));
    tools().answer("dnf_install", "+ zarni-base:noarch=0:2.0-1\n+ libzarni:x86_64=1:1.5-1.el9\n"
                                  "- oldtool:noarch=0:0.9-1\n",
                   2);
    const std::string report = inPrivateSystem([&] {
        verboseYum.writeRepoFiles();
        InstallYum installer(&repository, &components, &verboseYum);
        CapturedLog log(3);
        std::string text;
        for (const std::string& line : shownList(installer.resolve())) text += line + "\n";
        installer.doInstall(installer.resolvedList());
        return text + installer.helperCommand("solve", {repository.addRemoverFor("gone", "x86_64")}).shown();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    const std::string common = " -e zarni-2.0 -e zarni-2.0-extras -l " + shellWord(Log::fileName()) +
                               " -v --tries=5 --options-from-input";
    EXPECT_EQ(report, "zarni-base 2.0-1 noarch b\nlibzarni 1:1.5-1.el9 x86_64 u\nremove oldtool noarch\n" + helper() +
                          " --solve" + common +
                          " (with its 1 option given on its input, a line each, named in the log)");
    const std::string args = " -e zarni-2.0 -e zarni-2.0-extras -l " + Log::fileName() + " -v --tries=5";
    EXPECT_THAT(calls(),
                ElementsAre("dnf_install --install-only", duplicatesQuery(),
                            "dnf_install --solve" + args + " --options-from-input -i zarni-base:noarch=2.0-1",
                            "dnf_install --perform" + args +
                                " --plan --options-from-input -i zarni-base:noarch=2.0-1 -x + zarni-base:noarch=0:2.0-1 "
                                "-x + libzarni:x86_64=1:1.5-1.el9 -x - oldtool:noarch=0:0.9-1"));
}

// One plan for the run: the whole request (the bootstrapper's packages and
// the selection) is solved once, and is the resolved list. The bootstrapper's
// packages then go in a transaction of their own, before the main one: it is
// solved for them alone within the whole plan ("-k" with each of its "+"
// lines), what its plan removes is checked before any change, its perform run
// carries out its own plan within the same lines, and its plan joins the one
// list: a name the whole plan holds stays at that version, once; what it
// replaces (obsoletes) is listed too. A removal
// of an operator's package in the whole plan is refused before the
// bootstrapper's own solve.
TEST_F(InstallYumTest, TheBootstrapperTransactionIsThePartOfTheOnePlan)
{
    listed(repository, "opsc", "1.0-1", 's', "noarch");
    base()->bootstrapperPackages.push_back(listed(repository, "zarni-boot", "2.0-1", 'b', "noarch"));
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "noarch"));
    const std::string args = " -l " + Log::fileName() + " --tries=" +
                             std::to_string(settings.downloadRetries);
    const std::string within = " -k + zarni-boot:noarch=0:2.0-1 -k + zarni-base:noarch=0:2.0-1 "
                               "-k + bdep:noarch=0:1.0-1";
    const struct {
        const char* name;
        std::string wholePlan;         // the helper's answer to the solve of the whole request
        std::string bootstrapperPlan;  // and to the bootstrapper's solve
        std::string result;            // the bootstrapper's list, then the resolved one
        std::vector<std::string> helperCalls;
    } cases[] = {
        {"planned", "+ zarni-boot:noarch=0:2.0-1\n+ zarni-base:noarch=0:2.0-1\n+ bdep:noarch=0:1.0-1\n",
         "+ zarni-boot:noarch=0:2.0-1\n+ bdep:noarch=0:1.0-1\n~ opsold:noarch=0:0.9-1\n",
         "zarni-boot 2.0-1 noarch b\nbdep 1.0-1 noarch u\nremove opsold noarch\n"
         "resolved: zarni-boot 2.0-1 noarch b\nzarni-base 2.0-1 noarch b\nbdep 1.0-1 noarch u\n"
         "remove opsold noarch\n",
         {"dnf_install --install-only", "dnf_install --solve" + args + " --options-from-input -i zarni-boot:noarch=2.0-1 -i zarni-base:noarch=2.0-1",
          "dnf_install --solve" + args + " --options-from-input -i zarni-boot:noarch=2.0-1" + within,
          "dnf_install --perform" + args + " --plan --options-from-input -i zarni-boot:noarch=2.0-1" + within +
              " -x + zarni-boot:noarch=0:2.0-1 -x + bdep:noarch=0:1.0-1 -x ~ opsold:noarch=0:0.9-1"}},
        {"an operator's package removed", "+ zarni-boot:noarch=0:2.0-1\n+ zarni-base:noarch=0:2.0-1\n- opsc:noarch=0:1.0-1\n",
         "",
         "error: " + (Messages::format("err_deps_badpkg") % "opsc-1.0-1.noarch").str() + "\n",
         {"dnf_install --install-only", "dnf_install --solve" + args + " --options-from-input -i zarni-boot:noarch=2.0-1 -i zarni-base:noarch=2.0-1"}},
    };
    listed(repository, "opsold", "0.9-1", 's', "noarch");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper's calls count on from the case before.
        const std::size_t earlier = callsOf("dnf_install").size();
        tools().answer("dnf_install", c.wholePlan, static_cast<int>(earlier) + 2);
        tools().answer("dnf_install", c.bootstrapperPlan, static_cast<int>(earlier) + 3);
        const std::string report = inPrivateSystem([&] {
            configurator.writeRepoFiles();
            InstallYum installer(&repository, &components, &configurator);
            installer.resolve();
            installer.doInstall(installer.bootstrapperList());
            std::string text;
            for (const std::string& line : shownList(installer.bootstrapperList())) text += line + "\n";
            text += "resolved: ";
            for (const std::string& line : shownList(installer.resolvedList())) text += line + "\n";
            return text;
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_EQ(report, c.result);
        const std::vector<std::string> helperCalls = callsOf("dnf_install");
        EXPECT_EQ(std::vector<std::string>(helperCalls.begin() + static_cast<std::ptrdiff_t>(earlier), helperCalls.end()),
                  c.helperCalls);
    }
}

// "+" lines add what the list lacks (an empty architecture matches any), "-"
// and "~" (replaced) lines removers; lines without ":" before "=" or without
// "=" are ignored.
TEST_F(InstallYumTest, SolveLines)
{
    const Package* known = listed(repository, "zarni-base", "2.0-1", 'b', "noarch");
    InstallYum installer(&repository, &components, &configurator);
    Installer::PackageList list;
    const struct {
        std::string line;
        std::vector<std::string> after;
    } steps[] = {
        {"+ nginx:x86_64=1:1.20.1-1.el8", {"nginx 1:1.20.1-1.el8 x86_64 u"}},
        {"+ nginx:x86_64=1:1.20.1-1.el8", {"nginx 1:1.20.1-1.el8 x86_64 u"}},
        {"+ nginx:=1:1.20.1-2.el8", {"nginx 1:1.20.1-1.el8 x86_64 u"}},
        {"+ zarni-base:noarch=2.0-1", {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b"}},
        {"- oldpkg:noarch=2.0-1", {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch"}},
        {"- oldpkg:noarch=2.0-1", {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch"}},
        {"~ oldtool:noarch=1.0-1",
         {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch", "remove oldtool noarch"}},
        {"+ nocolon=1.0-1", {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch",
                             "remove oldtool noarch"}},
        {"+ noequals:noarch", {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch",
                               "remove oldtool noarch"}},
        {"Waiting for the package manager lock",
         {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch",
          "remove oldtool noarch"}},
        // Another version of a name the plan removes: dnf's install-only
        // limit takes one version, and the plan may name two.
        {"- oldpkg:noarch=1.0-1",
         {"nginx 1:1.20.1-1.el8 x86_64 u", "zarni-base 2.0-1 noarch b", "remove oldpkg noarch",
          "remove oldtool noarch", "remove oldpkg noarch"}},
    };
    CapturedLog log(2);
    const Installer::ListIndex held(list);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        installer.addPlannedPackage(step.line, list, held);
        EXPECT_EQ(shownList(list), step.after);
    }
    EXPECT_EQ(list[1], known);
    EXPECT_THAT(log.text(), HasSubstr("  add to install list nginx-1:1.20.1-1.el8"));
    EXPECT_THAT(log.text(), HasSubstr("  add to remove list "));
}

TEST_F(InstallYumTest, PackageArguments)
{
    auto extension = std::make_unique<ExtCatalogPackage>("ext-installed");
    extension->setType(Package::typeSystem);
    repository.addPackage(std::move(extension), nullptr);
    const Package* offeredExtension = Repository::keep(std::make_unique<ExtCatalogPackage>("ext-offered"));
    const struct {
        std::string what;
        const Package* package;
        std::vector<std::string> argument;
    } cases[] = {
        {"catalogue package", listed(repository, "foo", "1:1.0-1", 'b', "x86_64"), {"-i foo:x86_64=1:1.0-1"}},
        {"offered package", listed(repository, "bar", "2.0", 'u', "noarch"), {"-i bar:noarch"}},
        {"remover", repository.addRemoverFor("libbar", ""), {"-r libbar"}},
        {"extension package", offeredExtension, {}},
        {"remover of an installed extension", repository.addRemoverFor("ext-installed", ""), {}},
        {"a name the shell would read", listed(repository, "x;touch y", "1", 'u', ""), {"-i x;touch y"}},
    };
    InstallYum installer(&repository, &components, &configurator);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(installer.packageArguments({c.package}), c.argument);
    }
    const Package* noVersion = listed(repository, "empty", "2:", 'b', "noarch");
    if (const auto e = expectError([&] { installer.packageArguments({noVersion}); })) expectCodes(*e, {3, 1, 1, 3});
}

// The helper's ends: exit 2, another exit code and a kill each give their
// error; the failure's block goes to the error report; nothing is read from a
// failed solve run.
TEST_F(InstallYumTest, HelperFailures)
{
    TempDir scripts;
    const std::string killed = scripts.path() + "/killed";
    writeFileWithDirectories(killed, "#!/bin/sh\necho 'Installing: foo'\nkill -9 $$\n");
    ::chmod(killed.c_str(), 0755);
    struct Case {
        std::string name;
        std::function<void()> setUp;
        std::string helperPath;
        ErrorCodes codes;
        const char* key;
    };
    const std::string recording = helper();
    const Case cases[] = {
        {"no repositories", [&] { tools().exitWith("dnf_install", 2, "There are no enabled Yum repositories.\n"); },
         recording, {6, 1, 1, 2}, "err_yum_no_repos"},
        // The solve changes nothing: the package database, read again, holds
        // what the run found, and the software is not said to be broken.
        {"failed", [&] { tools().exitWith("dnf_install", 1, "Failed to solve dependencies:\n"); }, recording,
         {6, 1, 1, 3}, "err_pkginst_yum"},
        {"killed", [] {}, killed, {6, 1, 1, 3}, "err_pkginst_yum"},
    };
    base()->packages.push_back(listed(repository, "foo", "1.0-1", 'b', "noarch"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportError::clearMessage();
        c.setUp();
        YumConfigurator::PackageTool tool = stubTool();
        tool.helperPath = c.helperPath;
        ConfiguredYum yum("source", &manager, &repository, settings, tool);
        yum.setConfigured();
        InstallYum installer(&repository, &components, &yum);
        CapturedLog log(2);
        if (const auto e = expectError([&] { installer.resolve(); })) {
            expectCodes(*e, c.codes);
            EXPECT_EQ(e->text(), Messages::get(c.key) + "\n");
        }
        EXPECT_EQ(installer.resolvedList().size(), 1u);
        const std::string command = installer.helperCommand("solve", installer.resolvedList()).shown();
        EXPECT_THAT(ReportError::collectedMessage(),
                    StartsWith("Yum failed to solve packages:\nError: " + Messages::get(c.key) + "\n\nCommand line: " +
                               command + "\nOutput:\n"));
        if (c.name == "killed") {
            EXPECT_THAT(log.text(), HasSubstr("Error: The Yum utility was terminated by signal 9 while executing "
                                              "command '" + command + "'."));
            EXPECT_THAT(ReportError::collectedMessage(), HasSubstr("Output:\nInstalling: foo\n"));
        }
        ::unsetenv("KW_TEST_TOOL_EXIT");
    }
}

// The helper's solve lines are dnf's words (a repository's address among
// them), logged with the run's secrets masked by value; the plan they give
// is read from the words as dnf said them.
TEST_F(InstallYumTest, TheSolveLinesAreLoggedWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string warning = "Ignoring repositories: https://mirror.zarni.example/" + password + "/el9";
    std::string shown = warning;
    shown.replace(shown.find(password), password.size(), "***");
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "noarch"));
    tools().answer("dnf_install", warning + "\n+ zarni-base:noarch=0:2.0-1\n+ libzarni:x86_64=1:1.5-1.el9\n", 2);
    InstallYum installer(&repository, &components, &configurator);
    CapturedLog console(3);
    CapturedLogLines log(3);
    EXPECT_THAT(shownList(installer.resolve()), ElementsAre("zarni-base 2.0-1 noarch b", "libzarni 1:1.5-1.el9 x86_64 u"));
    EXPECT_THAT(log.text(), HasSubstr("DEBUG: output: " + shown + "\n")) << log.text();
    EXPECT_THAT(log.text(), Not(HasSubstr(password)));
}

// An empty selection still asks the helper (it also refreshes), and an empty
// list is still performed.
TEST_F(InstallYumTest, AnEmptySelectionStillRunsTheHelper)
{
    base()->setSelection(KwComponent::SEL_NONE);
    InstallYum installer(&repository, &components, &configurator);
    EXPECT_TRUE(installer.resolve().empty());
    installer.doInstall({});
    const std::string args = " -l " + Log::fileName() + " --tries=3";
    EXPECT_THAT(calls(), ElementsAre("dnf_install --install-only", duplicatesQuery(),
                                             "dnf_install --solve" + args + " --options-from-input",
                                             "dnf_install --perform" + args + " --options-from-input"));
}

// rpm's test of removing the older versions it holds beside newer ones runs
// once over them all, however many: the helper takes them on its input. A
// requirement that only the whole removal breaks (both older versions
// provide what zarni-user requires, as the real-root row shows rpm by hand)
// is named, and the told repair keeps zarni-user. Tested in parts past the
// argument bound, as rpm's own test had to be, each part passed, and the run
// told "dnf remove --duplicates", which dnf then refused.
TEST_F(InstallYumTest, TheOlderVersionsAreTestedForRemovalAsOneWholeRemoval)
{
    // Under a small stack a few hundred versions pass the bound.
    const ScopedStackLimit stack(512 * 1024);
    ASSERT_TRUE(stack.lowered());
    const std::size_t count = 400;
    const std::size_t length = ShellLaunch::vectorLimit() * 3 / 2 / count;
    std::string query;
    std::string helperInput;
    for (std::size_t i = 1; i <= count; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + "-";
        name.resize(length, 'x');
        for (const char* version : {"1.0-1", "1.1-1"})
            query += name + ".noarch\t0:" + version + "\t" + name + "-" + version + ".noarch\tzarni-abi \n";
        helperInput += " -d " + name + ":noarch=0:1.0-1";
    }
    query += "zarni-user.noarch\t0:1.0-1\tzarni-user-1.0-1.noarch\tzarni-user \n";
    tools().answer("rpm", query, 1);
    tools().answer("dnf_install", "error: Failed dependencies:\n"
                                  "\tzarni-abi is needed by (installed) zarni-user-1.0-1.noarch\n",
                   2, 1);
    base()->packages.push_back(listed(repository, "zarni-base", "2.0-1", 'b', "noarch"));
    InstallYum installer(&repository, &components, &configurator);
    CapturedLog log(1);
    if (const auto e = expectError([&] { installer.resolve(); })) {
        EXPECT_THAT(e->text(), HasSubstr((Messages::format("err_rpm_duplicates_unreplaced") %
                                          "zarni-user-1.0-1.noarch").str()));
        EXPECT_THAT(e->text(), ::testing::Not(HasSubstr(SystemPackageTools::dnfRemoveDuplicates)));
    }
    EXPECT_THAT(callsOf("dnf_install"),
                ElementsAre("dnf_install --install-only",
                            "dnf_install --test-remove --options-from-input" + helperInput));
    for (const std::string& call : callsOf("rpm")) EXPECT_EQ(call.find("rpm -e"), std::string::npos);
}

TEST_F(InstallYumTest, OnlyWithTheYumConfigurator)
{
    ForeignConfigurator other;
    InstallYum installer(&repository, &components, &other);
    if (const auto e = expectError([&] { installer.doInstall({}); })) expectCodes(*e, {3, 1, 1, 3});
    EXPECT_TRUE(calls().empty());
}

// A termination request while the helper performs waits for its end and is
// acted on afterwards; a solve run is stopped at once.
TEST_F(InstallYumTest, TerminationWaitsForThePerformRun)
{
    TempDir scripts;
    const std::string script = scripts.path() + "/helper";
    writeFileWithDirectories(script, "#!/bin/sh\nkill -TERM $PPID\n/bin/sleep 1\necho finished >>" + scripts.path() +
                                         "/ends\n");
    ::chmod(script.c_str(), 0755);
    YumConfigurator::PackageTool tool = stubTool();
    tool.helperPath = script;
    for (const std::string mode : {"perform", "solve"}) {
        SCOPED_TRACE(mode);
        ::unlink((scripts.path() + "/ends").c_str());
        const int result = runInPrivateMountNamespace([&] {
            ConfiguredYum yum("source", &manager, &repository, settings, tool);
            yum.setConfigured();
            InstallYum installer(&repository, &components, &yum);
            Progress::resetTermination();
            struct sigaction handler {};
            handler.sa_handler = recordSignal;
            sigemptyset(&handler.sa_mask);
            sigaction(SIGTERM, &handler, nullptr);
            CapturedLog log(0);
            try {
                if (mode == "perform")
                    installer.doInstall({});
                else
                    installer.resolve();
            } catch (const Progress::Interrupted& interrupted) {
                const bool noted = log.text().find(Installer::waitingNote) != std::string::npos;
                return interrupted.signal() == SIGTERM ? (noted ? 10 : 11) : 1;
            }
            return 2;
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        if (mode == "perform") {
            EXPECT_EQ(result, 10);
            EXPECT_EQ(readFile(scripts.path() + "/ends"), "finished\n");
        } else {
            EXPECT_EQ(result, 11);
            EXPECT_EQ(readFile(scripts.path() + "/ends"), "");
        }
    }
}

namespace {

// The yum helper (the program's own copy of it) run under Python 2.7 against
// the stand-in of the yum interface in tests/data/engine/yum-stand-in, on the
// system the JSON `state` describes: its standard output and error, then
// "exit N"; `record` receives what the transaction did. Empty with `why` set
// when the machine has no Python 2.7. `input` is its standard input.
std::string runYumHelper(const std::string& state, const std::string& arguments, std::string* record,
                         std::string* why, const std::string& input = std::string())
{
    const std::string python = testpaths::sourceDirectory() + "/tests/bin/python27";
    int status = 0;
    const std::string found = commandOutput(python + " -c 'pass' 2>&1", &status);
    if (status != 0) {
        *why = "no Python 2.7 to run the yum helper with: " + found;
        return std::string();
    }
    TempDir work;
    writeFileWithDirectories(work.path() + "/state.json", state);
    writeFileWithDirectories(work.path() + "/record", "");
    writeFileWithDirectories(work.path() + "/input", input);
    writeFileWithDirectories(work.path() + "/yum_install", YumConfigurator::yumTool().script);
    const std::string environment = "PYTHONPATH=" + shellQuote(testpaths::testDataDirectory() + "/engine/yum-stand-in") +
                                    " KW_TEST_YUM_STATE=" + shellQuote(work.path() + "/state.json") +
                                    " KW_TEST_YUM_RECORD=" + shellQuote(work.path() + "/record");
    // As the shebang runs it, apart from -E: the stand-in comes through PYTHONPATH.
    const std::string output = commandOutput(environment + " " + python + " -stt " +
                                             shellQuote(work.path() + "/yum_install") + " " + arguments +
                                             " <" + shellQuote(work.path() + "/input") + " 2>&1; echo \"exit $?\"");
    *record = readFile(work.path() + "/record");
    return output;
}

}  // namespace

// The yum helper in each mode: what it prints, its exit code, and what the
// transaction did (the signatures checked, then each package) to a system
// with zarni-web 1.0 and zarni-old installed, and zarni-base 2.0 (which needs
// libzarni), zarni-web 2.0 and libzarni offered, whose yum configuration
// names kernel and zkmod install-only. The removal of one installed version
// takes that version exactly, its epoch too. Within a larger plan ("-k")
// only what its lines name is offered.
TEST(YumHelperUnderPython27, SolveAndPerformInstallUpgradeRemove)
{
    const std::string state =
        "{\"repos\": {\"base\": true, \"zarni-test\": false},"
        " \"installed\": [[\"zarni-old\", \"noarch\", \"0\", \"0.9\", \"1\"],"
        "                [\"zarni-web\", \"noarch\", \"0\", \"1.0\", \"1\"]],"
        " \"available\": [[\"zarni-test\", \"zarni-base\", \"noarch\", \"0\", \"2.0\", \"1\", [\"libzarni\"]],"
        "                [\"base\", \"libzarni\", \"x86_64\", \"1\", \"1.5\", \"1.el9\", []],"
        "                [\"zarni-test\", \"zarni-web\", \"noarch\", \"0\", \"2.0\", \"1\", []]],"
        " \"installonlypkgs\": [\"kernel\", \"zkmod\"]}";
    const struct Case {
        const char* name;
        std::string arguments;
        std::string output;  // standard output, then "exit N"
        std::string record;  // what the transaction did
        std::string input = {};  // the standard input
    } cases[] = {
        {"solve", "-s -e zarni-test -i zarni-base -i zarni-web -r zarni-old",
         "+ zarni-base:noarch=0:2.0-1\n+ libzarni:x86_64=1:1.5-1.el9\n+ zarni-web:noarch=0:2.0-1\n"
         "- zarni-old:noarch=0:0.9-1\nexit 0\n",
         ""},
        {"perform an install", "-p -e zarni-test -i zarni-base",
         "Installing: zarni-base-2.0-1.noarch [1/2]\nInstalling: 1:libzarni-1.5-1.el9.x86_64 [2/2]\nexit 0\n",
         "signature checked zarni-base-2.0-1.noarch\nsignature checked 1:libzarni-1.5-1.el9.x86_64\n"
         "Installing zarni-base-2.0-1.noarch\nInstalling 1:libzarni-1.5-1.el9.x86_64\n"},
        {"perform an upgrade", "-p -e zarni-test -i zarni-web=2.0-1",
         "Updating: zarni-web-2.0-1.noarch [1/1]\nexit 0\n",
         "signature checked zarni-web-2.0-1.noarch\nUpdating zarni-web-2.0-1.noarch\n"},
        {"perform a removal", "-p -r zarni-old:noarch", "Erasing: zarni-old-0.9-1.noarch [1/1]\nexit 0\n",
         "Erasing zarni-old-0.9-1.noarch\n"},
        {"perform what is installed already", "-p -i zarni-old", "exit 0\n", ""},
        {"perform the removal of one installed version", "-p -d zarni-old:noarch=0:0.9-1",
         "Erasing: zarni-old-0.9-1.noarch [1/1]\nexit 0\n", "Erasing zarni-old-0.9-1.noarch\n"},
        {"remove a version that is not installed", "-p -d zarni-old:noarch=0:0.8-1 -d zarni-old:noarch=1:0.9-1",
         "exit 0\n", ""},
        {"the install-only kinds of yum's configuration", "--install-only", "kernel\nzkmod\nexit 0\n", ""},
        {"solve within a larger plan that holds it",
         "-s -e zarni-test -i zarni-base -k '+ zarni-base:noarch=0:2.0-1' -k '+ libzarni:x86_64=1:1.5-1.el9'",
         "+ zarni-base:noarch=0:2.0-1\n+ libzarni:x86_64=1:1.5-1.el9\nexit 0\n", ""},
        {"upgrade within a larger plan that leaves the name as it is",
         "-p -e zarni-test -i zarni-web -k '+ zarni-base:noarch=0:2.0-1'", "exit 0\n", ""},
        // The list options as the installer gives them, on the input, one a
        // line: as on the command line.
        {"solve with the list options on the input", "-s -e zarni-test --options-from-input",
         "+ zarni-base:noarch=0:2.0-1\n+ libzarni:x86_64=1:1.5-1.el9\n+ zarni-web:noarch=0:2.0-1\n"
         "- zarni-old:noarch=0:0.9-1\nexit 0\n",
         "", "-i zarni-base\n-i zarni-web\n-r zarni-old\n"},
        {"perform a plan given on the input", "-p -e zarni-test --plan --options-from-input",
         "Installing: zarni-base-2.0-1.noarch [1/2]\nInstalling: 1:libzarni-1.5-1.el9.x86_64 [2/2]\nexit 0\n",
         "signature checked zarni-base-2.0-1.noarch\nsignature checked 1:libzarni-1.5-1.el9.x86_64\n"
         "Installing zarni-base-2.0-1.noarch\nInstalling 1:libzarni-1.5-1.el9.x86_64\n",
         "-i zarni-base\n-x + zarni-base:noarch=0:2.0-1\n-x + libzarni:x86_64=1:1.5-1.el9\n"},
        // An input cut short, or one that is not the list options, does nothing.
        {"an input ending inside a line", "-p -e zarni-test --options-from-input",
         "the options on the standard input end inside a line\nexit 1\n", "", "-i zarni-base\n-i zarni-w"},
        {"an input with another option", "-p -e zarni-test --options-from-input",
         "not a list option on the standard input: '-e base'\nexit 1\n", "", "-i zarni-base\n-e base\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record;
        std::string why;
        const std::string output = runYumHelper(state, c.arguments, &record, &why, c.input);
        if (!why.empty()) KW_SKIP_UNAVAILABLE(why);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(record, c.record);
    }
}

// What yum itself says and returns, and the helper's answer: conflicts
// worded "<name> conflicts with <str(package)>" (str() with "epoch:" in front
// when the epoch is not 0) in both directions and with hyphenated names,
// where an unrelated package named "zarni" must stay; a download problem in
// downloadPkgs' result (naming the package file), retried; a package offered
// nowhere, for which yum names none; a scriptlet error, which only errorlog
// hears (exit 1); yum's record of the packages done that cannot be kept,
// which errorlog hears too but which fails nothing; a lock held by another
// yum; "~" in the version order; a request that installs and removes one
// package; and a perform run whose transaction is not its plan (nothing done)
// or is.
TEST(YumHelperUnderPython27, YumsOwnForms)
{
    const std::string repos = "\"repos\": {\"base\": true, \"zarni-test\": false}";
    const std::string legacyInstalled = " \"installed\": [[\"zarni\", \"noarch\", \"0\", \"3.1\", \"1\"],"
                                        " [\"zarni-web-legacy\", \"noarch\", \"%E\", \"17.5.0\", \"3\", %C]],";
    const std::string webOffered = " \"available\": [[\"zarni-test\", \"zarni-web\", \"noarch\", \"%W\", \"2.0\", "
                                   "\"1\", [], %D]";
    // The legacy package's epoch (%E) and conflicts (%C), the web package's
    // epoch (%W) and conflicts (%D), and more offered packages (%M).
    const auto conflictState = [&](const std::string& legacyEpoch, const std::string& legacyConflicts,
                                   const std::string& webEpoch, const std::string& webConflicts,
                                   const std::string& more) {
        std::string text = "{" + repos + "," + legacyInstalled + webOffered + more + "]}";
        for (const auto& [mark, value] : std::vector<std::pair<std::string, std::string>>{
                 {"%E", legacyEpoch}, {"%C", legacyConflicts}, {"%W", webEpoch}, {"%D", webConflicts}})
            text.replace(text.find(mark), mark.size(), value);
        return text;
    };
    const std::string system =
        "{" + repos + ", \"installed\": [[\"zarni-web\", \"noarch\", \"0\", \"2.0\", \"1\"]],"
        " \"available\": [[\"zarni-test\", \"zarni-base\", \"noarch\", \"0\", \"2.0\", \"1\", [\"libzarni\"]],"
        "                [\"base\", \"libzarni\", \"x86_64\", \"1\", \"1.5\", \"1.el9\", []],"
        "                [\"zarni-test\", \"zarni-web\", \"noarch\", \"0\", \"2.0~rc1\", \"1\", []]]";
    const std::string installBase = "Installing: zarni-base-2.0-1.noarch [1/2]\n"
                                    "Installing: 1:libzarni-1.5-1.el9.x86_64 [2/2]\n";
    const std::string installedBase = "Installing zarni-base-2.0-1.noarch\nInstalling 1:libzarni-1.5-1.el9.x86_64\n";
    const std::string checkedBase =
        "signature checked zarni-base-2.0-1.noarch\nsignature checked 1:libzarni-1.5-1.el9.x86_64\n";
    const std::string downloadFailure = "zarni-base-2.0-1.noarch: failure: Packages/zarni-base-2.0-1.noarch.rpm from "
                                        "zarni-test: [Errno 256] No more mirrors to try.";
    const std::string tsDoneUnopened = "Warning: could not open ts_done file: [Errno 13] Permission denied: "
                                       "'/var/lib/yum/transaction-done.2026-12-12.22:30.01'\n";
    const struct Case {
        const char* name;
        std::string state;
        std::string arguments;
        std::string output;  // standard output and error, then "exit N"
        std::string record;  // what the transaction did
        std::string input = {};  // the standard input
    } cases[] = {
        {"to install conflicts with installed, epoch 0", conflictState("0", "[]", "0", "[\"zarni-web-legacy\"]", ""),
         "-s -e zarni-test -i zarni-web",
         "+ zarni-web:noarch=0:2.0-1\n- zarni-web-legacy:noarch=0:17.5.0-3\nexit 0\n", ""},
        {"to install conflicts with installed, epoch 1", conflictState("1", "[]", "0", "[\"zarni-web-legacy\"]", ""),
         "-s -e zarni-test -i zarni-web",
         "+ zarni-web:noarch=0:2.0-1\n- zarni-web-legacy:noarch=1:17.5.0-3\nexit 0\n", ""},
        {"installed conflicts with to install, epoch 1", conflictState("0", "[\"zarni-web\"]", "1", "[]", ""),
         "-s -e zarni-test -i zarni-web",
         "+ zarni-web:noarch=1:2.0-1\n- zarni-web-legacy:noarch=0:17.5.0-3\nexit 0\n", ""},
        {"installed with epoch 1 conflicts with to install, epoch 1",
         conflictState("1", "[\"zarni-web\"]", "1", "[]", ""), "-p -e zarni-test -i zarni-web",
         "Installing: 1:zarni-web-2.0-1.noarch [1/2]\nErasing: 1:zarni-web-legacy-17.5.0-3.noarch [2/2]\nexit 0\n",
         "signature checked 1:zarni-web-2.0-1.noarch\nInstalling 1:zarni-web-2.0-1.noarch\n"
         "Erasing 1:zarni-web-legacy-17.5.0-3.noarch\n"},
        {"both sides requested", conflictState("0", "[]", "0", "[\"zarni-web-legacy-new\"]",
                                               ", [\"zarni-test\", \"zarni-web-legacy-new\", \"noarch\", \"0\", "
                                               "\"18.0\", \"1\", []]"),
         "-s -e zarni-test -i zarni-web -i zarni-web-legacy-new",
         "Failed to solve dependencies:\nzarni-web conflicts with zarni-web-legacy-new-18.0-1.noarch\nexit 1\n", ""},
        {"a download problem is retried", system + ", \"download problems\": {\"zarni-base-2.0-1.noarch\": 1}}",
         "-p -e zarni-test -i zarni-base",
         "Error while preparing to install packages: " + downloadFailure + ". Trying again.\n" + installBase +
             "exit 0\n",
         "download failed zarni-base-2.0-1.noarch\n" + checkedBase + installedBase},
        {"download problems use up the tries", system + ", \"download problems\": {\"zarni-base-2.0-1.noarch\": 2}}",
         "-p -e zarni-test -t 2 -i zarni-base",
         "Error while preparing to install packages: " + downloadFailure + ". Trying again.\n"
         "Error while preparing to install packages: " + downloadFailure + ". Trying again.\n"
         "Number of retries is exceeded.\nexit 1\n",
         "download failed zarni-base-2.0-1.noarch\ndownload failed zarni-base-2.0-1.noarch\n"},
        {"a scriptlet error", system + ", \"failing scriptlets\": {\"zarni-base\": \"POSTIN\"}}",
         "-p -e zarni-test -i zarni-base",
         "Installing: zarni-base-2.0-1.noarch [1/2]\n"
         "Error: Non-fatal POSTIN scriptlet failure in rpm package zarni-base-2.0-1.noarch\n"
         "Installing: 1:libzarni-1.5-1.el9.x86_64 [2/2]\n"
         "Scriptlet or other non-fatal errors occurred during transaction.\nexit 1\n",
         checkedBase + installedBase},
        {"a package offered nowhere, solved", system + "}", "-s -e zarni-test -i zarni-missing",
         "No package zarni-missing available.\nexit 1\n", ""},
        {"a package offered nowhere, performed", system + "}", "-p -e zarni-test -i zarni-base -i zarni-missing=1.0",
         "No package zarni-missing-1.0 available.\nexit 1\n", ""},
        {"the record of the packages done cannot be opened", system + ", \"ts_done problem\": \"open\"}",
         "-p -e zarni-test -i zarni-base",
         "Installing: zarni-base-2.0-1.noarch [1/2]\n" + tsDoneUnopened + "Installing: 1:libzarni-1.5-1.el9.x86_64 [2/2]\n" +
             tsDoneUnopened + "exit 0\n",
         checkedBase + installedBase},
        {"the record of the packages done cannot be written, and a scriptlet fails",
         system + ", \"ts_done problem\": \"write\", \"failing scriptlets\": {\"libzarni\": \"POSTIN\"}}",
         "-p -e zarni-test -i zarni-base",
         "Installing: zarni-base-2.0-1.noarch [1/2]\n"
         "Warning: could not write to ts_done file: [Errno 28] No space left on device\n"
         "Installing: 1:libzarni-1.5-1.el9.x86_64 [2/2]\n"
         "Error: Non-fatal POSTIN scriptlet failure in rpm package 1:libzarni-1.5-1.el9.x86_64\n"
         "Scriptlet or other non-fatal errors occurred during transaction.\nexit 1\n",
         checkedBase + installedBase},
        {"a held lock", system + ", \"lock holder\": 4242}", "--exit-on-lock -p -e zarni-test -i zarni-base",
         "The package manager is locked by another process: Existing lock /var/run/yum.pid: another copy is "
         "running as pid 4242.\nexit 1\n",
         ""},
        {"a pre-release is older", system + "}", "-p -e zarni-test -i zarni-web", "exit 0\n", ""},
        {"install and remove one package", system + "}", "-p -e zarni-test -i zarni-base -r zarni-base",
         "'zarni-base' is to be installed and removed: the request is not carried out\nexit 1\n", ""},
        {"a transaction that is not the plan", system + "}",
         "-p -e zarni-test -i zarni-base --plan -x '+ zarni-base:noarch=0:2.0-1'",
         "The transaction is not the one planned: it is not carried out. Not planned: + libzarni:x86_64=1:1.5-1.el9; "
         "planned but not in it: none\nexit 1\n",
         ""},
        {"the transaction planned", system + "}",
         "-p -e zarni-test -i zarni-base --plan -x '+ zarni-base:noarch=0:2.0-1' -x '+ libzarni:x86_64=1:1.5-1.el9'",
         installBase + "exit 0\n", checkedBase + installedBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record;
        std::string why;
        const std::string output = runYumHelper(c.state, c.arguments, &record, &why);
        if (!why.empty()) KW_SKIP_UNAVAILABLE(why);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(record, c.record);
    }
}

// Each helper reads the list options on its input itself, in time linear in
// their number, where its parser (argparse for dnf, optparse for yum) took
// the square of it: the reading must be the parser's own over the whole
// command line. Thousands of generated inputs, ordinary and hostile values
// (option words, abbreviations, "--", "-1", blanks, "=", no text at all)
// behind a few command lines, then 2,000 plan lines in their order: each is
// accepted with the same lists, or refused with the same exit code and words.
TEST(PackageHelpers, ReadTheirInputAsTheirParserReadsOneCommandLine)
{
    const struct Case {
        const char* name;
        std::string interpreter;
        const YumConfigurator::PackageTool& tool;
    } cases[] = {
        {"dnf_install under Python 3", "python3", YumConfigurator::dnfTool()},
        {"yum_install under Python 2.7", testpaths::sourceDirectory() + "/tests/bin/python27", YumConfigurator::yumTool()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        const std::string found = commandOutput(c.interpreter + " -c 'pass' 2>&1", &status);
        if (status != 0) KW_SKIP_UNAVAILABLE("no interpreter for the helper: " + found);
        TempDir work;
        writeFileWithDirectories(work.path() + "/helper", c.tool.script);
        const std::string output =
            commandOutput(c.interpreter + " " + shellQuote(testpaths::sourceDirectory() + "/tests/bin/helper-reading") +
                              " " + shellQuote(work.path() + "/helper") + " compare 1500 7 2>&1; echo \"exit $?\"",
                          &status);
        EXPECT_EQ(output, "1500 inputs read alike\nexit 0\n");
    }
}

namespace {

// The helper run directly inside the root, as the back end runs it.
std::string helperRun(const std::string& arguments)
{
    return RealDnf::run("/opt/kvo/bin/dnf_install" + arguments + " 2>/dev/null | sort");
}

// The build's base component, selected for installation with `package`, as
// the root node of `components`.
KwComponentPtr selectedBase(ComponentManager& components, const BuildPtr& build, const Package* package)
{
    KwComponentPtr base = makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
    components.addRootNode(base);
    base->packages.push_back(package);
    return base;
}

}  // namespace

// The product's key imported, the ".repo" file and the helper written (with
// python3, the root having no platform-python); a solve run prints the
// requested package and the dependency it pulls; the back end installs both;
// a removal request prints "-" lines and removes; "info" answers for the
// offered version.
TEST_F(RealDnf, SolvePerformAndRemove)
{
    publish({{"libzarni", "1.0-1", ""}, {"zarni-base", "1.0-1", "libzarni >= 1.0"}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        ComponentManager components;
        selectedBase(components, build, ::listed<RPMPackage>(repository, "zarni-base", "1.0-1", 'b', "noarch"));
        YumConfigurator configurator("source", &sources, &repository, settings, YumConfigurator::dnfTool());
        configurator.configure();
        const std::string helperText = readFile("/opt/kvo/bin/dnf_install");
        std::string text = helperText.substr(0, helperText.find('\n')) + "\n";
        text += "check: [" + configurator.checkConfiguration() + "]\n";
        configurator.prepareAvailablePackagesList({"zarni-base"});
        const Package* offered = configurator.getAvailablePackage("zarni-base");
        text += "offered: " + (offered ? offered->getVersion().toString() : std::string("none")) + "\n";
        text += "solve:\n" + helperRun(" -s -e zarni-test -i zarni-base");
        InstallYum installer(&repository, &components, &configurator);
        text += "plan:";
        for (const std::string& line : shownList(installer.resolve())) text += " [" + line + "]";
        installer.doInstall(installer.resolvedList());
        text += "\ninstalled:\n" + installed("zarni-base libzarni");
        text += "removal:\n" + helperRun(" -s -e zarni-test -r zarni-base");
        installer.doInstall({repository.addRemoverFor("zarni-base", "noarch")});
        return text + "removed:\n" + installed("zarni-base libzarni");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "#!/usr/bin/python3 -Estt\ncheck: []\noffered: 1.0-1\n"
                      "solve:\n+ libzarni:noarch=0:1.0-1\n+ zarni-base:noarch=0:1.0-1\nexit 0\n"
                      "plan: [zarni-base 1.0-1 noarch b] [libzarni 1.0-1 noarch u]\n"
                      "installed:\nzarni-base-1.0-1.noarch\nlibzarni-1.0-1.noarch\nexit 0\n"
                      "removal:\n- zarni-base:noarch=0:1.0-1\nexit 0\n"
                      "removed:\npackage zarni-base is not installed\nlibzarni-1.0-1.noarch\nexit 1\n");
}

// A perform request that installs and removes one package does nothing at all:
// the package is not installed, and the helper's log says why; a solve request
// stops taking removals there and plans the install.
TEST_F(RealDnf, InstallAndRemovalOfOnePackageDoesNothing)
{
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        const std::string request = " -e zarni-test -i zarni-base -r zarni-base -l /tmp/helper.log";
        std::string text = "solve:\n" + helperRun(" -s" + request);
        text += "perform:\n" + run("/opt/kvo/bin/dnf_install -p" + request + " 2>&1");
        text += "installed:\n" + installed("zarni-base");
        text += "warning: " + run("grep -c \"WARNING zarni_installer: 'zarni-base' is to be installed and removed: "
                                  "the request is not carried out\" /tmp/helper.log");
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    // Doing nothing is a failure, so that the installer does not say the
    // request was carried out.
    EXPECT_EQ(report, "solve:\n+ zarni-base:noarch=0:1.0-1\nexit 0\n"
                      "perform:\n'zarni-base' is to be installed and removed: the request is not carried out\nexit 1\n"
                      "installed:\npackage zarni-base is not installed\nexit 1\nwarning: 1\nexit 0\n");
}

// A perform run with a plan changes nothing unless dnf's transaction is that
// plan: a plan that names an older version than dnf now takes (here cdep 1.0,
// where the request takes the newest, 2.0) is refused before any download,
// naming both sides; the plan as the solve printed it is carried out. The
// system's dnf.conf holds as for dnf by hand: its exclude keeps exdep 2.0 out.
TEST_F(RealDnf, APerformRunCarriesOutThePlanOrNothing)
{
    publish({{"cdep", "1.0-1", ""}, {"cdep", "2.0-1", ""}, {"exdep", "1.0-1", ""}, {"exdep", "2.0-1", ""}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        std::string text = "solve:\n" + helperRun(" -s -e zarni-test -i cdep");
        text += "other plan:\n" + run("/opt/kvo/bin/dnf_install -p -e zarni-test -i cdep --plan "
                                      "-x '+ cdep:noarch=0:1.0-1' 2>&1 >/dev/null");
        text += "installed:\n" + installed("cdep");
        text += "plan:\n" + run("/opt/kvo/bin/dnf_install -p -e zarni-test -i cdep --plan "
                                "-x '+ cdep:noarch=0:2.0-1' >/dev/null 2>&1");
        text += "installed:\n" + installed("cdep");
        run("echo 'exclude=exdep-2*' >>/etc/dnf/dnf.conf");
        text += "excluded:\n" + helperRun(" -s -e zarni-test -i exdep");
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "solve:\n+ cdep:noarch=0:2.0-1\nexit 0\n"
                      "other plan:\nThe transaction is not the one planned: it is not carried out. Not planned: "
                      "+ cdep:noarch=0:2.0-1; planned but not in it: + cdep:noarch=0:1.0-1\nexit 1\n"
                      "installed:\npackage cdep is not installed\nexit 1\n"
                      "plan:\nexit 0\ninstalled:\ncdep-2.0-1.noarch\nexit 0\n"
                      "excluded:\n+ exdep:noarch=0:1.0-1\nexit 0\n");
}

// One plan for a run whose bootstrapper requires, without a version, a
// library that the product's package pins below its newest (the repository
// offers 1.0.0-1 and 1.1.0-1): solved alone, the bootstrapper takes 1.1.0-1;
// the run's install step installs each name once, at the whole plan's
// version, and rpm then holds that plan, dnf check clean. Within a plan
// ("-k") the helper takes nothing else: a plan naming a version the
// repository no longer offers (it changed between solve and perform) is
// refused before anything changes.
TEST_F(RealDnf, TheBootstrappersTransactionTakesTheWholePlansVersions)
{
    publish({{"libzarni-common", "1.0.0-1", ""},
             {"libzarni-common", "1.1.0-1", ""},
             {"zarni-base", "1.1.0-1", "libzarni-common = 1.0.0-1"},
             {"zarni-bootstrap", "1.1.0-1", "libzarni-common"}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        ComponentManager components;
        const KwComponentPtr base =
            selectedBase(components, build, ::listed<RPMPackage>(repository, "zarni-base", "1.1.0-1", 'b', "noarch"));
        base->bootstrapperPackages.push_back(
            ::listed<RPMPackage>(repository, "zarni-bootstrap", "1.1.0-1", 'b', "noarch"));
        const auto configurator = configuredDnf();
        std::string text = "alone:\n" + helperRun(" -s -e zarni-test -i zarni-bootstrap");
        text += "changed:\n" + run("/opt/kvo/bin/dnf_install -p -e zarni-test -i zarni-bootstrap "
                                   "-k '+ zarni-bootstrap:noarch=0:1.1.0-1' -k '+ libzarni-common:noarch=0:0.9.0-1' "
                                   "--plan -x '+ zarni-bootstrap:noarch=0:1.1.0-1' "
                                   "-x '+ libzarni-common:noarch=0:0.9.0-1' >/dev/null 2>&1");
        text += installed("zarni-bootstrap libzarni-common");
        InstallYum installer(&repository, &components, configurator.get());
        text += "plan:";
        for (const std::string& line : shownList(installer.resolve())) text += " [" + line + "]";
        text += "\nbootstrapper:";
        for (const std::string& line : shownList(installer.bootstrapperList())) text += " [" + line + "]";
        installer.install();
        text += "\ninstalled:\n" + installed("zarni-base zarni-bootstrap libzarni-common");
        return text + run("dnf check -q") + run("ls /var/kestavine");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "alone:\n+ libzarni-common:noarch=0:1.1.0-1\n+ zarni-bootstrap:noarch=0:1.1.0-1\nexit 0\n"
                      "changed:\nexit 1\n"
                      "package zarni-bootstrap is not installed\npackage libzarni-common is not installed\nexit 2\n"
                      "plan: [zarni-bootstrap 1.1.0-1 noarch b] [zarni-base 1.1.0-1 noarch b] "
                      "[libzarni-common 1.0.0-1 noarch u]\n"
                      "bootstrapper: [zarni-bootstrap 1.1.0-1 noarch b] [libzarni-common 1.0.0-1 noarch u]\n"
                      "installed:\nzarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
                      "libzarni-common-1.0.0-1.noarch\nexit 0\nexit 0\nexit 0\n");
}

// A failing scriptlet fails the perform run, wherever it is: rpm turns a
// failing %pre into an item error, while a failing %post or %posttrans leaves
// the item done and only the progress callback hears of it.
TEST_F(RealDnf, FailingScriptletsFailThePerformRun)
{
    const struct {
        const char* scriptlet;
        const char* tag;  // rpm's name of it
    } cases[] = {{"pre", "PREIN"}, {"post", "POSTIN"}, {"posttrans", "POSTTRANS"}};
    for (const auto& c : cases) {
        const std::string scripts = scratch() + "/scriptlets-" + c.scriptlet;
        writeFileWithDirectories(scripts + "/" + c.scriptlet, "exit 1\n");
        ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-broken-" + c.scriptlet + " 1.0-1 '' '' '' " +
                       scripts),
                  0);
    }
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        std::string text;
        for (const auto& c : cases) {
            const std::string name = std::string("zarni-broken-") + c.scriptlet;
            text += name + ": " + run("/opt/kvo/bin/dnf_install -p -e zarni-test -i " + name +
                                      " >/tmp/out 2>/tmp/err");
            text += run("grep -c 'Error in " + std::string(c.tag) + " scriptlet in rpm package " + name +
                        "' /tmp/out");
            text += run("grep -c '^Transaction failed: .*Error in " + std::string(c.tag) + " scriptlet' /tmp/err");
        }
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "zarni-broken-pre: exit 1\n1\nexit 0\n1\nexit 0\n"
                      "zarni-broken-post: exit 1\n1\nexit 0\n1\nexit 0\n"
                      "zarni-broken-posttrans: exit 1\n1\nexit 0\n1\nexit 0\n");
}

// A system repository whose key "gpgkey=" names but rpm does not hold yet (a
// fresh system's vendor key) has the key imported, as dnf -y does, and the
// installation goes on; the product's old key leaves rpm's database, in the
// summary form of rpm 4.15 and later, when the configurator imports the
// product's key.
TEST_F(RealDnf, SystemRepositoryKeyImportedAndOldProductKeyRemoved)
{
    const std::string system = scratch() + "/system";
    const std::string oldKey = scratch() + "/old-key";
    const std::string& oldSummary = YumGpgKeyManager::productKeySummaries()[0];
    const std::string oldUserId = oldSummary.substr(4, oldSummary.size() - 5);
    ASSERT_EQ(tool("key " + system + " 'Zarni System Packages <system@zarni.example>'"), 0);
    ASSERT_EQ(tool("package " + system + " zarni-lib 18.0.1-1"), 0);
    ASSERT_EQ(tool("publish " + system), 0);
    ASSERT_EQ(tool("key " + oldKey + " '" + oldUserId + "'"), 0);
    publish({{"zarni-base", "1.0-1", "zarni-lib"}});
    serve();
    const std::string url = sourceSettings.source.str() + "system/";
    const std::string oldKeyText = readFile(oldKey + "/key.asc");
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        writeFileWithDirectories("/tmp/old-key.asc", oldKeyText);
        std::string text = "old key: " + run("rpm --import /tmp/old-key.asc && rpm -q gpg-pubkey --qf '%{SUMMARY}\\n'");
        writeFileWithDirectories("/etc/yum.repos.d/zarni-system.repo",
                                 "[zarni-system]\nname=Zarni system\nbaseurl=" + url +
                                     "\nenabled=1\ngpgcheck=1\ngpgkey=" + url + "key.asc\n");
        ComponentManager components;
        selectedBase(components, build, ::listed<RPMPackage>(repository, "zarni-base", "1.0-1", 'b', "noarch"));
        const auto configurator = configuredDnf();
        InstallYum installer(&repository, &components, configurator.get());
        installer.doInstall(installer.resolve());
        text += "installed:\n" + installed("zarni-base zarni-lib");
        return text + "keys:\n" + run("rpm -qa 'gpg-pubkey*' --qf '%{SUMMARY}\\n' | sort");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "old key: " + oldUserId + " public key\nexit 0\n"
                      "installed:\nzarni-base-1.0-1.noarch\nzarni-lib-18.0.1-1.noarch\nexit 0\n"
                      "keys:\nZarni System Packages <system@zarni.example> public key\n"
                      "Zarni Test Packages <packages@zarni.example> public key\nexit 0\n");
}

namespace {

// The commands a text tells, in order: each match's first group.
std::vector<std::string> toldCommands(const std::string& text, const boost::regex& told)
{
    std::vector<std::string> commands;
    for (boost::sregex_iterator it(text.begin(), text.end(), told), end; it != end; ++it)
        commands.push_back((*it)[1]);
    return commands;
}

// The commands a text tells in quotes ('...').
std::vector<std::string> quotedCommands(const std::string& text)
{
    static const boost::regex quoted("'([^']+)'");
    return toldCommands(text, quoted);
}

}  // namespace

// A root whose rpm trusts an older product key, and rpm refusing, as it
// refuses while another process holds its database's lock (the stand-in of
// tests/bin in front of the real rpm): the import of the catalogue's key, its
// restore of the older key, the take-back's restore or its erasure of the new
// key. The older key is back, the same record, or the words name it (user id,
// key id) with the command that brings it back, and that command, run word for
// word once rpm takes imports again, brings it back; a new key that stays is
// told with the command that takes it away, which works the same.
TEST_F(RealDnf, AnOlderProductKeyIsBackOrToldWithTheCommandThatBringsItBack)
{
    const std::string oldKey = scratch() + "/old-key";
    const std::string& oldSummary = YumGpgKeyManager::productKeySummaries()[0];
    const std::string oldUserId = oldSummary.substr(4, oldSummary.size() - 5);
    ASSERT_EQ(tool("key " + oldKey + " '" + oldUserId + "'"), 0);
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    const std::string oldKeyText = readFile(oldKey + "/key.asc");
    const std::string standIn = readFile(testpaths::sourceDirectory() + "/tests/bin/rpm");
    const std::string keys = "rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | sort";
    const struct {
        const char* name;
        const char* refuse;   // the calls the stand-in may refuse
        const char* refused;  // their numbers
        bool configureFails;  // the import fails
        bool takeBack;        // then the run's take-back
        int told;             // the notes the operator is given
    } cases[] = {
        {"the import refused", "--import", "1", true, false, 0},
        {"the import and both restores refused", "--import", "1 2 3", true, false, 1},
        {"the take-back's restores refused", "--import", "2 3", false, true, 2},
        {"the take-back's erasures refused", "-e", "2 3", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = inEl9Root([&] {
            CapturedLog log(0);
            writeFileWithDirectories("/tmp/old-key.asc", oldKeyText);
            const std::string before = run("rpm --import /tmp/old-key.asc && " + keys);
            // The stand-in in front of the real rpm, at the path the program
            // runs; the real one keeps its name, by which it reads its aliases.
            ::mkdir("/root/real", 0700);
            if (::rename("/usr/bin/rpm", "/root/real/rpm") != 0) return std::string("rpm not moved");
            writeFileWithDirectories("/usr/bin/rpm", standIn);
            ::chmod("/usr/bin/rpm", 0755);
            ::setenv("KW_TEST_RPM_REAL", "/root/real/rpm", 1);
            ::setenv("KW_TEST_RPM_COUNT", "/tmp/rpm-calls", 1);
            ::setenv("KW_TEST_RPM_REFUSE", c.refuse, 1);
            ::setenv("KW_TEST_RPM_REFUSED", c.refused, 1);
            std::vector<std::string> notes;
            std::string text = "before: " + before;
            try {
                const auto configurator = configuredDnf();
                text += "configured\n";
                if (c.takeBack) notes = plainTexts(configurator->takeBackSigningKeys());
            } catch (const error& failure) {
                text += "failed: " + failure.text();
                notes = plainTexts(failure.stateNotes());
            }
            ::unsetenv("KW_TEST_RPM_REFUSE");
            text += "notes: " + std::to_string(notes.size()) + "\n";
            for (const std::string& note : notes) text += note + "\n";
            text += "left: " + run(keys);
            // Each told command, word for word, as the operator runs it.
            for (const std::string& note : notes)
                for (const std::string& command : quotedCommands(note)) text += "ran " + command + ": " + run(command);
            return text + "after: " + run(keys) + "console: " + log.text();
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
        const boost::regex oldLine("before: (gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8}) " + oldUserId + " public key\nexit 0\n.*");
        boost::smatch old;
        ASSERT_TRUE(boost::regex_match(report, old, oldLine)) << report;
        const std::string oldRecord = old[1];
        const std::string oldLineText = oldRecord + " " + oldUserId + " public key\n";
        EXPECT_THAT(report, HasSubstr(c.configureFails ? "failed: Unable to import GPG key.\n" : "configured\n"));
        EXPECT_THAT(report, HasSubstr("notes: " + std::to_string(c.told) + "\n"));
        // Whatever was refused, the older key is the one rpm trusts at the end.
        EXPECT_THAT(report, HasSubstr("after: " + oldLineText + "exit 0\n")) << report;
        if (c.told == 0) {
            EXPECT_THAT(report, HasSubstr("left: " + oldLineText + "exit 0\n"));
            continue;
        }
        const std::string kept = "rpm --import /etc/pki/rpm-gpg/kitwright-kept-" + oldRecord + ".asc";
        if (std::string(c.refuse) == "--import") {
            EXPECT_THAT(report, HasSubstr((Messages::format("error_sys_key_gone") % oldUserId % old[2] % kept).str()));
            EXPECT_THAT(report, HasSubstr("ran " + kept + ": exit 0\n"));
            EXPECT_THAT(report, Not(HasSubstr("left: " + oldLineText)));
        }
        // The new key stayed until the told command took it away.
        const std::string::size_type left = report.find("left: ");
        if (c.takeBack) {
            EXPECT_THAT(report.substr(left, report.find("ran ", left) - left),
                        HasSubstr(" Zarni Test Packages <packages@zarni.example> public key\n"));
        }
    }
}

// Without an enabled system repository the helper ends with 2 and its text;
// with the package manager's lock held elsewhere, "--exit-on-lock" fails.
TEST_F(RealDnf, NoSystemRepositoryAndAHeldLock)
{
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        YumConfigurator configurator("source", &sources, &repository, settings, YumConfigurator::dnfTool());
        configurator.configure();
        std::string text = "lock free: " + run("/opt/kvo/bin/dnf_install --exit-on-lock 2>&1");
        std::FILE* holder = ::popen("python3 -c \"import dnf.lock, time; "
                                    "l = dnf.lock.build_rpmdb_lock('/var/lib/dnf', True); l.__enter__(); "
                                    "print('held', flush=True); time.sleep(60)\"",
                                    "r");
        char line[64] = {0};
        if (!holder || !std::fgets(line, sizeof line, holder)) return std::string("the lock holder did not start");
        text += std::string("holder: ") + line;
        text += "locked: " + run("/opt/kvo/bin/dnf_install --exit-on-lock 2>/dev/null");
        ::rename("/etc/yum.repos.d/el9-base.repo", "/etc/el9-base.repo");
        text += "no repository: " + run("/opt/kvo/bin/dnf_install -l /tmp/helper.log 2>&1");
        text += "check: " + configurator.checkConfiguration() + "\n";
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "lock free: exit 0\nholder: held\nlocked: exit 1\n"
                      "no repository: There are no enabled Yum repositories, installation is not possible.\nexit 2\n"
                      "check: " + Messages::get("err_yum_no_repos") + "\n");
}

namespace {

// The commands a refusal of duplicates names, in order: the package tool's
// repair, then the one for a failing %preun.
std::vector<std::string> namedRepairs(const std::string& text)
{
    static const boost::regex named("[Rr]un '([^']+)'");
    return toldCommands(text, named);
}

}  // namespace

// An upgrade that rpm left half done, by a cut of the package manager in the
// new version's %post or by a failing %preun of the installed version, leaves
// both versions in rpm's database, and the package tool then has nothing left
// to do. Completing the installation is refused with the repair; run word for
// word as the operator would (answering dnf's question, and where the first
// command fails on the %preun, the second), it leaves the new version alone,
// and the installation goes on.
TEST_F(RealDnf, DuplicatesLeftByAnUpgradeAreRefusedWithARepairThatWorks)
{
    const std::string cut = scratch() + "/cut";
    const std::string preun = scratch() + "/preun";
    writeFileWithDirectories(cut + "/post", "[ ! -e /etc/zarni-cut ] || kill -9 $PPID\n");
    writeFileWithDirectories(preun + "/preun", "echo 'zarni-preun: the service does not stop'\nexit 1\n");
    ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-core 1.1-1 '' '' '' " + cut), 0);
    ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-preun 1.0-1 '' '' '' " + preun), 0);
    publish({{"zarni-core", "1.0-1", ""}, {"zarni-preun", "1.1-1", ""}});
    serve();
    const struct {
        const char* name;
        const char* cause;  // run before the upgrade
    } cases[] = {{"zarni-core", "touch /etc/zarni-cut"}, {"zarni-preun", "true"}};
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        const std::string helper = configurator->tool().helperPath + " -p -e zarni-test -i ";
        writeFileWithDirectories(Installer::failureFlagPath(), "");
        std::string text;
        for (const auto& c : cases) {
            const std::string name = c.name;
            text += name + ":\n" + run(helper + name + "=1.0-1 >/dev/null 2>&1 && " + c.cause);
            text += "upgrade: " + run(helper + name + " >/dev/null 2>&1; rm -f /etc/zarni-cut");
            text += installed(name);
            ComponentManager components;
            KwComponentPtr base =
                makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
            components.addRootNode(base);
            base->packages.push_back(::listed<RPMPackage>(repository, c.name, "1.1-1", 'b', "noarch"));
            try {
                InstallYum(&repository, &components, configurator.get()).resolve();
                text += "not refused\n";
                continue;
            } catch (const error& refused) {
                const std::string expected = (Messages::format("err_rpm_duplicates") % (name + "-1.0-1.noarch") %
                                              "dnf remove --duplicates" % ("rpm -e --nopreun " + name + "-1.0-1.noarch"))
                                                 .str();
                if (refused.text() != expected + "\n") return "refused otherwise: " + refused.text();
                for (const std::string& command : namedRepairs(refused.text())) {
                    const std::string result = run("echo y | " + command + " >/tmp/repair 2>&1");
                    text += command + ": " + result;
                    if (result == "exit 0\n") break;
                    text += run("grep -c '^error: %preun(" + name + "-1.0-1.noarch) scriptlet failed' /tmp/repair");
                }
            }
            text += installed(name);
            InstallYum again(&repository, &components, configurator.get());
            text += "again:";
            for (const std::string& line : shownList(again.resolve())) text += " [" + line + "]";
            text += "\n";
        }
        return text + "check: " + run("dnf check --duplicates 2>&1");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "zarni-core:\nexit 0\nupgrade: exit 0\n"
                      "zarni-core-1.0-1.noarch\nzarni-core-1.1-1.noarch\nexit 0\n"
                      "dnf remove --duplicates: exit 0\n"
                      "zarni-core-1.1-1.noarch\nexit 0\n"
                      "again: [zarni-core 1.1-1 noarch b]\n"
                      "zarni-preun:\nexit 0\nupgrade: exit 0\n"
                      "zarni-preun-1.0-1.noarch\nzarni-preun-1.1-1.noarch\nexit 0\n"
                      "dnf remove --duplicates: exit 1\n1\nexit 0\n"
                      "rpm -e --nopreun zarni-preun-1.0-1.noarch: exit 0\n"
                      "zarni-preun-1.1-1.noarch\nexit 0\n"
                      "again: [zarni-preun 1.1-1 noarch b]\n"
                      "check: exit 0\n");
}

// Two older versions that rpm holds beside newer ones both provide what an
// installed package (zarni-user) requires: rpm's test of removing either
// alone passes, of removing both fails. The helper's test of the older
// versions, which it takes on its input however many there are, says what
// rpm's test of the whole removal says, line for line, and fails as it
// does (with 1, where rpm counts). The run is refused naming zarni-user, which the operator's
// repository upgrades, and the told repair, run word for word, leaves the
// newer versions alone and rpm whole.
TEST_F(RealDnf, OlderVersionsAreTestedAsOneRemovalAsRpmTestsTheWhole)
{
    for (const char* package : {"zarni-liba 1.0-1 '' zarni-abi", "zarni-libb 1.0-1 '' zarni-abi", "zarni-liba 1.1-1",
                                "zarni-libb 1.1-1", "zarni-user 1.0-1 zarni-abi", "zarni-user 1.1-1"})
        ASSERT_EQ(tool("package " + repositoryDirectory() + " " + package), 0);
    publish({});
    serve();
    std::map<std::string, std::string> files;
    for (const char* file : {"zarni-liba-1.1-1", "zarni-libb-1.1-1", "zarni-user-1.1-1"})
        files[file] = readFile(repositoryDirectory() + "/" + file + ".noarch.rpm");
    const std::string older = "zarni-liba-1.0-1.noarch zarni-libb-1.0-1.noarch";
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        for (const auto& file : files) writeFileWithDirectories("/srv/operator/" + file.first + ".noarch.rpm", file.second);
        std::string text = run(configurator->tool().helperPath +
                               " -p -e zarni-test -i zarni-liba=1.0-1 -i zarni-libb=1.0-1 -i zarni-user=1.0-1 "
                               ">/dev/null 2>&1 && rpm -i --replacefiles /srv/operator/zarni-lib*.rpm && "
                               "createrepo_c -q /srv/operator && printf '[operator]\\nname=operator\\n"
                               "baseurl=file:///srv/operator\\ngpgcheck=0\\n' >/etc/yum.repos.d/operator.repo");
        text += "parts: " + run("rpm -e --test zarni-liba-1.0-1.noarch >/dev/null 2>&1 && "
                                "rpm -e --test zarni-libb-1.0-1.noarch >/dev/null 2>&1");
        // This root's rpm is Debian's, which adds a notice of its own.
        text += "whole: " + run("(rpm -e --test " + older + " 2>&1; echo \"rpm ended with $?\") | grep -v '^rpm: '");
        const YumConfigurator::RemovalTest test =
            configurator->testRemoval({"zarni-liba:noarch=0:1.0-1", "zarni-libb:noarch=0:1.0-1"});
        text += "helper:";
        for (const std::string& line : test.lines) text += " [" + line + "]";
        text += " " + std::to_string(test.status) + "\n";
        ComponentManager components;
        KwComponentPtr base = makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        components.addRootNode(base);
        base->packages.push_back(::listed<RPMPackage>(repository, "zarni-dns", "1.0-1", 'b', "noarch"));
        try {
            InstallYum(&repository, &components, configurator.get()).resolve();
            return text + "not refused\n";
        } catch (const error& refused) {
            const std::vector<std::string> told = namedRepairs(refused.text());
            if (told.empty()) return text + "refused otherwise: " + refused.text();
            text += told.front() + ": " + run("(echo y | " + told.front() + ") >/tmp/repair 2>&1");
        }
        return text + installed("zarni-liba zarni-libb zarni-user") + run("dnf check 2>&1");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    // rpm names the requirement once for each provider it removes.
    const std::string needed = "\tzarni-abi is needed by (installed) zarni-user-1.0-1.noarch";
    EXPECT_EQ(report, "exit 0\nparts: exit 0\nwhole: error: Failed dependencies:\n" + needed + "\n" + needed +
                          "\nrpm ended with 2\nexit 0\n"
                          "helper: [error: Failed dependencies:] [" + needed + "] [" + needed + "] 1\n"
                      "dnf upgrade zarni-user && rpm -e " + older + ": exit 0\n"
                      "zarni-liba-1.1-1.noarch\nzarni-libb-1.1-1.noarch\nzarni-user-1.1-1.noarch\nexit 0\nexit 0\n");
}

// Duplicates that no recorded run explains (the operator's own upgrade, cut
// off, or a run whose record is gone) are refused as well, before the package
// tool is asked: every front door's road to a transaction resolves first. The
// products' own packages are checked against rpm: one that misses what it
// requires is named with the requirement, and names rpm does not hold are
// passed over.
TEST_F(RealDnf, WhatRpmHoldsOutsideTheInstaller)
{
    publish({{"zarni-core", "1.0-1", ""}, {"zarni-core", "1.1-1", ""}, {"zarni-dns", "1.0-1", ""},
             {"zarni-web", "1.0-1", "zarni-core = 1.0-1"}});
    serve();
    const std::string newer = readFile(repositoryDirectory() + "/zarni-core-1.1-1.noarch.rpm");
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        writeFileWithDirectories("/tmp/zarni-core-1.1-1.noarch.rpm", newer);
        const std::string helper = configurator->tool().helperPath + " -p -e zarni-test -i ";
        std::string text = run(helper + "zarni-core=1.0-1 -i zarni-web >/dev/null 2>&1 && "
                                        "rpm -i --replacefiles /tmp/zarni-core-1.1-1.noarch.rpm");
        ComponentManager components;
        KwComponentPtr base = makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        components.addRootNode(base);
        base->packages.push_back(::listed<RPMPackage>(repository, "zarni-dns", "1.0-1", 'b', "noarch"));
        try {
            InstallYum(&repository, &components, configurator.get()).resolve();
            text += "not refused\n";
        } catch (const error& refused) {
            text += refused.text().find("zarni-core-1.0-1.noarch") != std::string::npos ? "refused\n" : refused.text();
        }
        text += run("rpm -e zarni-core-1.0-1.noarch --nodeps");
        for (const UnmetRequirement& unmet : configurator->unmetRequirements({"zarni-web", "zarni-core", "zarni-dns"}))
            text += "unmet: " + unmet.text() + "\n";
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "exit 0\nrefused\nexit 0\nunmet: zarni-web-1.0-1.noarch (zarni-core = 1.0-1)\n");
}

// What rpm and the scriptlets say reaches the installer on the dnf helper's
// output, each on lines of its own: a scriptlet's text, and rpm's own error
// for a failing %preun. A package that an earlier run downloaded before it
// was cut off (killed in the package's %pre) is taken from the cache and
// announced as done.
TEST_F(RealDnf, RpmAndScriptletOutputAndCachedPackagesInThePerformRun)
{
    const std::string says = scratch() + "/says";
    const std::string preun = scratch() + "/preun";
    const std::string pre = scratch() + "/pre";
    writeFileWithDirectories(says + "/post", "echo 'zarni-says: configured'\n");
    writeFileWithDirectories(preun + "/preun", "echo 'zarni-preun: the service does not stop'\nexit 1\n");
    writeFileWithDirectories(pre + "/pre", "[ ! -e /etc/zarni-cut ] || kill -9 $PPID\n");
    ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-says 1.0-1 '' '' '' " + says), 0);
    ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-preun 1.0-1 '' '' '' " + preun), 0);
    ASSERT_EQ(tool("package " + repositoryDirectory() + " zarni-cut 1.0-1 '' '' '' " + pre), 0);
    publish({{"zarni-preun", "1.1-1", ""}});
    serve();
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        const std::string helper = configurator->tool().helperPath + " -p -e zarni-test";
        std::string text = "install: " + run(helper + " -i zarni-says -i zarni-preun=1.0-1 >/tmp/out 2>/dev/null");
        text += run("grep -A1 '^Running scriptlet: zarni-says-1.0-1.noarch' /tmp/out");
        text += "upgrade: " + run(helper + " -i zarni-preun >/tmp/out 2>/dev/null");
        text += run("grep -A2 '^Running scriptlet: zarni-preun-1.0-1.noarch' /tmp/out");
        text += "cut: " + run("touch /etc/zarni-cut; " + helper + " -i zarni-cut >/tmp/out 2>/dev/null");
        text += "again: " + run("rm /etc/zarni-cut; " + helper + " -i zarni-cut >/tmp/out 2>/dev/null");
        return text + run("grep -o 'zarni-cut-1.0-1.noarch.rpm [a-z]* Already downloaded' /tmp/out");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "install: exit 0\n"
                      "Running scriptlet: zarni-says-1.0-1.noarch [1/2]... Done\nzarni-says: configured\nexit 0\n"
                      "upgrade: exit 1\n"
                      "Running scriptlet: zarni-preun-1.0-1.noarch [2/2]... Done\n"
                      "zarni-preun: the service does not stop\n"
                      "error: %preun(zarni-preun-1.0-1.noarch) scriptlet failed, exit status 1\nexit 0\n"
                      "cut: exit 137\nagain: exit 0\n"
                      "zarni-cut-1.0-1.noarch.rpm done Already downloaded\nexit 0\n");
}

// With the real dnf, through a proxy that demands a login whose password holds
// "/", "@" and ":": the proxy variable carries it percent-encoded, so dnf
// reaches the product's repository through the proxy (which relays it), and
// offers the package.
TEST_F(RealDnf, TheRepositoryIsReachedThroughAProxyThatDemandsALogin)
{
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    HttpTestServer proxy(scratch(), {}, nullptr, 0, {}, {}, {"pu:pp/ss@7:x"});
    setDownloadProxy("127.0.0.1", proxy.port());
    setDownloadProxyAuth("pu", "pp/ss@7:x");
    const std::string report = inEl9Root([&] {
        CapturedLog log(0);
        const auto configurator = configuredDnf();
        configurator->prepareAvailablePackagesList({"zarni-base"});
        const Package* offered = configurator->getAvailablePackage("zarni-base");
        return (offered ? offered->getVersion().toString() : std::string("nothing offered")) + "\n";
    });
    setDownloadProxy("", 0);
    setDownloadProxyAuth("", "");
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(report, "1.0-1\n");
    // dnf's libcurl asks without the login first and is answered 407; then
    // with it, relayed (a line without "407 ").
    std::string relayed = "\n";
    for (const std::string& line : proxy.requests()) relayed += line + "\n";
    EXPECT_THAT(relayed, HasSubstr("\nGET /zarni/repo/repodata/repomd.xml\n")) << relayed;
}

namespace {

class RealDnfLogin : public RealDnf, public ::testing::WithParamInterface<LoginCase> {
protected:
    RealDnfLogin() : RealDnf(&GetParam()) {}
};

}  // namespace

// A source that demands exactly one login, with the real dnf: the login
// reaches dnf through the repository file's "username=" and "password=",
// every character as typed ("%41" is not "A", a "$" before a sign is no
// variable), at an address of every class; the proxy's login through the
// proxy variable, percent-encoded, the same; and no file of the root that
// another user may read holds it. A "$" before a name, which dnf replaces by
// its variable in every setting no other user reads, is refused before
// anything changes, naming the part that holds it and the source masked. A
// comma in the path and an address after it stay one address: the second
// server is asked nothing, the login goes nowhere else. Without a login, a
// path with a comma, a raw blank, "$" or '"' reaches the server as typed, and
// a local directory with a blank and a "%" is read where it lies.
TEST_P(RealDnfLogin, TheSourceAndProxyLoginsReachDnfAsTyped)
{
    const LoginCase& c = GetParam();
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    const std::unique_ptr<LoginProxy> proxy = c.hasLogin() ? std::make_unique<LoginProxy>(scratch(), c) : nullptr;
    const std::string report = inEl9Root([&] {
        markPasswordForms(c.hasLogin() ? c.password : std::string("no password"));
        std::string said;
        try {
            const auto configurator = configuredDnf();
            configurator->prepareAvailablePackagesList({"zarni-base"});
            const Package* offered = configurator->getAvailablePackage("zarni-base");
            said = offered ? offered->getVersion().toString() : std::string("nothing offered");
        } catch (const error& refusal) {
            said = "refused: " + refusal.text();
        }
        // The repository files and the keys of rpm.
        return said + "\n" + filesOthersMayReadHoldingIt() +
               run("ls /etc/yum.repos.d; rpm -q gpg-pubkey >/dev/null && echo key imported; true");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(secondRequests(), ElementsAre());
    if (!c.dnfRefuses.empty()) {
        // The user as the operator typed it, not as the source encodes it.
        const std::string source = "http://" + c.user + ":***@127.0.0.1:";
        EXPECT_THAT(report, HasSubstr("refused: The " + c.dnfRefuses + " of the installation source " + source));
        EXPECT_THAT(report, HasSubstr("which dnf reads as one of its variables"));
        EXPECT_THAT(report, HasSubstr("Choose a " + c.dnfRefuses + " without it."));
        EXPECT_THAT(report, HasSubstr("exit 0\nel9-base.repo\nexit 0\n")) << "nothing changed: no file, no key";
        EXPECT_TRUE(servedRequests().empty() || servedRequests().back().find("repomd") == std::string::npos);
    } else {
        EXPECT_THAT(report, HasSubstr("1.0-1\nexit 0\n"));
        const std::string asked = LoginProxy::lines(servedRequests());
        if (!c.local.empty()) {
            EXPECT_THAT(asked, ::testing::Not(HasSubstr("GET "))) << asked;
        } else {
            const std::string authorization =
                c.hasLogin() ? " Authorization: Basic " + base64Encode(c.user + ":" + c.password) : std::string();
            EXPECT_THAT(asked, HasSubstr("\nGET " + servedPath() + "zarni/repo/repodata/repomd.xml" + authorization +
                                         "\n"))
                << asked;
        }
        if (proxy) {
            EXPECT_THAT(proxy->relayed(), HasSubstr("\nGET " + servedPath() +
                                                    "zarni/repo/repodata/repomd.xml Proxy-Authorization: Basic " +
                                                    base64Encode("p" + c.user + ":" + c.password) + "\n"));
        }
    }
    if (c.hasLogin()) {
        EXPECT_EQ(report.find(c.password), std::string::npos) << "no text shows it: " << report;
    }
}

INSTANTIATE_TEST_SUITE_P(RealDnf, RealDnfLogin, ::testing::ValuesIn(loginCases()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class RealDnfGeneratedLogins : public RealDnf {};

// The logged "Authorization" value of the first request of `path` the
// server served ("none" when every one was refused for want of a login, or
// none came).
std::string loginAskedFor(const std::vector<std::string>& requests, const std::string& path)
{
    for (const std::string& line : requests) {
        if (line.rfind("GET " + path + " ", 0) != 0 && line != "GET " + path) continue;
        const std::string::size_type at = line.find(" Authorization: ");
        return at == std::string::npos ? std::string("none") : line.substr(at + 16);
    }
    return "none";
}

}  // namespace

// Logins drawn by the address walk's grammar (AddressDifferential), each the
// login of a source "http://LOGIN@127.0.0.1:PORT/rN/" on a server that demands
// a login and serves any: the program refuses the source, or writes the
// stanza the configurator writes (getSourceLine), with which the real dnf
// asks with the user and password libcurl reads of the source as typed
// (curl_url; a user alone with an empty password). One "dnf makecache" reads
// every stanza. Logins that move the host, port or path for libcurl (a raw
// "/", "?" or "#") are left to the walk, which holds the program's reading
// of them to libcurl's.
TEST_F(RealDnfGeneratedLogins, DnfAsksWithTheLoginLibcurlReadsOrTheSourceIsRefused)
{
    publish({{"zarni-base", "1.0-1", ""}});
    serve();
    HttpTestServer server(scratch(), {}, nullptr, 0, {"Authorization"}, {HttpTestServer::anyLogin});
    const std::string port = std::to_string(server.port());
    TempDir downloads;
    std::map<int, std::string> expected;  // by number, "Basic " and libcurl's login in base64
    std::map<int, std::string> typedOf;
    std::vector<std::string> stanzas;
    int refused = 0, elsewhere = 0;
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int number = 0; number < 1000; ++number) {
        std::uint8_t choices[8];
        for (std::uint8_t& choice : choices) choice = static_cast<std::uint8_t>(byte(random));
        addressDifferential::Picks picks(choices, sizeof choices);
        const std::string login = addressDifferential::login(picks);
        if (login.empty()) continue;
        const std::string directory = "/r" + std::to_string(number) + "/";
        const std::string typed = "http://" + login + "127.0.0.1:" + port + directory;
        const std::optional<LibcurlReading> read = LibcurlReading::ofTyped(typed);
        if (!read || read->host != "127.0.0.1" || read->port != port || read->path != directory) {
            ++elsewhere;
            continue;
        }
        const SourceSettings settings = ModelSettings::sources(typed);
        if (settings.source.refusal()) {
            ++refused;
            continue;
        }
        std::string stanza;
        try {
            const FileFetcher fetcher(settings.source, downloads.path(), ModelSettings::downloadRetries);
            stanza = SourceZarniYum(&repository, fetcher, build, 'b', settings).getSourceLine();
        } catch (const error&) {
            ++refused;
            continue;
        }
        ASSERT_EQ(stanza.rfind("[zarni-test]\n", 0), 0u) << stanza;
        stanzas.push_back("[kw" + std::to_string(number) + "]" + stanza.substr(stanza.find('\n')));
        expected[number] = read->user ? "Basic " + base64Encode(*read->user + ":" + read->password.value_or(""))
                                      : std::string("none");
        typedOf[number] = typed;
        boost::filesystem::create_directory_symlink(scratch(), scratch() + directory.substr(0, directory.size() - 1));
    }
    const std::string report = inEl9Root([&] {
        for (std::size_t at = 0; at < stanzas.size(); ++at)
            writeFile("/etc/yum.repos.d/kw" + std::to_string(at) + ".repo", stanzas[at] + "\n");
        return run("dnf -q makecache --enablerepo='kw*' --setopt=skip_if_unavailable=True >/tmp/kw-dnf 2>&1; "
                   "code=$?; tail -3 /tmp/kw-dnf; exit $code");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, HasSubstr("exit 0\n"));
    const std::vector<std::string> requests = server.requests();
    std::vector<std::string> otherwise;
    for (const auto& [number, login] : expected) {
        const std::string asked =
            loginAskedFor(requests, "/r" + std::to_string(number) + "/zarni/repo/repodata/repomd.xml");
        if (asked != login) otherwise.push_back(typedOf[number] + ": dnf asked with " + asked + ", libcurl " + login);
    }
    EXPECT_THAT(otherwise, ::testing::IsEmpty()) << report;
    // The draw reaches both ends, and most logins keep host and path.
    EXPECT_GT(expected.size(), 250u) << refused << " refused, " << elsewhere << " elsewhere";
    EXPECT_GT(refused, 100);
}
