#include "installer/engine/YumConfigurator.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/InstallYum.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/ShellLaunch.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Package.h"
#include "common/packages/Version.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/engine/YumSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The configurator with its protected operations reachable.
class TestedYum : public YumConfigurator {
public:
    using YumConfigurator::YumConfigurator;
    using YumConfigurator::doCheckConfiguration;
    using YumConfigurator::doGetAvailablePackage;
    using YumConfigurator::setConfigured;
};

BuildPtr yumBuild(const std::string& fixture, const std::string& config)
{
    return loadedBuildFile(testpaths::testDataDirectory() + "/engine/yum/" + fixture, config, "zarni");
}

std::string filesIn(const std::string& directory) { return describeFiles(filesOf(directory)); }

std::string modeOf(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "missing";
    char text[16];
    std::snprintf(text, sizeof text, "%s%o", S_ISREG(info.st_mode) ? "file " : S_ISLNK(info.st_mode) ? "link " : "",
                  static_cast<unsigned>(info.st_mode & 07777));
    return text;
}

class YumConfiguratorTest : public YumSystem {};

const std::string kStanzaUrl = "baseurl=https://updates.zarni.example/";

}  // namespace

// The helper's words are a secret's carrier (a repository's address may hold
// a login in any shape): every answer shows them with the run's secrets
// masked by value, a passed check's warnings too; the program's words stay
// exact.
TEST(YumConfigurator, TheCheckRunsFiveAnswers)
{
    struct Case {
        std::string name;
        int status;
        std::string text;
    };
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string errors = "Error: repo broken: https://mirror.zarni.example/" + password + "/el9/repodata\n";
    const std::string shown = "Error: repo broken: https://mirror.zarni.example/***/el9/repodata\n";
    const Case cases[] = {
        {"killed", SIGKILL, "Failed to check system configuration - Yum utility was terminated by signal 9.\n" + shown},
        {"stopped", 0x137f,
         "Failed to check system configuration - Yum utility didn't exit cleanly. Installation may fail.\n" + shown},
        {"no repositories", 2 << 8, Messages::get("err_yum_no_repos")},
        {"failed", 1 << 8,
         "Failed to check system configuration - Yum utility finished with errors. Installation may fail.\n" + shown},
        {"passed", 0, shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YumConfigurator::checkText(c.status, errors), c.text);
    }
    EXPECT_EQ(YumConfigurator::statusText("run", "helper -s", errors, 0), "");
    EXPECT_EQ(YumConfigurator::statusText("run", "helper -s", errors, SIGKILL),
              "run: 'helper -s' was terminated by signal 9");
    EXPECT_EQ(YumConfigurator::statusText("run", "helper -s", errors, 3 << 8),
              "run: 'helper -s' finished with errors (rc = 3)\n" + shown);
    EXPECT_EQ(YumConfigurator::statusText("run", "helper -s", errors, 0x137f),
              "run: 'helper -s' didn't exit cleanly (status = 4991)\n" + shown);
}

// "Name" starts an entry; an Epoch line (0 too) comes first in the version;
// later entries of one name come later (the caller lets them win); lines that
// are no field are skipped.
TEST(YumConfigurator, InfoOutput)
{
    const std::vector<std::string> lines = {
        "Installed Packages", "Name         : zarni-base", "Version      : 1.0", "Release      : 1.el9",
        "Architecture : noarch", "", "Available Packages", "Name         : zarni-base", "Epoch        : 0",
        "Version      : 2.0", "Release      : 3.el9", "Description  : a: b", "Name : libzarni", "Version : 5",
        "no field here", "Name         : versionless", "Release      : 1"};
    EXPECT_EQ(YumConfigurator::parseInfo(lines),
              (std::vector<std::pair<std::string, std::string>>{
                  {"zarni-base", "1.0-1.el9"}, {"zarni-base", "0:2.0-3.el9"}, {"libzarni", "5"}}));
    EXPECT_TRUE(YumConfigurator::parseInfo({}).empty());
}

// One metadata refresh and one "info" for all names; what it did not list
// stays null without another question; an unknown name is asked alone.
TEST_F(YumConfiguratorTest, AvailablePackagesFromOneQuery)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    tools().answer("dnf-3", "Installed Packages\nName : foo\nVersion : 1.0\nRelease : 1\n"
                            "Available Packages\nName : foo\nEpoch : 0\nVersion : 1.1\nRelease : 2\n", 1);
    tools().answer("dnf-3", "Error: No matching Packages to list\n", 2, 1);
    tools().answer("dnf-3", "Name : baz\nVersion : 3\nRelease : 1\n", 3);
    TestedYum configurator("source", &manager, &repository, settings, stubTool());
    CapturedLog log(3);
    configurator.prepareAvailablePackagesList({"foo", "bar"});
    const Package* foo = configurator.doGetAvailablePackage("foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->getVersion().toString(), "0:1.1-2");
    EXPECT_EQ(foo->getType(), 'u');
    EXPECT_EQ(foo->getFileName(), "package_from_yum_info");
    EXPECT_EQ(configurator.doGetAvailablePackage("bar"), nullptr);
    EXPECT_EQ(configurator.doGetAvailablePackage("qux"), nullptr);
    const Package* baz = configurator.doGetAvailablePackage("baz");
    ASSERT_NE(baz, nullptr);
    EXPECT_EQ(baz->getVersion().toString(), "3-1");
    EXPECT_EQ(configurator.doGetAvailablePackage("baz"), baz);
    const std::string logFile = shellQuote(Log::fileName());
    EXPECT_THAT(calls(),
                ElementsAre("dnf_install -s -l " + Log::fileName() + " --exit-on-lock --tries=3",
                            "dnf-3 info --enablerepo=zarni-2.0 --enablerepo=zarni-2.0-extras foo bar",
                            "dnf-3 info qux --setopt=*.skip_if_unavailable=1 --setopt=ZARNI_*.skip_if_unavailable=0",
                            "dnf-3 info baz --setopt=*.skip_if_unavailable=1 --setopt=ZARNI_*.skip_if_unavailable=0"));
    EXPECT_THAT(log.text(), HasSubstr("Package qux was not found in enabled yum repos"));
    EXPECT_THAT(log.text(), HasSubstr("DEBUG: prepareAvailablePackagesList cmd = " + tools().directory() +
                                      "/dnf-3 info --enablerepo=zarni-2.0 --enablerepo=zarni-2.0-extras foo bar\n"));
}

// Key packages of 1,000 names of kilobytes (more than one argument vector holds,
// whatever the stack limit): dnf takes them as arguments, in runs of "info"
// with the product repositories each, every name once; a run that finds none
// of its names (exit 1) answers none; each name's version is read as one run
// over all would give it, none asked again. The offered upgrades of as many
// names are asked alike (the stand-in records each call in time growing as the square of its arguments: fewer, longer names pass the bound as well).
TEST_F(YumConfiguratorTest, ThousandsOfKilobytesOfNamesReachDnfAsArgumentsAndAreAllAnswered)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    tools().behave("dnf-3", "found=0\n"
                            "for name in \"$@\"; do\n"
                            "    case $name in\n"
                            "    *-offered-*) found=1; printf 'Name : %s\\nVersion : 1.1.0\\nRelease : 1\\n' \"$name\" ;;\n"
                            "    esac\n"
                            "done\n"
                            "[ \"$found\" = 1 ] || { echo 'Error: No matching Packages to list' >&2; return 1; }\n");
    std::vector<std::string> names;
    const std::size_t length = ShellLaunch::vectorLimit() * 3 / 2 / 1000;
    for (int i = 1; i <= 1000; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + (i == 2 || i == 999 ? "-offered-" : "-plain-");
        name.resize(length, 'x');
        names.push_back(name);
    }
    const std::string report = inPrivateSystem([&] {
        TestedYum configurator("source", &manager, &repository, settings, stubTool());
        configurator.writeRepoFiles();
        configurator.prepareAvailablePackagesList(names);
        std::string text;
        for (const std::string& name : names)
            if (const Package* package = configurator.doGetAvailablePackage(name))
                text += "offered " + std::to_string(&name - names.data() + 1) + " " +
                        package->getVersion().toString() + "\n";
        for (const std::string& name : configurator.offeredUpgrades(names))
            text += "upgrade " + std::to_string(std::find(names.begin(), names.end(), name) - names.begin() + 1) + "\n";
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "offered 2 1.1.0-1\noffered 999 1.1.0-1\nupgrade 2\nupgrade 999\n");
    std::size_t matched = 0;
    for (const std::string head : {"dnf-3 info --enablerepo=zarni-2.0 --enablerepo=zarni-2.0-extras ",
                                   "dnf-3 info updates --disablerepo=zarni-2.0 --disablerepo=zarni-2.0-extras "}) {
        SCOPED_TRACE(head);
        std::size_t runs = 0;
        std::vector<std::string> arrived;
        for (const std::string& call : calls()) {
            if (call.compare(0, head.size(), head) != 0 || call.compare(head.size(), 5, "zarni") != 0) continue;
            ++runs;
            std::istringstream words(call.substr(head.size()));
            for (std::string word; words >> word;) arrived.push_back(word);
        }
        EXPECT_GT(runs, 1u);
        EXPECT_EQ(arrived, names);
        matched += runs;
    }
    const std::vector<std::string> all = calls();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& call) { return call.rfind("dnf-3 ", 0) == 0; }),
              static_cast<std::ptrdiff_t>(matched))
        << "no name asked again";
}

// Which dependents an upgrade replaces is asked for a command the operator
// runs once the run has ended: the run's own repositories (the temporary
// file's and its persistent stanzas, which the end of a refused run puts back
// as they were) are left out; "No matching Packages to list" is none.
TEST_F(YumConfiguratorTest, TheUpgradesOfferedLeaveTheRunsOwnRepositoriesOut)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    tools().answer("dnf-3", "Available Upgrades\nName : xuser\nVersion : 1.1\nRelease : 1\n", 1);
    tools().behave("dnf-3", "case \"$*\" in *wuser*) echo 'Error: No matching Packages to list' >&2; exit 1 ;; esac");
    const std::string report = inPrivateSystem([&] {
        TestedYum configurator("source", &manager, &repository, settings, stubTool());
        configurator.writeRepoFiles();
        std::string text;
        for (const auto& names : {std::vector<std::string>{"xuser", "zarni-web"}, std::vector<std::string>{"wuser"}}) {
            text += "offered:";
            for (const std::string& name : configurator.offeredUpgrades(names)) text += " " + name;
            text += "\n";
        }
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "offered: xuser\noffered:\n");
    const std::string left = "dnf-3 info updates --disablerepo=zarni-2.0 --disablerepo=zarni-2.0-extras ";
    EXPECT_THAT(calls(), ElementsAre(left + "xuser zarni-web", left + "wuser"));
}

// dnf's failure over a query whose answer the run can go without is logged,
// its words (a repository's address) with the run's secrets masked by value:
// the offered upgrades (every name taken as offered), the offer of a
// requirement (taken as offered after the run).
TEST_F(YumConfiguratorTest, AFailedQueryShowsDnfsWordsWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string said = "Error: Failed to download metadata for repo 'zarni-web': Cannot download repomd.xml: "
                             "https://mirror.zarni.example/" + password + "/el9/repodata/repomd.xml";
    std::string shown = said;
    shown.replace(shown.find(password), password.size(), "***");
    tools().behave("dnf-3", "echo " + shellQuote(said) + " >&2; exit 1\n");
    TestedYum configurator("source", &manager, &repository, settings, stubTool());
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"the offered upgrades", [&] { EXPECT_THAT(configurator.offeredUpgrades({"xuser"}), ElementsAre("xuser")); }},
        {"the offer of a requirement",
         [&] {
             EXPECT_EQ(configurator.whereOffered("zarni-base"), SystemSpecificConfigurator::Offered::afterTheRun);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog console(3);
        CapturedLogLines log(3);
        c.run();
        EXPECT_THAT(log.text(), HasSubstr("' ended with 1: " + shown + "\n")) << log.text();
        EXPECT_THAT(log.text(), Not(HasSubstr(password)));
    }
}

// Where what an installed package misses is offered, for the repair of it:
// dnf's repoquery, every product repository enabled, names the repositories
// of what provides the word; the temporary file's (zarni-2.0-extras), which
// the end of the run removes, are set apart from the persistent one
// (zarni-2.0) and the system's. A query that fails tells nothing apart.
TEST_F(YumConfiguratorTest, TheOfferOfARequirementSetsTheRunsTemporaryRepositoriesApart)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    using Offered = SystemSpecificConfigurator::Offered;
    const struct {
        std::string word;
        std::string answer;
        int exitCode;
        Offered offered;
    } rows[] = {
        {"/opt/zfile/marker", "zarni-2.0-extras\nzarni-2.0-extras\n", 0, Offered::onlyDuringTheRun},
        {"zname", "zarni-2.0\n", 0, Offered::afterTheRun},
        {"zver = 1.1-1", "zarni-2.0-extras\nel9-base\n", 0, Offered::afterTheRun},
        {"znone", "", 0, Offered::nowhere},
        {"zbroken", "", 1, Offered::afterTheRun},
    };
    int call = 0;
    for (const auto& row : rows) tools().answer("dnf-3", row.answer, ++call, row.exitCode);
    std::vector<std::string> expectedCalls;
    const std::string report = inPrivateSystem([&] {
        TestedYum configurator("source", &manager, &repository, settings, stubTool());
        configurator.writeRepoFiles();
        std::string text;
        for (const auto& row : rows)
            text += row.word + ": " + std::to_string(static_cast<int>(configurator.whereOffered(row.word))) + "\n";
        return text;
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    std::string expected;
    for (const auto& row : rows) {
        expected += row.word + ": " + std::to_string(static_cast<int>(row.offered)) + "\n";
        expectedCalls.push_back("dnf-3 repoquery -q --available --qf %{repoid} --enablerepo=zarni-2.0 "
                                "--enablerepo=zarni-2.0-extras --whatprovides " + row.word);
    }
    EXPECT_EQ(report, expected);
    EXPECT_EQ(calls(), expectedCalls);
}

TEST_F(YumConfiguratorTest, AFailingInfoQueryRaises)
{
    tools().answer("dnf-3", "", 0, 3);
    TestedYum configurator("source", &manager, &repository, settings, stubTool());
    if (const auto e = expectError([&] { configurator.doGetAvailablePackage("foo"); })) expectCodes(*e, {4, 2, 2, 2});
}

TEST_F(YumConfiguratorTest, TheCheckRunsTheHelperOnce)
{
    tools().answer("dnf_install", "", 0, 2);
    tools().exitWith("dnf_install", 2, "There are no enabled Yum repositories, installation is not possible.\n");
    TestedYum configurator("source", &manager, &repository, settings, stubTool());
    CapturedLog log(2);
    EXPECT_EQ(configurator.doCheckConfiguration(), Messages::get("err_yum_no_repos"));
    EXPECT_THAT(calls(), ElementsAre("dnf_install -l " + Log::fileName() + " --exit-on-lock"));
    EXPECT_THAT(log.text(), HasSubstr("doCheckConfiguration: '" + tools().directory() + "/dnf_install -l " +
                                      shellQuote(Log::fileName()) + " --exit-on-lock' finished with errors (rc = 2)"));
}

// Temporary sources of every product share one file, the persistent ones of
// a product its own; two line feeds before each stanza, none after the last;
// the persistent file's old content is its backup; every id is known.
TEST_F(YumConfiguratorTest, RepoFilesByteForByte)
{
    const BuildPtr zarni = yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3");
    const BuildPtr tenebrin = yumBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3");
    addSources(zarni);
    addSources(tenebrin);
    const std::string report = inPrivateSystem([&] {
        std::ofstream(std::string(YumConfigurator::repoDirectory) + "zarni.repo") << "[old]\nname=old\n";
        TestedYum configurator("source", &manager, &repository, settings, stubTool());
        configurator.writeRepoFiles();
        std::string text = filesIn(YumConfigurator::repoDirectory) + "ids:";
        for (const std::string& id : configurator.repoIds()) text += " " + id;
        // The same builds' sources made with signature checks skipped.
        SourceSettings unchecked = sourceSettings;
        unchecked.skipGpgCheck = true;
        SourceManager uncheckedSources(&repository, unchecked, Opsys("Linux", "RedHat", "9", "x86_64", ""));
        uncheckedSources.addBuildSources(&fetcher, zarni);
        uncheckedSources.addBuildSources(&fetcher, tenebrin);
        TestedYum uncheckedYum("source", &uncheckedSources, &repository, settings, stubTool());
        uncheckedYum.writeRepoFiles();
        return text + "\n-- without signature checks\n" + readFile(YumConfigurator::persistentRepoPath("zarni"));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report,
              "== kitwright-sources.repo\n"
              "## Temporary repositories used by Zarni Installer during installation or update.\n\n"
              "[zarni-2.0-extras]\nname=Zarni 2.0 extras\n" +
                  kStanzaUrl + "zarni/2.0/extras/redhat-9/\nenabled=0\ngpgcheck=1\n\n"
                               "[tenebrin-1.0-dist]\nname=tenebrin-1.0 dist\n" +
                  kStanzaUrl + "tenebrin/1.0/redhat-9/tenebrin/\nenabled=0\ngpgcheck=1\n"
                               "== zarni.repo\n"
                               "## Persistent repositories for Zarni Products.\n\n"
                               "[zarni-2.0]\nname=Zarni 2.0\n" +
                  kStanzaUrl + "zarni/2.0/redhat-9/2.0/\nenabled=1\ngpgcheck=1\n"
                               "== zarni.repo.kw_back\n[old]\nname=old\n\n"
                               "ids: tenebrin-1.0-dist zarni-2.0 zarni-2.0-extras\n"
                               "-- without signature checks\n"
                               "## Persistent repositories for Zarni Products.\n\n"
                               "[zarni-2.0]\nname=Zarni 2.0\n" +
                  kStanzaUrl + "zarni/2.0/redhat-9/2.0/\nenabled=1\ngpgcheck=0");
}

// A source with a login: each stanza's base URL is without it, and the
// tool's own "username=" and "password=" settings (decoded) follow it, in
// files only root may read (whatever mode an earlier file had). A user alone
// stays in the base URL, which is then root's alone too. The temporary file
// goes at the end; a rollback puts the persistent one back.
TEST_F(YumConfiguratorTest, TheLoginGoesToRepoFilesOfRootAlone)
{
    struct Case {
        const char* name;
        const char* source;
        std::string baseUrl;
        std::string loginLines;
    };
    const Case cases[] = {
        {"a login", "https://kwuser:kw%40secret9@updates.zarni.example/", kStanzaUrl,
         "username=kwuser\npassword=kw@secret9\n"},
        {"a user alone, typed without a scheme", "kwuser@updates.zarni.example/",
         "baseurl=http://kwuser@updates.zarni.example/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceSettings login = ModelSettings::sources(c.source);
        SourceManager loginSources(&repository, login, Opsys("Linux", "RedHat", "9", "x86_64", ""));
        FileFetcher loginFetcher(login.source, target.path(), ModelSettings::downloadRetries);
        const BuildPtr zarni = yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3");
        loginSources.addBuildSources(&loginFetcher, zarni);
        const std::string persistent = YumConfigurator::persistentRepoPath("zarni");
        const std::string temporary = YumConfigurator::temporaryRepoPath();
        const std::string report = inPrivateSystem([&] {
            CapturedLog log(3);
            std::ofstream(persistent) << "[old]\nname=old\n";
            ::chmod(persistent.c_str(), 0644);
            TestedYum configurator("source", &loginSources, &repository, settings, stubTool());
            configurator.setConfigured();
            configurator.writeRepoFiles();
            std::string text = filesIn(YumConfigurator::repoDirectory) + "modes: " + modeOf(temporary) + " " +
                               modeOf(persistent) + "\n";
            configurator.removeTemporarySources();
            configurator.rollback();
            text += "-- ended\n" + filesIn(YumConfigurator::repoDirectory) + "modes: " + modeOf(persistent) + "\n";
            return text + "-- log\n" + log.text();
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_EQ(report.substr(0, report.find("-- log\n")),
                  "== kitwright-sources.repo\n"
                  "## Temporary repositories used by Zarni Installer during installation or update.\n\n"
                  "[zarni-2.0-extras]\nname=Zarni 2.0 extras\n" +
                      c.baseUrl + "zarni/2.0/extras/redhat-9/\n" + c.loginLines + "enabled=0\ngpgcheck=1\n"
                      "== zarni.repo\n"
                      "## Persistent repositories for Zarni Products.\n\n"
                      "[zarni-2.0]\nname=Zarni 2.0\n" +
                      c.baseUrl + "zarni/2.0/redhat-9/2.0/\n" + c.loginLines + "enabled=1\ngpgcheck=1\n"
                      "== zarni.repo.kw_back\n[old]\nname=old\n\n"
                      "modes: file 600 file 600\n"
                      "-- ended\n"
                      "== zarni.repo\n[old]\nname=old\n\n"
                      "modes: file 644\n");
        EXPECT_THAT(report.substr(report.find("-- log\n")), Not(HasSubstr("secret9"))) << "the log names no password";
    }
}

// dnf-3 before yum; neither is an error.
TEST_F(YumConfiguratorTest, ThePackageToolOfTheSystem)
{
    struct Case {
        std::vector<std::string> present;
        std::string chosen;
    };
    const Case cases[] = {
        {{"dnf-3", "yum"}, "dnf /usr/bin/dnf-3 /opt/kvo/bin/dnf_install #!/usr/libexec/platform-python -Estt"},
        {{"yum"}, "yum /usr/bin/yum /opt/kvo/bin/yum_install #!/usr/bin/python -Estt"},
        {{}, "error: " + Messages::get("err_yum_not_found") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::string report = inPrivateSystem([&] {
            for (const char* name : {"dnf-3", "yum"}) ::unlink((std::string("/usr/bin/") + name).c_str());
            for (const std::string& name : c.present) std::ofstream("/usr/bin/" + name) << "#!/bin/sh\n";
            const YumConfigurator::PackageTool& tool = YumConfigurator::detectPackageTool();
            return tool.name + " " + tool.toolPath + " " + tool.helperPath + " " +
                   tool.script.substr(0, tool.script.find('\n'));
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_EQ(report, c.chosen);
    }
}

// The dnf helper runs with platform-python where there is one, else with
// python3; the file is the carried script apart from that, mode 0700; chcon
// labels it.
TEST_F(YumConfiguratorTest, TheHelperScriptAndItsInterpreter)
{
    for (const bool platformPython : {true, false}) {
        SCOPED_TRACE(platformPython);
        const std::string report = inPrivateSystem([&] {
            ::unlink("/usr/libexec/platform-python");
            if (platformPython) std::ofstream("/usr/libexec/platform-python") << "#!/bin/sh\n";
            CapturedLog log(2);
            YumConfigurator configurator("source", &manager, &repository, settings, YumConfigurator::dnfTool());
            configurator.configureWrapper();
            const std::string written = readFile("/opt/kvo/bin/dnf_install");
            const std::string& carried = YumConfigurator::dnfTool().script;
            const bool rest = written.substr(written.find('\n')) == carried.substr(carried.find('\n'));
            return written.substr(0, written.find('\n')) + "|rest " + std::to_string(rest) + "|" +
                   modeOf("/opt/kvo/bin/dnf_install") + "\n" + log.text();
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        const std::string interpreter = platformPython ? "/usr/libexec/platform-python" : "/usr/bin/python3";
        EXPECT_THAT(report, StartsWith("#!" + interpreter + " -Estt|rest 1|file 700\n"));
        EXPECT_THAT(report, HasSubstr("Notice: the dnf helper runs with " + interpreter));
    }
    EXPECT_THAT(calls(), ElementsAre("chcon system_u:object_r:rpm_exec_t:s0 /opt/kvo/bin/dnf_install",
                                             "chcon system_u:object_r:rpm_exec_t:s0 /opt/kvo/bin/dnf_install"));
}

// A root-run script is never written through a planted link, nor into a
// directory another user owns or others may write to.
TEST_F(YumConfiguratorTest, TheHelperIsNeverWrittenThroughOthersHands)
{
    struct Case {
        std::string name;
        std::function<void()> plant;
        std::string result;
    };
    const std::string helper = "/opt/kvo/bin/yum_install";
    const std::string refused = "error: " +
                                (Messages::format("err_filewrite2") % helper %
                                 "the directory /opt/kvo/bin must belong to root and be writable by no one else")
                                    .str() +
                                "\n|victim untouched";
    const Case cases[] = {
        {"a link at the helper's path", [&] { (void)!::symlink("/etc/victim", helper.c_str()); },
         "file 700|victim untouched"},
        {"a directory others may write to", [] { ::chmod("/opt/kvo/bin", 0777); }, refused},
        {"a directory of another user", [] { (void)!::chown("/opt/kvo/bin", kOtherUser, kOtherGroup); }, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = inPrivateSystem([&] {
            std::ofstream("/etc/victim") << "victim\n";
            ::mkdir("/opt/kvo", 0755);
            ::mkdir("/opt/kvo/bin", 0755);
            c.plant();
            std::string text;
            try {
                YumConfigurator("source", &manager, &repository, settings, YumConfigurator::yumTool())
                    .configureWrapper();
                text = modeOf(helper);
            } catch (const error& raised) {
                text = "error: " + raised.text();
            }
            return text + "|" + (readFile("/etc/victim") == "victim\n" ? "victim untouched" : "victim written");
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_EQ(report, c.result);
    }
}

// The configuration counts as made before the first ".repo" file changes: a
// failure while writing the helper still ends with the files put back.
TEST_F(YumConfiguratorTest, AFailedConfigurationIsUndoneAtTheEnd)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    addSources(yumBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3"));
    const std::string report = inPrivateSystem([&] {
        std::ofstream(YumConfigurator::persistentRepoPath("zarni")) << "[old]\n";
        ::mkdir("/opt/kvo", 0755);
        ::mkdir("/opt/kvo/bin", 0777);
        ::chmod("/opt/kvo/bin", 0777);
        CapturedLog log(3);
        YumConfigurator::PackageTool tool = stubTool();
        tool.helperPath = "/opt/kvo/bin/dnf_install";
        TestedYum configurator("source", &manager, &repository, settings, tool);
        std::string text;
        try {
            configurator.configure();
        } catch (const error& raised) {
            text = "configure failed: " + std::to_string(raised.errorClass()) + "\n";
        }
        text += filesIn(YumConfigurator::repoDirectory) + "-- at the end\n";
        configurator.removeTemporarySources();
        configurator.finishPersistentConfiguration();
        return text + filesIn(YumConfigurator::repoDirectory) + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_THAT(report, StartsWith("configure failed: 4\n== kitwright-sources.repo\n"));
    EXPECT_THAT(report, HasSubstr("-- at the end\n== zarni.repo\n[old]\n\n"));
    EXPECT_THAT(report, HasSubstr("DEBUG: gpg public key for build for Linux RedHat 9 x86_64 (tenebrin/1.0/build.inf3) is empty"));
    // The key of the build that has one, imported into rpm (old product keys
    // first), the keys rpm holds read before and after, rpm's record of the
    // imported key asked for the installation's record of it: the stand-in
    // holds none, so none is the run's to take back.
    std::vector<std::string> rpm;
    for (const std::string& call : calls())
        if (call.compare(0, 4, "rpm ") == 0) rpm.push_back(call.substr(0, call.find(" /tmp/")));
    const std::string held = "rpm -qa gpg-pubkey* --queryformat %{Name}-%{Version}-%{Release}\\n";
    EXPECT_THAT(rpm, ElementsAre(held, StartsWith("rpm -qa gpg-pubkey* --queryformat %{Name}-%{Version}-%{Release} "),
                                 "rpm --import", MatchesRegex("rpm -q gpg-pubkey-.* --queryformat %.DBINSTANCE.*"),
                                 held));
}

namespace {

const std::string kOthers = "gpg-pubkey-0badf00d-22222222";
// The key of the catalogue (zarni-2.0.build.inf3) as rpm names it.
const std::string kAdded = "gpg-pubkey-b4290941-6b2370ef";
const std::string kOlder = "gpg-pubkey-1a2b3c4d-5e6f7a8b";
const std::string kOlderText =
    "-----BEGIN PGP PUBLIC KEY BLOCK-----\n\nmDMEold\n-----END PGP PUBLIC KEY BLOCK-----\n";
const std::string kKeptOlder = "/etc/pki/rpm-gpg/kitwright-kept-" + kOlder + ".asc";
const std::string kErase = "rpm -e --allmatches " + kAdded;
const std::string kRestore = "rpm --import " + kKeptOlder;

using Answers = std::vector<std::pair<std::string, int>>;

// rpm's answers to an import pass: the keys held, the summaries, (the text of
// the product's key it erases, its erasure), the import, its record of the
// imported key (untold here: the record stays without it), the keys held
// after.
const Answers kFresh = {{kOthers + "\n", 0},
                        {kOthers + " gpg(Another Vendor <keys@tenebrin.example>)\n", 0},
                        {"", 0},
                        {"", 0},
                        {kOthers + "\n" + kAdded + "\n", 0}};
Answers replacing(int importStatus, const std::string& heldAfter)
{
    Answers answers = {{kOthers + "\n" + kOlder + "\n", 0},
                       {kOthers + " gpg(Another Vendor <keys@tenebrin.example>)\n" + kOlder + " " +
                            YumGpgKeyManager::productKeySummaries()[0] + "\n",
                        0},
                       {kOlderText, 0},
                       {"", 0},
                       {"", importStatus}};
    // rpm is asked for its record of the key it imported.
    if (importStatus == 0) answers.push_back({"", 0});
    answers.push_back({heldAfter, 0});
    return answers;
}

// The same pass of a dry run: no summaries asked, nothing erased, the new
// key imported beside the older one.
std::string heldBeside() { return kOthers + "\n" + kOlder + "\n" + kAdded + "\n"; }
Answers besideOlder() { return {{kOthers + "\n" + kOlder + "\n", 0}, {"", 0}, {"", 0}, {heldBeside(), 0}}; }

std::string keyGone()
{
    return (Messages::format("error_sys_key_gone") % "Zarni Release Team <release@zarni.example>" % "1a2b3c4d" %
            kRestore)
        .str();
}
std::string keysLeft() { return (Messages::format("error_sys_keys_left") % kErase).str(); }
std::string keptInPlace() { return (Messages::format("keys_kept_packages_in_place") % "b4290941").str(); }

// The lines of a report that start with `prefix`, without it: what the
// private system's process tells of its values.
std::vector<std::string> linesOf(const std::string& report, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line.substr(prefix.size()));
    return found;
}

}  // namespace

// rpm's database is no file the end of the run puts back: the keys the run
// added to it (held after its import, not before) go when the run ends
// uncommitted or the installer takes them back, and a product key the run
// replaced comes back first, from the text recorded before it went; a
// committed run keeps its keys (the replaced one's kept file goes), and keys
// of others stay in any case. rpm refusing is tried once more; where it
// refuses again, the take-back tells the operator what stays and the command
// that mends it word for word, once: where the replaced key cannot come
// back, its user id, key id and the import of its kept file, and the new key
// stays, told too (the product keeps a key).
TEST_F(YumConfiguratorTest, TheKeysTheRunAddedAreTakenBackUnlessCommitted)
{
    const std::string held = kOthers + "\n" + kAdded + "\n";
    const struct {
        const char* name;
        Answers importPass;
        bool commit;
        bool takeBack;      // the installer's take-back before the end
        Answers afterwards;  // rpm's answers to the take-backs
        std::vector<std::string> told;  // by the installer's take-back
        std::vector<std::string> changes;  // rpm's erasures and imports after the import pass
        std::vector<std::string> toldAtTheEnd;  // the end of the run tells the operator
        bool olderKept = false;  // the older key's text is still kept in its file at the end
        bool dryRun = false;     // a run that installs nothing: the older key stays beside the new one
        bool inPlace = false;    // the package tool put the packages in place before the end
    } cases[] = {
        {"uncommitted", kFresh, false, false, {{held, 0}, {"", 0}}, {}, {kErase}, {}},
        {"taken back by the installer, then the end", kFresh, false, true, {{held, 0}, {"", 0}}, {}, {kErase}, {}},
        {"committed", kFresh, true, false, {}, {}, {}, {}},
        {"rpm refuses once", kFresh, false, true, {{held, 0}, {"", 1}, {"", 0}}, {}, {kErase, kErase}, {}},
        {"rpm refuses twice", kFresh, false, true, {{held, 0}, {"", 1}, {"", 1}}, {keysLeft()}, {kErase, kErase}, {}},
        {"rpm refuses twice at the end", kFresh, false, false, {{held, 0}, {"", 1}, {"", 1}}, {}, {kErase, kErase},
         {keysLeft()}},
        {"a product key replaced", replacing(0, held), false, true, {{held, 0}, {"", 0}, {"", 0}}, {},
         {"rpm --import", kErase}, {}},
        {"a product key replaced, committed", replacing(0, held), true, false, {}, {}, {}, {}},
        {"a product key replaced, restored at the second try", replacing(0, held), false, true,
         {{held, 0}, {"", 1}, {"", 0}, {"", 0}}, {}, {"rpm --import", "rpm --import", kErase}, {}},
        {"a product key replaced that cannot come back", replacing(0, held), false, true,
         {{held, 0}, {"", 1}, {"", 1}}, {keyGone(), keysLeft()}, {"rpm --import", "rpm --import"}, {}, true},
        {"a product key replaced that cannot come back at the end", replacing(0, held), false, false,
         {{held, 0}, {"", 1}, {"", 1}}, {}, {"rpm --import", "rpm --import"}, {keyGone(), keysLeft()}, true},
        // A dry run trusts the new key beside the operator's and erases none:
        // only what it added goes, and what of it stays is told.
        {"a dry run beside a product key", besideOlder(), false, false, {{heldBeside(), 0}, {"", 0}}, {}, {kErase},
         {}, false, true},
        {"a dry run beside a product key, its take-back refused", besideOlder(), false, false,
         {{heldBeside(), 0}, {"", 1}, {"", 1}}, {}, {kErase, kErase}, {keysLeft()}, false, true},
        // The packages in place are checked against the new key: it stays
        // whatever ends the run (a stop, a later failure), as a commit keeps
        // it, and the end says why; the older key went as a commit lets it.
        {"the packages in place, uncommitted", kFresh, false, false, {}, {}, {}, {keptInPlace()}, false, false, true},
        {"the packages in place, taken back by the installer", kFresh, false, true, {}, {keptInPlace()}, {}, {},
         false, false, true},
        {"a product key replaced, the packages in place", replacing(0, held), false, false, {}, {}, {},
         {keptInPlace()}, false, false, true},
        {"the packages in place, committed", kFresh, true, false, {}, {}, {}, {}, false, false, true},
    };
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stand-in numbers its calls over the whole test.
        const std::size_t earlier = callsOf("rpm").size();
        std::size_t call = earlier;
        const auto answer = [&](const std::pair<std::string, int>& given) {
            tools().answer("rpm", given.first, static_cast<int>(++call), given.second);
        };
        for (const auto& given : c.importPass) answer(given);
        const std::size_t importCalls = call;
        for (const auto& given : c.afterwards) answer(given);
        const std::string report = inPrivateSystem([&] {
            EngineSettings runSettings = settings;
            runSettings.installing = !c.dryRun;
            runSettings.installsAtOnce = !c.dryRun;
            TestedYum configurator("source", &manager, &repository, runSettings, stubTool());
            configurator.importKeys();
            std::string text;
            for (const std::string& key : configurator.addedKeys()) text += "added " + key + "\n";
            if (c.inPlace) configurator.keepSigningKeys();
            if (c.takeBack)
                for (const std::string& note : plainTexts(configurator.takeBackSigningKeys()))
                    text += "told: " + note + "\n";
            if (c.commit) configurator.setCommitChanges();
            configurator.setConfigured();
            CapturedLog log(0);
            configurator.finishPersistentConfiguration();
            std::istringstream lines(log.text());
            for (std::string line; std::getline(lines, line);) text += "console: " + line + "\n";
            // A later take-back finds nothing left to do, but to name what a
            // commit kept for the packages in place (for a stop after it).
            for (const std::string& note : plainTexts(configurator.takeBackSigningKeys())) text += "later: " + note + "\n";
            if (!configurator.takeBackSigningKeys().empty()) text += "told twice\n";
            struct stat info {};
            if (::stat(("/etc/pki/rpm-gpg/kitwright-imported-" + kAdded + ".asc").c_str(), &info) == 0)
                text += "import recorded\n";
            if (::stat(("/etc/pki/rpm-gpg/kitwright-installed-" + kAdded + ".asc").c_str(), &info) == 0)
                text += "installation recorded\n";
            text += ::stat(kKeptOlder.c_str(), &info) == 0 ? "kept: " + readFile(kKeptOlder) : std::string("no kept file\n");
            return text;
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_THAT(report, StartsWith("added " + kAdded + "\n"));
        // An import is recorded until it is taken back or kept; one whose
        // take-back rpm refused stays recorded as one to take back, for the
        // next run, unless the older key is gone too: then the product keeps
        // it, as told, and no record is left.
        const auto told = [&](const std::vector<std::string>& notes) {
            return std::find(notes.begin(), notes.end(), keysLeft()) != notes.end();
        };
        EXPECT_EQ(report.find("import recorded\n") != std::string::npos,
                  !c.olderKept && (told(c.told) || told(c.toldAtTheEnd)))
            << report;
        EXPECT_THAT(report, Not(HasSubstr("installation recorded")));
        EXPECT_THAT(report, EndsWith(c.olderKept ? "kept: " + kOlderText : std::string("no kept file\n")));
        EXPECT_THAT(report, Not(HasSubstr("told twice")));
        EXPECT_EQ(linesOf(report, "later: "),
                  c.inPlace && c.commit ? std::vector<std::string>{keptInPlace()} : std::vector<std::string>{});
        EXPECT_EQ(linesOf(report, "told: "), c.told);
        // What the end of the run could not take back, it tells the operator:
        // a run without a failure has no failure's words to carry it.
        EXPECT_EQ(linesOf(report, "console: "), c.toldAtTheEnd);
        const std::vector<std::string> rpmCalls = callsOf("rpm");
        ASSERT_GE(rpmCalls.size(), importCalls);
        std::vector<std::string> changes;
        for (std::size_t at = importCalls; at < rpmCalls.size(); ++at)
            if (rpmCalls[at].compare(0, 6, "rpm -q") != 0)
                changes.push_back(rpmCalls[at].substr(0, rpmCalls[at].find(" /tmp/")));
        EXPECT_EQ(changes, c.changes);
    }
}

// The import of the catalogue's key refused after the product's older key
// was erased: the older key comes back at once, from the text recorded
// before it went, before the failure leaves the configuration (which is not
// made, so the end of the run settles nothing of it); where rpm refuses that
// too, twice, the failure names the key that is gone and the import that
// brings it back from its kept file.
TEST_F(YumConfiguratorTest, AKeyErasedBeforeARefusedImportComesBackAtOnce)
{
    const struct {
        const char* name;
        Answers afterwards;  // rpm's answers after the refused import: keys held, then restores
        std::vector<std::string> notes;
        std::vector<std::string> changes;
        bool olderKept;
    } cases[] = {
        {"restored", {{kOthers + "\n", 0}, {kOthers + "\n", 0}, {"", 0}}, {}, {"rpm --import"}, false},
        {"restored at the second try", {{kOthers + "\n", 0}, {kOthers + "\n", 0}, {"", 1}, {"", 0}}, {},
         {"rpm --import", "rpm --import"}, false},
        {"refused twice", {{kOthers + "\n", 0}, {kOthers + "\n", 0}, {"", 1}, {"", 1}}, {keyGone()},
         {"rpm --import", "rpm --import"}, true},
    };
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t call = callsOf("rpm").size();
        const auto answer = [&](const std::pair<std::string, int>& given) {
            tools().answer("rpm", given.first, static_cast<int>(++call), given.second);
        };
        for (const auto& given : replacing(1, "")) answer(given);
        --call;  // no query of the keys held follows the refused import in the pass itself
        const std::size_t importCalls = call;
        for (const auto& given : c.afterwards) answer(given);
        const std::string report = inPrivateSystem([&] {
            TestedYum configurator("source", &manager, &repository, settings, stubTool());
            std::string text;
            try {
                configurator.importKeys();
                text = "imported\n";
            } catch (const error& failure) {
                text = failure.text();
                for (const std::string& note : plainTexts(failure.stateNotes())) text += "note: " + note + "\n";
            }
            configurator.setConfigured();
            CapturedLog log(0);
            configurator.finishPersistentConfiguration();
            text += "console: " + log.text();
            struct stat info {};
            text += ::stat(kKeptOlder.c_str(), &info) == 0 ? "kept: " + readFile(kKeptOlder) : std::string("no kept file\n");
            return text;
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        std::string notes;
        for (const std::string& note : c.notes) notes += "note: " + note + "\n";
        EXPECT_EQ(report, "Unable to import GPG key.\n" + notes + "console: " +
                              (c.olderKept ? "kept: " + kOlderText : std::string("no kept file\n")));
        const std::vector<std::string> rpmCalls = callsOf("rpm");
        std::vector<std::string> changes;
        for (std::size_t at = importCalls; at < rpmCalls.size(); ++at)
            if (rpmCalls[at].compare(0, 6, "rpm -q") != 0)
                changes.push_back(rpmCalls[at].substr(0, rpmCalls[at].find(" /tmp/")));
        EXPECT_EQ(changes, c.changes);
    }
}

// A failed installation takes back the key it added, and restores the older
// key it replaced first: the journal says so before rpm restores anything
// (the installation's record of the key turned into one to take back), so
// that a run cut off during the restore leaves a record the next run takes
// back, not one that keeps the key for packages in place, where none went.
TEST_F(YumConfiguratorTest, AFailedInstallationsRecordIsTurnedBackBeforeTheOlderKeyIsRestored)
{
    addSources(yumBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    const std::string held = kOthers + "\n" + kAdded + "\n";
    std::size_t call = callsOf("rpm").size();
    // The import pass, then the take-back: the keys held, the restore, the erase.
    Answers answers = replacing(0, held);
    answers.insert(answers.end(), {{held, 0}, {"", 0}, {"", 0}});
    for (const auto& given : answers) tools().answer("rpm", given.first, static_cast<int>(++call), given.second);
    const std::string seen = tools().directory() + "/seen";
    tools().behave("rpm", "[ \"$1\" != --import ] || { echo 'rpm --import finds:'; /bin/ls /etc/pki/rpm-gpg; } >>'" +
                              seen + "'\n");
    const std::string report = inPrivateSystem([&] {
        TestedYum configurator("source", &manager, &repository, settings, stubTool());
        configurator.importKeys();
        std::string text;
        for (const std::string& note : plainTexts(configurator.takeBackSigningKeys())) text += "told: " + note + "\n";
        return text + readFile(seen) + "at the end:\n" + filesIn("/etc/pki/rpm-gpg");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    const std::string installed = "kitwright-installed-" + kAdded + ".asc\n";
    const std::string toTakeBack = "kitwright-imported-" + kAdded + ".asc\n";
    const std::string kept = "kitwright-kept-" + kOlder + ".asc\n";
    EXPECT_EQ(report, "rpm --import finds:\n" + installed + kept + "rpm --import finds:\n" + toTakeBack + kept +
                          "at the end:\n")
        << "the installation's import recorded as the installation's; at the older key's restore, as one to take back";
    std::vector<std::string> changes;
    for (const std::string& rpmCall : callsOf("rpm"))
        if (rpmCall.compare(0, 6, "rpm -q") != 0) changes.push_back(rpmCall.substr(0, rpmCall.find(" /tmp/")));
    EXPECT_THAT(changes, ElementsAre("rpm -e --allmatches " + kOlder, "rpm --import", "rpm --import", kErase));
}

TEST_F(YumConfiguratorTest, TheInstallerIsInstallYum)
{
    TestedYum configurator("source", &manager, &repository, settings, stubTool());
    ComponentManager components;
    std::unique_ptr<Installer> made = configurator.createInstaller(&components);
    EXPECT_NE(dynamic_cast<InstallYum*>(made.get()), nullptr);
}
